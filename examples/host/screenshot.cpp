#include "screenshot.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "image_file.h"

namespace host {
namespace {

constexpr std::chrono::milliseconds kTimeBetweenLooks{100};
constexpr std::chrono::seconds kPatience{60};

// An area with more of one colour than this is taken for a background, perhaps with buttons on it.
constexpr int kBlankPercent = 75;

bool IsBlank(const Picture& picture, RECT area) {
    constexpr int kStep = 4;
    std::unordered_map<uint32_t, int> counts;
    int total = 0;
    int commonest = 0;
    for (int y = area.top; y < area.bottom; y += kStep) {
        for (int x = area.left; x < area.right; x += kStep, ++total) {
            uint32_t colour = 0;
            std::memcpy(&colour, picture.Row(y) + x * Picture::kBytesPerPixel, Picture::kBytesPerPixel);
            commonest = std::max(commonest, ++counts[colour]);
        }
    }
    return commonest * 100 >= total * kBlankPercent;
}

// The library does not say when it has drawn, so this looks. The quarters of a view may be drawn one by one.
bool ShowsPicture(const Camera& camera) {
    RECT area;
    GetWindowRect(camera.PictureWindow(), &area);
    const Picture picture = CaptureScreen(area);
    const auto [width, height] = picture.size;
    for (const int left : {0, width / 2}) {
        for (const int top : {0, height / 2}) {
            if (IsBlank(picture, {left, top, left + width / 2, top + height / 2})) return false;
        }
    }
    return true;
}

// The client area and the menu bar: the frame is the desktop's, and not every desktop draws one.
RECT ContentOnScreen(HWND window) {
    WINDOWINFO info = {sizeof info};
    GetWindowInfo(window, &info);
    info.rcClient.top -= GetSystemMetrics(SM_CYMENU);
    return info.rcClient;
}

}  // namespace

bool SaveScreenshot(Host& host, const std::string& path) {
    SetWindowPos(host.window.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    do {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("no picture appeared");
        if (!host.window.RunFor(kTimeBetweenLooks)) return false;
    } while (!std::ranges::all_of(host.cameras, ShowsPicture));

    SavePng(CaptureScreen(ContentOnScreen(host.window.Handle())), path);
    return true;
}

}  // namespace host
