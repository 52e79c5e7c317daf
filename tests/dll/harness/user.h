// A popup menu or a modal dialog holds the window thread in a message loop of its own, so the user who
// works it has to be another thread:
//
//     AsUser([&] {
//         camera.ChooseFromMenu(kFrameRateItem);
//         const Dialog dialog = Dialog::Await(L"Frame Rate");
//         dialog.SetText(kRateField, L"5");
//         dialog.Close(IDOK);
//     });
#pragma once

#include <functional>

namespace harness {

// Runs the actions on the user's thread while this one dispatches messages. A menu or modal dialog that
// they leave open fails the test and is cancelled. Inside AsUser, it simply runs them.
void AsUser(const std::function<void()>& actions);

// The same, while this thread makes a call that blocks, such as ShowSettingDialog.
void AsUserDuring(const std::function<void()>& call, const std::function<void()>& actions);

// Inside AsUser, has the window thread run the task and waits for that. Elsewhere it simply runs it.
void OnWindowThread(const std::function<void()>& task);

// Waits until the window thread has taken in the mouse input and the posted messages so far.
void WaitForInputIdle();

}  // namespace harness
