#include "callback.h"

#include <utility>

#include <orbilens/orbilens.h>

#include "text.h"
#include "view_modes.h"

namespace host {
namespace {

// Above the ids of the menu bar, and below the library's own, which start at 32768.
constexpr UINT kFirstItemId = 1000;

std::string SizeText(int width, int height) {
    return std::to_string(width) + 'x' + std::to_string(height);
}

std::string Describe(int code, const void* data) {
    switch (code) {
        case FE_EVT_FE_PARAMS: return "has a new lens circle";
        case FE_EVT_DBLCLK: return "was double-clicked";
        case FE_EVT_WINDOW_SIZE: {
            const auto& size = *static_cast<const FEWindowSize*>(data);
            return "suggests a window of " + SizeText(size.nWidth, size.nHeight);
        }
        case FE_EVT_SET_VOX_SIZE: {
            const auto& size = *static_cast<const FEVideoSize*>(data);
            return "asks for frames of " + SizeText(size.nWidth, size.nHeight);
        }
        case FE_EVT_WIDE_FOV:
            return "has a field of view of " + std::to_string(*static_cast<const int*>(data));
        case FE_EVT_PPTZ_POSITION: {
            const auto& position = *static_cast<const FEPptzPosition*>(data);
            return "steers its paired camera to pan " + std::to_string(position.nPan) + ", tilt " +
                   std::to_string(position.nTilt) + ", zoom " + std::to_string(position.nZoom);
        }
        default: return "sent event " + std::to_string(code);
    }
}

std::string NameOf(int camera) {
    return "Camera " + std::to_string(camera);
}

}  // namespace

void Callback::AddMenuItem(const std::string& label, std::function<void(int)> run) {
    m_items.push_back({Widen(label), std::move(run)});
}

HMENU Callback::GetHostMenu(int, int, HWND* hostWindow) {
    // The library appends its own items to the menu that it is given, so each call needs a fresh one.
    m_menu.reset(CreatePopupMenu());
    UINT id = kFirstItemId;
    for (const MenuItem& item : m_items) AppendMenuW(m_menu.get(), MF_STRING, id++, item.label.c_str());
    *hostWindow = m_window;
    return m_menu.get();
}

// The choice is also posted to the window as WM_COMMAND, but only this call names the camera.
void Callback::OnMenuCommand(int camera, UINT id) {
    const size_t index = id - kFirstItemId;
    if (index < m_items.size()) m_items[index].run(camera);
}

// This one may come on the frame thread.
void Callback::OnFishEyeEvent(int camera, int code, int, void* data) {
    const bool namesCamera = code != FE_EVT_WINDOW_SIZE && code != FE_EVT_WIDE_FOV;
    const std::string line = (namesCamera ? NameOf(camera) : "A camera") + ' ' + Describe(code, data);
    // A panomorph camera repeats its wish with every frame.
    const std::lock_guard lock(m_mutex);
    if (code != FE_EVT_SET_VOX_SIZE || std::exchange(m_lastWishes[camera], line) != line) PrintLine(line);
    if (code == FE_EVT_PPTZ_POSITION && m_turns.contains(camera)) {
        m_turns.at(camera)(*static_cast<const FEPptzPosition*>(data));
    }
}

void Callback::OnViewModeChanged(int camera, int mode) {
    for (const ViewMode& known : kViewModes) {
        if (known.value == mode) PrintLine(NameOf(camera) + " switched to the view mode " + known.name);
    }
}

}  // namespace host
