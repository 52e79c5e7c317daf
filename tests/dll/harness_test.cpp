// The other tests are only as good as their instruments, and those lean on corners of the system.
#include "dll/harness/harness.h"

#include <commctrl.h>

namespace harness {
namespace {

// Takes the counts before, while and after holding one object of each kind. The exact comparisons
// are between the last two, when the thread and the window exist both times and only the released
// objects differ.
TEST(Harness, EveryUsageCounterMoves) {
    const Usage before = Usage::Now();
    std::atomic<bool> stop = false;
    // The thread lives until stop is set, so its own handle is in both later counts.
    const Worker thread([&] { EXPECT_TRUE(WaitUntil([&] { return stop.load(); })); });
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const HBRUSH brush = CreateSolidBrush(0);
    const HMENU menu = CreatePopupMenu();
    const BYTE bits[32 * 32 / 8] = {};
    const HCURSOR cursor = CreateCursor(nullptr, 0, 0, 32, 32, bits, bits);
    const HostWindow window;
    // Reserves 64 MB without committing any of it, which must show in the address space alone.
    void* memory = VirtualAlloc(nullptr, 64 << 20, MEM_RESERVE, PAGE_NOACCESS);

    const Usage holding = Usage::Now();
    EXPECT_GT(holding.threads, before.threads);
    EXPECT_GE(holding.addressSpaceMb, before.addressSpaceMb + 64);

    CloseHandle(event);
    DeleteObject(brush);
    DestroyMenu(menu);
    DestroyCursor(cursor);
    VirtualFree(memory, 0, MEM_RELEASE);
    const Usage after = Usage::Now();
    // The event was the only kernel handle closed in between.
    EXPECT_EQ(after.kernelHandles, holding.kernelHandles - 1);
    EXPECT_LT(after.gdiObjects, holding.gdiObjects);
    // The menu and the cursor are gone; the window still counts.
    EXPECT_EQ(after.userObjects, holding.userObjects - 2);

    const HostWindow child({0, 0, 10, 10}, window.Handle());
    EXPECT_EQ(Usage::Now().userObjects, after.userObjects + 1);
    // Must come before the Worker's destructor, which would otherwise wait until the thread's own
    // WaitUntil gives up and fails.
    stop = true;
}

TEST(Harness, ALeakOfOneHandleACycleIsFound) {
    std::vector<HANDLE> events;
    // One counted cycle that leaves one event has to be enough. The cycle leaks on every attempt,
    // so the repetition does not hide it. The handles are kept only to be closed afterwards.
    EXPECT_FALSE(LeaksNothing(1, [&] { events.push_back(CreateEventW(nullptr, FALSE, FALSE, nullptr)); }));
    for (const HANDLE event : events) CloseHandle(event);
}

// Wine may kill a test program after it has ended, and then scripts/wine takes its exit code from the file
// that it named. A test program that a test starts must not leave its own code there.
class HarnessChild : public DllTest {};

TEST_F(HarnessChild, CannotReportForItsParent) {
    EXPECT_TRUE(PassesInNewProcess("Harness.DISABLED_IsGivenNoExitCodeFile"));
}

// The prefix keeps this out of ordinary runs; the test above starts it by name in a new process.
TEST(Harness, DISABLED_IsGivenNoExitCodeFile) {
    // With no buffer the call returns the size needed, including the terminator, so 0 means that
    // the variable does not exist and not that it is empty.
    EXPECT_EQ(GetEnvironmentVariableA("ORBILENS_EXIT_CODE_FILE", nullptr, 0), 0u);
}

TEST(Harness, TracesAndTheScreenAreSeen) {
    const Traces traces;
    const Worker thread([] { OutputDebugStringA("one line"); });
    // A part from the middle of the line is enough for a match.
    EXPECT_TRUE(traces.WaitFor("e li"));

    const HostWindow window({100, 50, 300, 150});
    // The window spans 300 - 100 by 150 - 50 pixels, and every one of them has to match.
    const Picture expected({200, 100}, HostWindow::kBackground);
    WaitForScreen(window.Handle(), [&](const Picture& shown) { return shown == expected; });
}

// Each form is encoded and decoded again, and the coded picture must still tell which source point
// a pixel came from, to within 3 pixels, in the full range as well as in the colours of the
// graphics path.
TEST(Harness, ThePatternSurvivesEveryForm) {
    const Picture coded = CodedPicture({320, 240});
    for (const Form form : kForms) {
        const Picture decoded = Frame(coded, form).Decode();
        EXPECT_TRUE(LooksLike(decoded, coded, 1.5)) << form;
        for (const Picture& shown : {decoded, InGraphicsColors(decoded)}) {
            const Point found = SourcePointAt(shown, {250, 40}, {320, 240}).value_or(Point{});
            EXPECT_NEAR(found.x, 250, 3) << form;
            EXPECT_NEAR(found.y, 40, 3) << form;
        }
    }
}

// A window that notes the mouse's buttons, and has a menu whose item kAsk opens a message box.
class HarnessInput : public testing::Test {
protected:
    enum : UINT { kTicked = 1, kGreyed, kAsk };

    HarnessInput() {
        const HWND window = m_window.Handle();
        // Without CS_DBLCLKS the system sends a second WM_LBUTTONDOWN in place of
        // WM_LBUTTONDBLCLK. The style belongs to the class, so it reaches all windows of that
        // class.
        SetClassLongPtrW(window, GCL_STYLE, CS_DBLCLKS);
        SetWindowSubclass(window, Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR data) {
        auto& self = *reinterpret_cast<HarnessInput*>(data);
        // Does not return until the menu, and the message box if it was asked for, are closed.
        // Whoever works them must therefore be on another thread.
        if (message == WM_RBUTTONDOWN) self.RunMenu();
        // Leaves out WM_MOUSEMOVE, since the number of moves is not predictable, and includes the
        // buttons and the wheel.
        if (message > WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) self.m_messages.push_back(message);
        if (message == WM_LBUTTONUP) self.m_releasedAt = {LOWORD(lParam), HIWORD(lParam)};
        return DefSubclassProc(window, message, wParam, lParam);
    }

    void RunMenu() {
        const HMENU menu = CreatePopupMenu();
        const HMENU submenu = CreatePopupMenu();
        AppendMenuW(menu, MF_CHECKED, kTicked, L"Ticked");
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), L"More");
        AppendMenuW(submenu, MF_GRAYED, kGreyed, L"Greyed");
        AppendMenuW(submenu, MF_STRING, kAsk, L"Ask");
        POINT pointer;
        GetCursorPos(&pointer);
        // TPM_RETURNCMD makes the call return the chosen item instead of sending WM_COMMAND. A
        // dismissed menu gives 0, and m_answer stays as it was.
        if (TrackPopupMenu(menu, TPM_RETURNCMD, pointer.x, pointer.y, 0, m_window.Handle(), nullptr) ==
            kAsk) {
            m_answer = MessageBoxW(m_window.Handle(), L"Well?", L"Question", MB_YESNO);
        }
        // Destroys the submenu as well, because it is attached to this menu.
        DestroyMenu(menu);
    }

    std::vector<UINT> m_messages;
    Point m_releasedAt;
    int m_answer = 0;
    // Declared last and so destroyed first, while the members that Procedure writes to still
    // exist.
    HostWindow m_window{{100, 100, 700, 600}};
};

TEST_F(HarnessInput, TheMouseArrives) {
    const HWND window = m_window.Handle();
    mouse::Click(window, {10, 20});
    mouse::DoubleClick(window, {10, 20});
    mouse::Wheel(window, {10, 20}, -2);
    mouse::Drag(window, {10, 20}, {200, 100});
    // Click gives two messages, DoubleClick four, two notches of the wheel one each, and Drag two.
    // The first press of DoubleClick must arrive as a plain one although a click at the same point
    // came just before.
    EXPECT_EQ(m_messages,
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                 WM_LBUTTONUP, WM_MOUSEWHEEL, WM_MOUSEWHEEL, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(m_releasedAt, (Point{200, 100}));
}

TEST_F(HarnessInput, MenusAndDialogsAreWorked) {
    AsUser([&] {
        mouse::RightClick(m_window.Handle(), {50, 50});
        const PopupMenu menu = PopupMenu::Await();
        const MenuItems items = menu.Items();
        EXPECT_TRUE(items.IsTicked(kTicked) && !items.IsGreyed(kTicked));
        EXPECT_TRUE(items.IsGreyed(kGreyed) && !items.IsTicked(kGreyed));
        // The greyed item is in the submenu and cannot be revealed; the menu is then dismissed, so
        // the second round starts with a new one.
        EXPECT_FALSE(menu.Reveal(kGreyed));
        menu.Dismiss();

        mouse::RightClick(m_window.Handle(), {50, 50});
        PopupMenu::Await().Choose(kAsk);
        const Dialog question = Dialog::Await(L"Question");
        EXPECT_EQ(question.Text(IDNO), L"&No");
        question.Close(IDNO);
    });
    // RunMenu runs on this thread while AsUser dispatches messages, so the answer is stored before
    // AsUser returns.
    EXPECT_EQ(m_answer, IDNO);
}

}  // namespace
}  // namespace harness
