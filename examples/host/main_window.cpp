/*
 * Runs the top-level window: a menu bar whose items call functions, and a grid of tiles that are
 * told their rectangles. Tiles and commands are normally added first, then Show picks a size from
 * the number of tiles, and Run or RunFor pumps messages. The window procedure finds its object
 * through the window's user data and passes messages to OnMessage, which lays out tiles, runs
 * commands and refreshes check marks. Closing only sets m_closed and hides the window, which ends
 * the pumping.
 */
#include "main_window.h"

#include <algorithm>
#include <stdexcept>

#include "text.h"

namespace host {
namespace {

constexpr wchar_t kClassName[] = L"OrbilensExampleHost";
constexpr wchar_t kTitle[] = L"Orbilens example host";
// WS_CLIPCHILDREN keeps the black background from being painted over the child windows in the
// tiles.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// In pixels.
constexpr int kTileGap = 4;
constexpr int kLargestTileWidth = 1024;

// How much of the desktop the window may take at first.
constexpr int kDesktopPercent = 85;

}  // namespace

MainWindow::MainWindow() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);

    m_window = CreateWindowW(kClassName, kTitle, kStyle, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                             CreateMenu(), windowClass.hInstance, nullptr);
    if (!m_window) throw std::runtime_error("cannot make a window");
    // Messages sent while the window was being created found no object here and took the default
    // handling.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MainWindow::~MainWindow() {
    // DestroyWindow sends further messages, which must not reach an object that is being
    // destructed.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
}

void MainWindow::AddTile(std::function<void(RECT)> place) {
    m_tiles.push_back(std::move(place));
    // Before Show the tiles need no places yet; the WM_SIZE that comes with showing the window
    // lays them all out.
    if (IsWindowVisible(m_window)) LayOut();
}

void MainWindow::AddCommand(const std::string& menu, const std::string& label, std::function<void()> run,
                            std::function<bool()> isChecked) {
    HMENU& popup = m_menus[menu];
    // A new menu starts as a null handle in the map, which marks it as still to be made.
    if (!popup) {
        popup = CreatePopupMenu();
        AppendMenuW(GetMenu(m_window), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), Widen(menu).c_str());
    }
    // Commands are never removed, so their number plus one is always a free id.
    const UINT id = static_cast<UINT>(m_commands.size()) + 1;
    m_commands[id] = {std::move(run), std::move(isChecked)};
    AppendMenuW(popup, MF_STRING, id, Widen(label).c_str());
}

void MainWindow::Show() {
    RECT desktop;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    const Size room = {(desktop.right - desktop.left) * kDesktopPercent / 100,
                       (desktop.bottom - desktop.top) * kDesktopPercent / 100};
    const Size grid = Grid();
    // The height left for a tile is turned into a 4:3 width, and the tightest limit wins. A work
    // area of 1920x1040 leaves room for 1632x884; four tiles in a 2x2 grid get min(1024, 816, 442
    // * 4 / 3), which is 589.
    const int tileWidth =
        std::min({kLargestTileWidth, room.width / grid.width, room.height / grid.height * 4 / 3});

    RECT frame = {0, 0, tileWidth * grid.width, tileWidth * 3 / 4 * grid.height};
    // Grows the client size by borders, title and, because of TRUE, the menu bar.
    AdjustWindowRect(&frame, kStyle, TRUE);
    const Size size = {frame.right - frame.left, frame.bottom - frame.top};
    MoveWindow(m_window, (desktop.left + desktop.right - size.width) / 2,
               (desktop.top + desktop.bottom - size.height) / 2, size.width, size.height, FALSE);
    ShowWindow(m_window, SW_SHOWNORMAL);
}

void MainWindow::Run() {
    while (RunFor(std::chrono::hours(1))) {
    }
}

bool MainWindow::RunFor(std::chrono::milliseconds time) {
    const ULONGLONG end = GetTickCount64() + time.count();
    for (ULONGLONG now = GetTickCount64(); now < end && !m_closed; now = GetTickCount64()) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else if (!m_closed) {
            // PeekMessageW also delivers messages sent by other threads, so m_closed was tested
            // again before this wait, which lasts until new input or the end of the time.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        }
    }
    return !m_closed;
}

LRESULT CALLBACK MainWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->OnMessage(message, wParam)) return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

bool MainWindow::OnMessage(UINT message, WPARAM wParam) {
    switch (message) {
        case WM_SIZE:
            // A minimised window has no client area to share out, so the tiles keep their places.
            if (wParam != SIZE_MINIMIZED) LayOut();
            return true;
        // Sent before a menu opens, so marks are worked out on demand and cannot go stale.
        case WM_INITMENU: UpdateCheckMarks(); return true;
        case WM_COMMAND:
            // The test matters because operator[] would add an empty command for an unknown id.
            if (m_commands.contains(LOWORD(wParam))) m_commands[LOWORD(wParam)].run();
            return true;
        case WM_CLOSE:
            m_closed = true;
            ShowWindow(m_window, SW_HIDE);
            return true;
        default: return false;
    }
}

// The columns and rows of the squarest grid that holds the tiles.
Size MainWindow::Grid() const {
    // Counting at least one tile keeps callers from dividing by zero.
    const int count = std::max(static_cast<int>(m_tiles.size()), 1);
    int columns = 1;
    while (columns * columns < count) ++columns;
    // Rows are rounded up: 5 tiles take 3 columns and (5 + 2) / 3 = 2 rows.
    return {columns, (count + columns - 1) / columns};
}

void MainWindow::LayOut() {
    RECT client;
    GetClientRect(m_window, &client);
    const Size grid = Grid();
    // The width is stretched by one gap, which each tile then gives up at its right, so the last
    // one ends at the window's edge. With 1000 pixels and 2 columns the tiles span 0 to 498 and
    // 502 to 1000.
    const auto left = [&](int column) { return (client.right + kTileGap) * column / grid.width; };
    const auto top = [&](int row) { return (client.bottom + kTileGap) * row / grid.height; };
    for (int i = 0; i < std::ssize(m_tiles); ++i) {
        const int column = i % grid.width;
        const int row = i / grid.width;
        m_tiles[i]({left(column), top(row), left(column + 1) - kTileGap, top(row + 1) - kTileGap});
    }
}

void MainWindow::UpdateCheckMarks() {
    for (const auto& [id, command] : m_commands) {
        if (command.isChecked)
            CheckMenuItem(GetMenu(m_window), id, command.isChecked() ? MF_CHECKED : MF_UNCHECKED);
    }
}

}  // namespace host
