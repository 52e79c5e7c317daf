/*
 * Notes the library's calls in journals and passes them on to hooks that a test can replace.
 * Events, menu commands and mode changes are journalled before their hook runs, so a hook can
 * already find its own call there. A request for the host's menu is not journalled; it builds a
 * new menu, which this object owns.
 */
#include "dll/harness/recording_callback.h"

namespace harness {
namespace {

// Most events give 0 as the size of their record.
size_t RecordSize(int code) {
    switch (code) {
        case FE_EVT_FE_PARAMS: return sizeof(FEParams);
        case FE_EVT_WINDOW_SIZE: return sizeof(FEWindowSize);
        case FE_EVT_WIDE_FOV: return sizeof(int);
        case FE_EVT_SET_VOX_SIZE: return sizeof(FEVideoSize);
        case FE_EVT_PPTZ_POSITION: return sizeof(FEPptzPosition);
        default: return 0;
    }
}

}  // namespace

RecordingCallback::~RecordingCallback() {
    if (m_lastMenu) DestroyMenu(m_lastMenu);
}

std::vector<Event> RecordingCallback::Events(int code) const {
    return m_events.Where([&](const Event& event) { return event.code == code; });
}

void RecordingCallback::Clear() {
    m_events.Clear();
    m_menuCommands.Clear();
    m_modeChanges.Clear();
}

void RecordingCallback::OnMenuCommand(int nCam, UINT nCmdId) {
    const Notice notice = {nCam, static_cast<int>(nCmdId)};
    m_menuCommands.Add(notice);
    onMenuCommand(notice);
}

HMENU RecordingCallback::GetHostMenu(int nCam, int /*nReserved*/, HWND* pHostWnd) {
    // The previous menu lives until the next request or the destructor, because the caller still
    // needs the handle after the return.
    if (m_lastMenu) DestroyMenu(m_lastMenu);
    // m_lastMenu keeps the created handle even if the hook sets `menu` to null, so it is still
    // destroyed later.
    HMENU menu = m_lastMenu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kHostItem, L"The host's item");
    *pHostWnd = m_menuOwner;
    onHostMenu(nCam, menu);
    return menu;
}

void RecordingCallback::OnFishEyeEvent(int nCam, int nCode, int nSize, void* pData) {
    const auto* bytes = static_cast<const BYTE*>(pData);
    // The record is copied during the call, by the size that belongs to the code and not by nSize.
    // With size 0 nothing is read through pData.
    const Event event = {nCam, nCode, nSize, pData, {bytes, bytes + RecordSize(nCode)}};
    m_events.Add(event);
    onEvent(event);
}

void RecordingCallback::OnViewModeChanged(int nCam, int nMode) {
    m_modeChanges.Add({nCam, nMode});
    onModeChange({nCam, nMode});
}

}  // namespace harness
