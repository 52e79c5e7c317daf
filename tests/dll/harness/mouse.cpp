#include "dll/harness/mouse.h"

#include <cstdlib>

#include "dll/harness/screen.h"
#include "dll/harness/user.h"
#include "dll/harness/wait.h"

namespace harness::mouse {
namespace {

// The system tells double clicks by the time stamps of the presses. Stamping them from a clock of our own
// makes that independent of how busy the machine is.
DWORD g_clock = GetTickCount();

void BeginGesture() {
    g_clock += 2 * GetDoubleClickTime();
}

void Hand(DWORD flags, int data = 0) {
    INPUT input = {.type = INPUT_MOUSE};
    input.mi = {.mouseData = static_cast<DWORD>(data), .dwFlags = flags, .time = g_clock};
    SendInput(1, &input, sizeof input);
}

void Send(DWORD flags, int data = 0) {
    Hand(flags, data);
    WaitForInputIdle();
}

}  // namespace

void MoveTo(HWND window, Point point) {
    const Rect area = window ? ScreenArea(window) : Rect{};
    // On the window thread, which then knows to ignore the display's late echoes of earlier moves.
    OnWindowThread([&] { SetCursorPos(area.left + point.x, area.top + point.y); });
    WaitForInputIdle();
}

void Press(HWND window, Point point) {
    MoveTo(window, point);
    BeginGesture();
    Send(MOUSEEVENTF_LEFTDOWN);
}

void Release() {
    Send(MOUSEEVENTF_LEFTUP);
}

void Click(HWND window, Point point) {
    Press(window, point);
    Release();
}

void DoubleClick(HWND window, Point point) {
    Click(window, point);
    Send(MOUSEEVENTF_LEFTDOWN);
    Release();
}

void PressAndMove(HWND window, Point from, Point to) {
    constexpr int kSteps = 3;
    constexpr Duration kStepTime(50);  // the viewer heeds one move in 30 ms
    Press(window, from);
    for (int step = 1; step <= kSteps; ++step) {
        PumpFor(kStepTime);
        MoveTo(window, {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
    }
}

void Drag(HWND window, Point from, Point to) {
    PressAndMove(window, from, to);
    Release();
}

namespace {

void AtOnce(HWND window, Point from, Point to, bool release) {
    const Rect area = ScreenArea(window);
    MoveTo(window, from);
    BeginGesture();
    OnWindowThread([&] {
        Hand(MOUSEEVENTF_LEFTDOWN);
        SetCursorPos(area.left + to.x, area.top + to.y);
        if (release) Hand(MOUSEEVENTF_LEFTUP);
    });
    WaitForInputIdle();
}

}  // namespace

void PressAndMoveAtOnce(HWND window, Point from, Point to) {
    AtOnce(window, from, to, false);
}

void DragAtOnce(HWND window, Point from, Point to) {
    AtOnce(window, from, to, true);
}

void Wheel(HWND window, Point point, int notches) {
    MoveTo(window, point);
    for (int i = 0; i < std::abs(notches); ++i)
        Send(MOUSEEVENTF_WHEEL, notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA);
}

void RightClick(HWND window, Point point) {
    MoveTo(window, point);
    BeginGesture();
    Send(MOUSEEVENTF_RIGHTDOWN);
    Send(MOUSEEVENTF_RIGHTUP);
}

}  // namespace harness::mouse
