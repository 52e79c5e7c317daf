#pragma once

#include <windows.h>

#include <cstring>
#include <functional>
#include <vector>

#include <orbilens/orbilens.h>

#include "dll/harness/journal.h"

namespace harness {

struct Event {
    int camera;
    int code;
    int size;
    void* pointer;            // as it was passed; FE_EVT_DBLCLK's window
    std::vector<BYTE> bytes;  // a copy of the record that it pointed to

    template <typename Record>
    Record As() const {
        Record record{};
        std::memcpy(static_cast<void*>(&record), bytes.data(), std::min(sizeof record, bytes.size()));
        return record;
    }
};

// A camera's number with a menu id or a view mode.
struct Notice {
    int camera;
    int value;

    bool operator==(const Notice&) const = default;
};

// A reaction to a call, which can be replaced at any time. It runs on the calling thread.
template <typename... Arguments>
class Hook {
public:
    using Function = std::function<void(Arguments...)>;

    void operator=(Function function) {
        const std::lock_guard lock(m_mutex);
        m_function = std::move(function);
    }

    void operator()(Arguments... arguments) {
        std::unique_lock lock(m_mutex);
        const Function function = m_function;
        lock.unlock();
        if (function) function(arguments...);
    }

private:
    Mutex m_mutex;
    Function m_function;
};

// Notes every call of the library, from any thread, and then runs the hook for it.
class RecordingCallback final : public CFishEyeCallBack {
public:
    // The one item of the host's menu.
    static constexpr UINT kHostItem = 100;

    explicit RecordingCallback(HWND menuOwner) : m_menuOwner(menuOwner) {}
    ~RecordingCallback();

    std::vector<Event> Events(int code) const;
    std::vector<Notice> MenuCommands() const { return m_menuCommands.All(); }
    std::vector<Notice> ModeChanges() const { return m_modeChanges.All(); }
    void Clear();

    Hook<const Event&> onEvent;
    Hook<Notice> onMenuCommand;
    Hook<Notice> onModeChange;
    Hook<int, HMENU&> onHostMenu;  // gets the camera and the fresh menu, which it may extend or set to null

private:
    void OnMenuCommand(int nCam, UINT nCmdId) override;
    HMENU GetHostMenu(int nCam, int nReserved, HWND* pHostWnd) override;
    void OnFishEyeEvent(int nCam, int nCode, int nSize, void* pData) override;
    void OnViewModeChanged(int nCam, int nMode) override;

    const HWND m_menuOwner;
    HMENU m_lastMenu = nullptr;
    Journal<Event> m_events;
    Journal<Notice> m_menuCommands;
    Journal<Notice> m_modeChanges;
};

}  // namespace harness
