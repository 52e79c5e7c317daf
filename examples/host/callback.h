#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <orbilens/callback.h>
#include <orbilens/records.h>

namespace host {

// What the library calls. It supplies the host's share of each camera's context menu and prints the events.
class Callback final : public CFishEyeCallBack {
public:
    explicit Callback(HWND window) : m_window(window) {}

    void AddMenuItem(const std::string& label, std::function<void(int camera)> run);
    // What is to happen when a click in that camera's picture steers its paired camera.
    void OnPosition(int camera, std::function<void(const FEPptzPosition&)> turn) {
        m_turns[camera] = std::move(turn);
    }

    HMENU GetHostMenu(int camera, int reserved, HWND* hostWindow) override;
    void OnMenuCommand(int camera, UINT id) override;
    void OnFishEyeEvent(int camera, int code, int size, void* data) override;
    void OnViewModeChanged(int camera, int mode) override;

private:
    struct MenuItem {
        std::wstring label;
        std::function<void(int camera)> run;
    };

    const HWND m_window;
    std::vector<MenuItem> m_items;
    std::map<int, std::function<void(const FEPptzPosition&)>> m_turns;
    std::unique_ptr<HMENU__, decltype(&DestroyMenu)> m_menu{nullptr, DestroyMenu};

    std::mutex m_mutex;
    std::map<int, std::string> m_lastWishes;  // by camera
};

}  // namespace host
