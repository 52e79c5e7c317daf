#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "picture.h"

namespace host {

// A resizable window with a menu bar, whose client area is a grid of tiles. It knows nothing of cameras.
class MainWindow {
public:
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return m_window; }

    // Adds a cell to the grid. `place` is told its rectangle whenever that may have changed.
    void AddTile(std::function<void(RECT)> place);

    // Adds an item to a menu of the bar, and that menu if it is new.
    void AddCommand(const std::string& menu, const std::string& label, std::function<void()> run,
                    std::function<bool()> isChecked = {});

    // Shows the window, at a size that gives its tiles the shape of a 4:3 picture.
    void Show();

    // Handles messages until the user closes the window. It is only hidden then, and stays a parent to its
    // children until it is destructed.
    void Run();

    // The same for a limited time. Returns false if the window was closed.
    bool RunFor(std::chrono::milliseconds time);

private:
    struct Command {
        std::function<void()> run;
        std::function<bool()> isChecked;
    };

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnMessage(UINT message, WPARAM wParam);
    Size Grid() const;
    void LayOut();
    void UpdateCheckMarks();

    HWND m_window = nullptr;
    bool m_closed = false;
    std::vector<std::function<void(RECT)>> m_tiles;
    std::map<std::string, HMENU> m_menus;
    std::map<UINT, Command> m_commands;
};

}  // namespace host
