// What reaches the library's windows: the mouse, commands and messages, and a user in its dialogs.
#include <algorithm>

#include <orbilens/messages.h>

#include "dll/harness/pane.h"
#include "dll/harness/window_search.h"
#include "dll/stress/rough_host.h"

namespace stress {
namespace {

using Call = Actor::Call;

constexpr int kFirstMenuId = 32810;
constexpr int kLastMenuId = 32869;
constexpr int kButtonIds[] = {1036, 1042, 1043, 1044, IDOK, IDCANCEL};
constexpr int kTourButton = 1045;
// Alignment, frame rate and tracking. The file dialog is left out: it is the system's, and keeps what it
// loads.
constexpr int kDialogCommands[] = {32808, 32832, 32862};
constexpr int kTrackingCommand = 32861;

LPARAM AnyPoint(Dice& dice, HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    const int x = dice.Mostly(0, client.right);
    return MAKELPARAM(x, dice.Mostly(0, client.bottom));
}

// A window of another thread might start a modal loop there, which only this thread's timer ends.
bool IsOwnWindow(HWND window) {
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

void Send(Actor& actor, int camera, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Call call(actor, "a message", {camera, int(message), int(wParam), int(lParam)});
    if (IsOwnWindow(window)) SendMessageW(window, message, wParam, lParam);
}

}  // namespace

// A whole gesture or a part of one, in the viewer, a pane or a picture-in-picture.
void RoughHost::UseMouse(Actor& actor, int camera) {
    Dice& dice = actor.dice;
    HWND window = dice.OneIn(2) ? AnyPane(dice, camera) : nullptr;
    if (!window) window = m_slots[camera].window;
    if (!window) return;
    if (const HWND pip = harness::PipOf(window); pip && dice.OneIn(4)) window = pip;

    const auto send = [&](UINT message, WPARAM keys) {
        // As the system does.
        const HWND target = GetCapture() ? GetCapture() : window;
        Send(actor, camera, target, message, keys, AnyPoint(dice, target));
    };
    if (dice.OneIn(4)) return send(WM_MOUSEWHEEL, MAKEWPARAM(0, dice.Mostly(-3, 3) * unsigned{WHEEL_DELTA}));
    if (!dice.OneIn(8)) send(dice.OneIn(8) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON);
    for (int moves = dice.Below(4); moves > 0; --moves) send(WM_MOUSEMOVE, MK_LBUTTON);
    if (!dice.OneIn(3)) send(WM_LBUTTONUP, 0);
}

void RoughHost::ResizePane(Actor& actor, int camera) {
    const int width = actor.dice.OneOf({0, 1, 3, 161, 320, 1500});
    const int height = actor.dice.OneOf({0, 1, 3, 119, 240});
    const HWND pane = AnyPane(actor.dice, camera);
    const Call call(actor, "resize a pane", {camera, width, height});
    if (IsOwnWindow(pane)) MoveWindow(pane, 0, 0, width, height, TRUE);
}

void RoughHost::SendWindowCommand(Actor& actor, int camera) {
    Dice& dice = actor.dice;
    int id = dice.OneIn(4) ? dice.From(kButtonIds) : dice.Between(kFirstMenuId, kLastMenuId);
    if (std::ranges::count(kDialogCommands, id)) id = kTrackingCommand;
    Send(actor, camera, m_slots[camera].window, WM_COMMAND, id, 0);
}

// Any program on the desktop can send these.
void RoughHost::SendOwnMessage(Actor& actor, int camera) {
    Dice& dice = actor.dice;
    const int message = dice.OneIn(4) ? dice.Between(WM_FE_GTP_DELETE, WM_FE_GTP_GOTO)
                                      : dice.Between(WM_FE_LBUTTONDOWN, WM_FE_NODE_PAINT);
    const int wParam = dice.Mostly(0, 3);
    Send(actor, camera, m_slots[camera].window, message, wParam, dice.Mostly(0, 3));
}

void RoughHost::OpenMenuOrDialog(Actor& actor, int camera) {
    const HWND window = m_slots[camera].window;
    if (actor.dice.OneIn(3)) return Send(actor, camera, window, WM_RBUTTONDOWN, MK_RBUTTON, 0);
    Send(actor, camera, window, WM_COMMAND, actor.dice.From(kDialogCommands), 0);
}

void RoughHost::OpenTourDialog(Actor& actor, int camera) {
    Send(actor, camera, m_slots[camera].window, WM_COMMAND, kTourButton, 0);
}

// Clicks on, or types into, any control of the topmost dialog.
void RoughHost::WorkDialog(Actor& actor, int camera) {
    Dice& dice = actor.dice;
    const std::vector<HWND> dialogs = harness::VisibleWindows(harness::kDialogClass);
    if (dialogs.empty()) return;
    std::vector<HWND> controls = harness::Descendants(dialogs.front());
    std::erase_if(controls,
                  [](HWND control) { return !IsWindowVisible(control) || !IsWindowEnabled(control); });
    controls.push_back(dialogs.front());
    const HWND control = dice.From(controls);

    const Call call(actor, "work a control", {GetDlgCtrlID(control)});
    const LRESULT kind = SendMessageW(control, WM_GETDLGCODE, 0, 0);
    if (kind & DLGC_HASSETSEL) {
        SetWindowTextA(control, std::to_string(dice.Mostly(0, 100)).c_str());
    } else if (kind & DLGC_BUTTON) {
        Send(actor, camera, control, BM_CLICK, 0, 0);
    } else if (kind & DLGC_WANTARROWS) {
        Send(actor, camera, control, WM_KEYDOWN, dice.OneOf({VK_HOME, VK_END, VK_DOWN, VK_UP}), 0);
    } else {
        for (const UINT message : {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP})
            Send(actor, camera, control, message, MK_LBUTTON, AnyPoint(dice, control));
    }
}

void RoughHost::LeaveModalLoop(Actor& actor) {
    const Call call(actor, "leave the menu or dialog");
    // Into the library's submenu, and on to some item of it.
    if (const auto menus = harness::VisibleWindows(harness::kMenuClass); !menus.empty()) {
        const auto press = [&](WPARAM key) { PostMessageW(menus.front(), WM_KEYDOWN, key, 0); };
        press(VK_END);
        for (int level = 0; level < 3; ++level) {
            press(VK_RETURN);
            for (int down = actor.dice.Below(8); down > 0; --down) press(VK_DOWN);
        }
        if (actor.dice.OneIn(3)) EndMenu();
    }
    const std::vector<HWND> dialogs = harness::VisibleWindows(harness::kDialogClass);
    if (!dialogs.empty())
        PostMessageW(actor.dice.From(dialogs), WM_COMMAND, actor.dice.OneOf({IDOK, IDCANCEL}), 0);
}

}  // namespace stress
