#include "ui/window.h"

#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "dll/harness/wait.h"
#include "resources/resource_ids.h"
#include "ui/dialog.h"

namespace orbilens {
namespace {

using harness::PumpMessages;
using harness::WaitUntil;

constexpr UINT kPoke = WM_APP;

template <typename Base>
struct Pokable : Base {
    using Base::Base;
    LRESULT WindowProc(const ui::Message& message) override {
        if (message.id != kPoke) return Base::WindowProc(message);
        onPoke();
        return 1;
    }
    std::function<void()> onPoke;
};

struct TestDialog : Pokable<ui::Dialog> {
    TestDialog() : Pokable(IDD_ERROR_MSG) {}
    void OnCreate() override { history += Item(IDOK) ? "create with controls, " : "create, "; }
    bool OnInitDialog() override {
        history += Item(IDOK) ? "init" : "init without controls";
        button.Subclass(Item(IDOK));
        if (onShown) Post(onShown);
        return true;
    }

    std::string history;
    std::function<void()> onShown;
    Pokable<ui::Window> button;
};

TEST(Dialog, ModelessIsHiddenByOkAndCanBeMadeAgain) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    EXPECT_EQ(dialog.history, "create, init");
    EXPECT_FALSE(dialog.Create(nullptr));
    EXPECT_EQ(dialog.DoModal(nullptr), -1);

    const HWND window = dialog.Handle();
    ui::SetVisible(window, true);
    SendMessageW(dialog.Item(IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(IsWindow(window) && !IsWindowVisible(window));

    dialog.Destroy();
    EXPECT_FALSE(IsWindow(window) || dialog.Handle() || dialog.button.Handle());
    EXPECT_TRUE(dialog.Create(nullptr) && dialog.button.Handle());
}

TEST(Dialog, AMissingTemplateFails) {
    ui::Dialog dialog(9999);
    EXPECT_FALSE(dialog.Create(nullptr));
    EXPECT_EQ(dialog.DoModal(nullptr), -1);
}

TEST(Dialog, ModalGivesItsOwnerBackHoweverItEnds) {
    TestDialog owner, dialog;
    ASSERT_TRUE(owner.Create(nullptr));
    ui::SetVisible(owner.Handle(), true);
    const std::pair<std::function<void()>, INT_PTR> endings[] = {
        {[&] { SendMessageW(dialog.Item(IDOK), BM_CLICK, 0, 0); }, IDOK},
        {[&] { SendMessageW(dialog.Handle(), WM_CLOSE, 0, 0); }, IDCANCEL},
        {[&] { dialog.End(42); }, 42},
        {[&] { dialog.Destroy(); }, 0},
    };
    for (const auto& [end, result] : endings) {
        dialog.onShown = [&] {
            EXPECT_FALSE(IsWindowEnabled(owner.Handle()));
            end();
        };
        EXPECT_EQ(dialog.DoModal(owner.Item(IDOK)), result);
        EXPECT_FALSE(dialog.Handle());
        EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    }
}

TEST(Window, RunsPostedTasksInOrderOnItsThreadUntilItGoes) {
    TestDialog dialog;
    std::string order;
    dialog.Post([&] { order += "too early"; });
    ASSERT_TRUE(dialog.Create(nullptr));
    std::thread([&] {
        dialog.Post([&] { order += dialog.IsOnWindowThread() ? 'a' : '?'; });
        dialog.Post([] { throw std::runtime_error("ends this task only"); });
        dialog.Post([&] { order += 'b'; });
        dialog.Post([&] { dialog.Destroy(); });
        dialog.Post([&] { order += "too late"; });
    }).join();
    EXPECT_EQ(order, "");
    PumpMessages();

    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.Post([&] { order += 'c'; });
    PumpMessages();
    EXPECT_EQ(order, "abc");
}

TEST(Window, IsDestroyedFromAnotherThreadEvenWhileItsOwnIsBusy) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    std::thread other([&] {
        dialog.Destroy();
        EXPECT_FALSE(dialog.Handle());
    });
    EXPECT_TRUE(WaitUntil([&] { return !dialog.Handle(); }));
    other.join();

    ASSERT_TRUE(dialog.Create(nullptr));
    std::thread([&] { dialog.Destroy(); }).join();
    EXPECT_TRUE(dialog.Handle());
    EXPECT_TRUE(WaitUntil([&] { return !dialog.Handle(); }));
}

TEST(Window, DoesNotOutliveAnObjectThatEndsOnAnotherThread) {
    auto dialog = std::make_unique<TestDialog>();
    ASSERT_TRUE(dialog->Create(nullptr));
    const HWND window = dialog->Handle();
    std::thread([&] { dialog.reset(); }).join();
    PumpMessages();
    EXPECT_FALSE(IsWindow(window));
}

TEST(Window, ASharedObjectOutlivesItsWindowAndTheMessageInHand) {
    for (const bool throughButton : {false, true}) {
        auto owner = std::make_shared<TestDialog>();
        const std::weak_ptr<TestDialog> watch = owner;
        TestDialog& dialog = *owner;
        ASSERT_TRUE(dialog.Create(nullptr));
        owner.reset();
        ASSERT_FALSE(watch.expired());

        dialog.onPoke = dialog.button.onPoke = [&] {
            dialog.Destroy();
            EXPECT_FALSE(watch.expired());
        };
        EXPECT_EQ(SendMessageW(throughButton ? dialog.button.Handle() : dialog.Handle(), kPoke, 0, 0), 1);
        EXPECT_TRUE(watch.expired());
    }
}

}  // namespace
}  // namespace orbilens
