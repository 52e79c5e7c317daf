// Cameras that do not fit into the host, rendered by real partner processes.
#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <orbilens/messages.h>
#include <orbilens/shared_block.h>

#include "dll/harness/harness.h"

namespace harness {
namespace {

// Command ids that the tests send straight to a viewer window as WM_COMMAND.
constexpr UINT kFastAutoPanCommand = 32827;
constexpr UINT kShowSourceCommand = 32830;
constexpr UINT kZoomInCommand = 32845;
constexpr UINT kWallMountCommand = 32854;
constexpr UINT kTrackingCommand = 32861;
constexpr int kDragBoxButton = 1044;

// Plays the host and the creator of the shared block. A camera opened while address space is short
// is rendered by a partner process, and the block, indexed by camera number, tells the tests its
// process id, windows and buffers. Handles of partners are collected in m_partners so that
// TearDown can check that none is left running.
class PartnerTest : public DllTest {
protected:
    void SetUp() override {
        DllTest::SetUp();
        // The pointer is kept because a test removes another program file later. The file below is
        // taken away before Start, and the block exists before a test opens its first camera.
        m_pInstallation = &Reinstall();
        m_pInstallation->Remove("D3DX9_40.dll");
        Start();
        CreateBlock(sizeof *m_block);
    }

    // The part of the path after the last backslash; it goes into the block's name.
    static std::string ProgramFileName() {
        char program[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, program, MAX_PATH);
        return std::strrchr(program, '\\') + 1;
    }

    void CreateBlock(DWORD bytes) {
        const std::string name = m_names.identifier + '_' + ProgramFileName();
        // Built from the identifier and the program's file name, so another process of the same
        // program gets the same name. If a mapping of that name exists already, the call opens it
        // with the size it has and ignores `bytes`.
        m_mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, bytes, name.c_str());
        m_block = static_cast<tagFisheyeShareMem*>(MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        // Fresh memory is zero, and 0 is a valid camera number, so "keep none" has to be written
        // explicitly.
        m_block->keptCamera = -1;
        m_block->hostId = GetCurrentProcessId();
        SetCreatorsNames(m_names);
    }

    void SetCreatorsNames(const HostNames& names) const {
        // Clearing first keeps a shorter name from leaving the end of a longer one behind, and
        // copying one character less than the field holds leaves the closing zero in place.
        std::ranges::fill(m_block->hostName, '\0');
        std::ranges::fill(m_block->hostSuffix, '\0');
        names.identifier.copy(m_block->hostName, sizeof m_block->hostName - 1);
        names.suffix.copy(m_block->hostSuffix, sizeof m_block->hostSuffix - 1);
    }

    void TearDown() override {
        // The base class goes first, since the partners are expected to have ended by the time it
        // returns; the check below doesn't wait. The block goes last.
        DllTest::TearDown();
        for (const HANDLE partner : m_partners) {
            EXPECT_TRUE(HasEnded(partner));
            CloseHandle(partner);
        }
        CloseBlock();
    }

    // Leaves both members stale. Call CreateBlock before the block is used or closed again.
    void CloseBlock() const {
        UnmapViewOfFile(m_block);
        CloseHandle(m_mapping);
    }

    // The budget is judged when a camera is opened, so the address space is needed only for that long.
    class OverBudget {
    public:
        // Reserves addresses without using memory: 56 chunks of 16 MB, or 896 MB, for a 32-bit
        // process on a 32-bit system, and 150 chunks, or 2400 MB, elsewhere. A failed reservation
        // is counted as well, so the loop ends even when the space runs out.
        OverBudget() {
            constexpr size_t kChunk = 16 << 20;
            const size_t chunks = sizeof(void*) == 4 && !IsWow64() ? 56 : 150;
            while (m_reserved.size() < chunks)
                m_reserved.push_back(VirtualAlloc(nullptr, kChunk, MEM_RESERVE, PAGE_NOACCESS));
        }
        // A copy would release the same chunks a second time.
        OverBudget(const OverBudget&) = delete;
        ~OverBudget() {
            for (void* chunk : m_reserved) VirtualFree(chunk, 0, MEM_RELEASE);
        }

    private:
        std::vector<void*> m_reserved;
    };

    Camera& OpenOverBudget(const CameraOptions& options = {}) {
        // Lives until Open has returned, then gives the space back; the camera keeps the partner
        // it got.
        const OverBudget reservation;
        return Open(options);
    }

    // The handle goes onto the list that TearDown checks and closes. A camera without a partner
    // fails the expectation but does not stop the test, so callers that need one assert it
    // themselves.
    HANDLE PartnerOf(const Camera& camera) {
        const HANDLE partner = OpenProcess(PROCESS_ALL_ACCESS, FALSE, m_block->partnerId[camera.Number()]);
        EXPECT_NE(partner, nullptr) << "Camera " << camera.Number() << " has no partner";
        return m_partners.emplace_back(partner);
    }

    // The partners that this host has started, before the block names them.
    static std::vector<DWORD> StartedPartners() {
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        // The size must be set, or the first call fails and the list stays empty.
        PROCESSENTRY32W entry = {.dwSize = sizeof entry};
        std::vector<DWORD> ids;
        for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
            // Both the parent and the name are compared, as the test also starts processes that
            // are no partners, and other hosts may have partners of their own.
            if (entry.th32ParentProcessID == GetCurrentProcessId() &&
                std::wstring_view(entry.szExeFile) == L"Morvalex_ShareMemory.exe") {
                ids.push_back(entry.th32ProcessID);
            }
        }
        CloseHandle(snapshot);
        return ids;
    }

    // The last partner that this host has started, of those that are not `known`.
    HANDLE StartedPartner(const std::vector<DWORD>& known = {}) {
        // Returns null as long as there is no new partner, so that callers can poll it. A handle
        // that is found goes onto the list for TearDown.
        const std::vector<DWORD> started = StartedPartners();
        const auto id = std::find_if(started.rbegin(), started.rend(), [&](DWORD candidate) {
            return std::ranges::find(known, candidate) == known.end();
        });
        return id != started.rend()
                   ? m_partners.emplace_back(OpenProcess(
                         PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, *id))
                   : nullptr;
    }

    // Stops every thread of the process, as a program that hangs.
    static void Freeze(DWORD process) {
        // A thread snapshot covers the whole system, whatever process id is passed, hence the
        // comparison in the loop.
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
        THREADENTRY32 entry = {.dwSize = sizeof entry};
        for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
            if (entry.th32OwnerProcessID != process) continue;
            if (const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
                // The suspension outlasts the handle. Nothing resumes these threads, so the
                // process has to be terminated in the end.
                SuspendThread(thread);
                CloseHandle(thread);
            }
        }
        CloseHandle(snapshot);
    }

    // Waits for the box that tells of a failed start, and returns its text once it has closed it.
    static std::wstring AnswerStartFailure(int camera, Duration patience = kPatience) {
        const std::wstring caption = L"Error Message: Cam" + std::to_wstring(camera);
        HWND box = nullptr;
        // `box` is assigned on each attempt and holds the window once the wait succeeds. Being
        // visible is required as well, so a box that is still being set up is not answered.
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(box = FindWindowW(nullptr, caption.c_str())); },
                              patience));
        // The control id that Windows gives the text of a message box.
        constexpr int kMessageText = 0xFFFF;
        wchar_t text[100] = {};
        GetDlgItemTextW(box, kMessageText, text, std::size(text));
        // Posted, not sent: the box belongs to another thread, and its closing need not be awaited
        // here.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return text;
    }

    static bool IsWow64() {
        BOOL wow64 = FALSE;
        return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
    }
    // Looks without waiting. Where a process may take a moment to end, callers put this inside
    // WaitUntil.
    static bool HasEnded(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

    // The local camera's picture is the reference. The served one gets the frame until its window
    // matches, then the snapshots are compared too, since a right window doesn't prove a right
    // snapshot.
    void ExpectSamePicture(const Camera& served, const Camera& local, const std::string& what) const {
        SCOPED_TRACE(what);
        const Picture expected = local.Show(m_frame);
        served.ShowUntil(m_frame, [&](const Picture& shown) { return Difference(shown, expected) < 0.5; })
            .Save(what);
        EXPECT_TRUE(LooksLike(served.Snapshot(), local.Snapshot(), 0.5));
    }

    void ExpectSameChange(const Camera& served, const Camera& local, const std::string& what,
                          const std::function<void(const Camera&)>& change) const {
        const Picture before = local.Snapshot();
        change(local);
        change(served);
        ExpectSamePicture(served, local, what);
        // If the change did nothing on either camera, the two would still match; this makes sure
        // that the picture really changed.
        EXPECT_GT(Difference(before, local.Snapshot()), 1) << what;
    }

    // Side by side without overlap, so that neither window covers the other while the screen is
    // read.
    static constexpr Rect kLeft{0, 0, 400, 300}, kRight{400, 0, 800, 300};
    const Frame m_frame{CodedPicture(kSourceSize)};
    const Installation* m_pInstallation = nullptr;
    HANDLE m_mapping = nullptr;
    tagFisheyeShareMem* m_block = nullptr;
    std::vector<HANDLE> m_partners;
};

TEST_F(PartnerTest, ShowsWhatALocalCameraShows) {
    // Opened without the reservation, so this camera renders in the host and gets no partner id.
    Camera& local = Open({.number = 1, .place = kRight, .pictureInPicture = true});
    Camera& served = OpenOverBudget({.place = kLeft, .pictureInPicture = true});
    const HANDLE partner = PartnerOf(served);
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(m_block->partnerId[1], 0u);
    ExpectSamePicture(served, local, "first");

    for (const int mode : {FE_VIEW_360, FE_VIEW_DUAL_180, FE_VIEW_SINGLE}) {
        ExpectSameChange(served, local, "mode" + std::to_string(mode),
                         [=](const Camera& camera) { camera.SetMode(mode); });
    }
    // The button switches the box mode on for the drag and off again afterwards.
    ExpectSameChange(served, local, "box", [](const Camera& camera) {
        const HWND button = GetDlgItem(camera.Window(), kDragBoxButton);
        mouse::Click(button, {11, 11});
        mouse::Drag(camera.Window(), {250, 100}, {300, 100});
        mouse::Click(button, {11, 11});
    });
    ExpectSameChange(served, local, "picture-in-picture", [](const Camera& camera) {
        mouse::Click(PipOf(camera.Window()), {30, 20});
    });
    ExpectSameChange(served, local, "wheel", [](const Camera& camera) {
        for (int i = 0; i < 10; ++i)
            SendMessageW(camera.Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    });
    ExpectSameChange(served, local, "mount", [](const Camera& camera) {
        SendMessageW(camera.Window(), WM_COMMAND, kWallMountCommand, 0);
    });
    ExpectSameChange(served, local, "lens", [](const Camera& camera) {
        FEParams lens{.circle1M = {400, 560, 360, 360}, .nW = kSourceSize.width, .nH = kSourceSize.height};
        camera.Command(FE_CMD_SET_FE_PARAMS, 0, &lens);
    });

    // The two processes together save what one would.
    served.Close();
    // Both cameras went through the same changes, so they must have stored the same keys. The
    // partner is expected to be gone as soon as Close has returned.
    local.Close();
    EXPECT_TRUE(HasEnded(partner));
    EXPECT_EQ(m_block->partnerId[0], 0u);
    EXPECT_EQ(served.Settings().Keys(), local.Settings().Keys());
}

// Once a viewer has found the block, the names in it are the host's, whatever the host calls itself.
TEST_F(PartnerTest, TheCreatorsNamesStayAndNameTheFilesOfLaterCameras) {
    // Put into the block before the first camera opens, so that the viewer finds names other than
    // those the host gives itself.
    const HostNames creators{"Vorn", "Cr"};
    SetCreatorsNames(creators);
    ASSERT_NE(PartnerOf(OpenOverBudget()), nullptr);
    EXPECT_EQ(std::string(m_block->hostName), creators.identifier);
    EXPECT_EQ(std::string(m_block->hostSuffix), creators.suffix);
    EXPECT_FALSE(std::filesystem::exists(creators.SettingsFile()));

    // This camera opens after the names were taken over, so its entry must appear in the creators'
    // settings, under "Vorn_" and the program's name.
    Open({.number = 1});
    EXPECT_EQ(creators.GlobalSection().Text("AppPath"), "Vorn_" + ProgramFileName());
}

TEST_F(PartnerTest, FollowsADragALargerWindowAndLargerFrames) {
    Camera& camera = OpenOverBudget({.place = kLeft, .mode = FE_VIEW_SINGLE});
    ASSERT_NE(PartnerOf(camera), nullptr);
    const Picture before = camera.Show(m_frame);
    mouse::Press(camera.Window(), {200, 150});
    camera.Snapshot();  // by which time the partner has seen the press
    WaitForScreen(
        camera.Window(), [&](const Picture& shown) { return Difference(shown, before) > 10; },
        [&] {
            // Both positions are visited on each attempt, so the pointer really moves every time;
            // staying at (300, 150) would send no further movement.
            mouse::MoveTo(camera.Window(), {290, 150});
            mouse::MoveTo(camera.Window(), {300, 150});
            camera.Push(m_frame);
        });
    mouse::Release();

    // More pixels than the output buffers have.
    camera.Move({0, 0, 1800, 1000});
    // 1800 by 1000 would be 1.8 million pixels. The snapshot has to be larger than the old window
    // and yet hold no more pixels than a source frame.
    const Size shot = camera.Snapshot().Extent();
    EXPECT_GT(shot.width, 1000);
    EXPECT_LE(shot.width * shot.height, kSourceSize.width * kSourceSize.height);

    camera.Move(kLeft);
    camera.ShowUntil(Frame({1440, 1440}, kGreen),
                     [](const Picture& shown) { return shown.Share(kGreen) > 0.5; });
}

TEST_F(PartnerTest, EachCameraHasItsOwnAndOutlivesTheOthers) {
    Camera& first = OpenOverBudget({.number = 3, .place = kLeft});
    Camera& second = OpenOverBudget({.number = 511, .place = kRight});
    const HANDLE doomed = PartnerOf(first), other = PartnerOf(second);
    ASSERT_NE(m_block->partnerId[3], m_block->partnerId[511]);
    const auto shows = [](Color color) {
        return [=](const Picture& shown) { return shown.Share(color) > 0.8; };
    };

    {
        // Feeds red to the first camera while this thread shows green in the second, so frames
        // that reached the wrong partner would be noticed.
        const Feeder feeder(first, {Frame(kSourceSize, kRed)}, Duration(200));
        second.ShowUntil(Frame(kSourceSize, kGreen), shows(kGreen));
        WaitForScreen(first.Window(), shows(kRed));

        // As the settings dialog does.
        IFishEye* const nested = m_library->Create();
        // A second object opens and closes number 511 under the same block. The partner of the
        // second camera has to live through that, which the last line of the test checks.
        FEHostNames names = {"TestHost"};
        nested->SetInfo(0, FE_CMD_SET_APNAME_GUID, 0, &names);
        nested->Open(511, m_window.Handle(), FE_CAM_FISHEYE);
        nested->Close(511);
        m_library->Release(nested);

        // The next frame sets the camera up again, with a new partner.
        TerminateProcess(doomed, 1);
        // The id must be a new one, not merely present. `doomed` is still open, so Windows can't
        // give the old id to another process in the meantime.
        EXPECT_TRUE(WaitUntil([&] {
            const UINT id = m_block->partnerId[3];
            return id != 0 && id != GetProcessId(doomed);
        }));
        EXPECT_TRUE(feeder.WaitForMore(2));
        first.Snapshot();
    }
    // Also puts the new partner onto the list that TearDown checks.
    ASSERT_NE(PartnerOf(first), nullptr);
    first.ShowUntil(Frame(kSourceSize, kBlue), shows(kBlue));
    second.ShowUntil(Frame(kSourceSize, kBlue), shows(kBlue));
    EXPECT_FALSE(HasEnded(other));
}

// Killed while it is handed frames, as a host finds a partner that crashed. The host goes on: its frame calls
// return, and so do a snapshot on its window thread, Close and the release of the object.
TEST_F(PartnerTest, OutlivesItsPartner) {
    // A partner killed at an unlucky moment caught about one host in ten.
    const int rounds = kEmulated ? 3 : 30;
    const Frame red(kSourceSize, kRed);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Camera& camera = OpenOverBudget({.number = round, .place = kLeft});
        const HANDLE partner = PartnerOf(camera);
        ASSERT_NE(partner, nullptr);
        {
            // No pause between frames, so that the partner is likely to be killed in the middle of
            // a transfer.
            const Feeder feeder(camera, {red}, Duration(0));
            WaitForScreen(camera.Window(), [](const Picture& shown) { return shown.Share(kRed) > 0.8; });
            TerminateProcess(partner, 1);
            EXPECT_TRUE(WaitUntil([&] { return m_block->partnerId[round] == 0; }));
            // Frame calls must go on returning after the death; a call that hung would stop the
            // count.
            EXPECT_TRUE(feeder.WaitForMore(3));
        }
        camera.Snapshot();
        // The last one is left to the release of the object.
        if (round + 1 < rounds) camera.Close();
    }
    // Releases the object while the last round's camera is still open and has lost its partner.
    Stop();
}

// What the host changes has reached the partner when the host's call returns, on the window's thread or on
// another.
TEST_F(PartnerTest, HasFollowedWhenTheCallReturns) {
    Camera& camera = OpenOverBudget({.place = kLeft});
    ASSERT_NE(PartnerOf(camera), nullptr);
    camera.Show(m_frame);
    // Asks the partner's own viewer window for its size. Window handles fit into 32 bits, which is
    // how the block stores them for either kind of process.
    const auto partnersViewer = [&] {
        RECT client = {};
        GetClientRect(static_cast<HWND>(ULongToHandle(m_block->viewerWindow[0])), &client);
        return Size{client.right, client.bottom};
    };
    const std::vector<Size> sizes = {{480, 360}, {700, 420}, kLeft.Extent()};
    const auto moveThrough = [&] {
        // The size is read right after Move, with no wait, so it is right only if the partner has
        // been resized before the call returned.
        std::vector<Size> followed;
        for (const Size size : sizes) {
            camera.Move(Rect::Of(size));
            followed.push_back(partnersViewer());
        }
        return followed;
    };
    EXPECT_EQ(moveThrough(), sizes) << "on the window's thread";
    std::vector<Size> followed;
    {
        // The inner scope ends the worker before `followed` is read.
        const Worker host([&] { followed = moveThrough(); });
    }
    EXPECT_EQ(followed, sizes) << "on another thread";
}

// The partner takes a frame whose count is even, so one that cannot be written keeps an odd count. The
// partner's input buffer is taken away for that.
TEST_F(PartnerTest, AFrameThatCouldNotBeWrittenIsNotAnnounced) {
    Camera& camera = OpenOverBudget({.place = kLeft});
    const HANDLE partner = PartnerOf(camera);
    ASSERT_NE(partner, nullptr);
    camera.Show(m_frame);
    ASSERT_EQ(m_block->inputCount[0] % 2, 0u);
    // An address in the partner's memory, of use only together with its process handle.
    void* const input = ULongToPtr(m_block->inputBuffer[0]);
    ASSERT_TRUE(VirtualFreeEx(partner, input, 0, MEM_RELEASE));
    // As the library writes, without asking the other process first.
    using WriteVirtualMemory = LONG(NTAPI*)(HANDLE, void*, const void*, SIZE_T, SIZE_T*);
    const auto write = reinterpret_cast<WriteVirtualMemory>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtWriteVirtualMemory")));
    ASSERT_NE(write, nullptr);
    // A status of 0 or more means success. If the released memory still takes a byte, a frame
    // can't be made to fail and the test has nothing to show.
    if (constexpr BYTE kProbe = 0; write(partner, input, &kProbe, 1, nullptr) >= 0)
        GTEST_SKIP() << "Here another process's released memory can still be written";
    // Two frames are needed. Adding one to the count would pass the first time, from 4 to 5, but
    // give an even 6 the second time, which announces a frame; it must go on to another odd
    // number, such as 7.
    for (int i = 0; i < 2; ++i) {
        const UINT before = m_block->inputCount[0];
        camera.Push(Frame(kSourceSize, kRed));
        EXPECT_GT(m_block->inputCount[0], before);
        EXPECT_EQ(m_block->inputCount[0] % 2, 1u);
    }
}

TEST_F(PartnerTest, IsKeptOnRequestAndEndedWhenItHangs) {
    // Names camera 0 as the one to keep, so Close leaves its partner running, and opening the same
    // number again must find that process and not start another.
    m_block->keptCamera = 0;
    Camera& camera = OpenOverBudget({.place = kLeft});
    const HANDLE partner = PartnerOf(camera);
    camera.Close();
    Camera& again = OpenOverBudget({.place = kLeft});
    EXPECT_EQ(m_block->partnerId[0], GetProcessId(partner));
    again.Show(m_frame);

    m_block->keptCamera = -1;
    // The thread that owns the partner's viewer is the one that must hang. SuspendThread returns
    // the earlier count, so 0 means that it was running until now.
    const DWORD threadId =
        GetWindowThreadProcessId(static_cast<HWND>(ULongToHandle(m_block->viewerWindow[0])), nullptr);
    const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, threadId);
    ASSERT_EQ(SuspendThread(thread), 0u);
    CloseHandle(thread);
    // Both calls have to return although the partner no longer answers, and Close must end it by
    // force.
    again.Snapshot();
    again.Close();
    EXPECT_TRUE(HasEnded(partner));
}

// A kept camera's views are the partner's to save, when its host asks it to.
TEST_F(PartnerTest, AKeptCameraLeavesItsSettingsAsTheyWere) {
    for (const int kept : {0, -1}) {
        SCOPED_TRACE(kept);
        // The kept round comes first: it expects no stored width, and the second round is the one
        // that writes 320.
        m_block->keptCamera = kept;
        Camera& camera = Open({.place = kLeft});
        camera.Show(m_frame);
        camera.Move({0, 0, 320, 240});
        camera.Close();
        EXPECT_EQ(camera.Settings().Number("CurWin_nW"), kept == 0 ? std::nullopt : std::optional(320));
    }
}

// Of the messages that a host's viewer sends its twin, these are for any viewer.
TEST_F(PartnerTest, AViewerThatRendersItselfTakesTheTwinsMessagesToo) {
    constexpr UINT kSingleViewCommand = 32826;
    // Opened without the reservation, so this window renders in the host itself.
    Camera& camera = Open({.place = kLeft});
    const HWND window = camera.Window();
    const Picture shown = camera.Show(m_frame);

    // The block's refresh draws a paused picture again.
    camera.Command(FE_CMD_PAUSE, 1);
    const HDC dc = GetDC(window);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT all{0, 0, kLeft.Extent().width, kLeft.Extent().height};
    // Paints over the picture from outside. While paused nothing repairs it, so the picture can
    // return only through the refresh message.
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(window, dc);
    WaitForScreen(window, [](const Picture& now) { return now.Share(kRed) > 0.8; });
    SendMessageW(window, WM_FE_REMOTE_TIMER, 0, 0);
    WaitForScreen(window, [&](const Picture& now) { return Difference(now, shown) < 0.5; });

    // A switch that the host is told of, or not.
    SendMessageW(window, WM_FE_MODE_UNREADY, 0, 0);
    // The first switch follows an unready message and must not be reported. Before the second one
    // a ready message lifts that again, which makes exactly one notice.
    SendMessageW(window, WM_COMMAND, kSingleViewCommand, 0);
    SendMessageW(window, WM_FE_MODE_UNREADY, 0, 0);
    SendMessageW(window, WM_FE_MODE_READY, 0, 0);
    SendMessageW(window, WM_COMMAND, kSingleViewCommand, 0);
    EXPECT_EQ(m_callback.ModeChanges(), (std::vector<Notice>{{0, FE_VIEW_SINGLE}}));

    SendMessageW(window, WM_FE_REMOTE_DESTROY, 0, 0);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(PartnerTest, CamerasShareTheLowResolutionOptionThroughTheBlock) {
    constexpr Rect kSmall{0, 0, 320, 240};
    const Picture room = RoomPicture(FE_MOUNT_CEILING, kSourceSize);
    const Frame frame(room);
    // At 20 by 15 the loss of sharpness hardly counts, so this tells whether the whole source is
    // shown and not how finely.
    constexpr Size kCoarse{20, 15};
    const auto isSource = [&, source = room.Scaled(kCoarse)](const Picture& shown) {
        return Difference(shown.Scaled(kCoarse), source) < 10;
    };
    // Cameras that can have no partner have the word all the same.
    m_block->lowRes[600] = 2;
    // The entry in the block is set before the camera opens, and the camera must follow it from
    // the start.
    Camera& high = Open({.number = 600, .place = kSmall});
    high.ShowUntil(frame, isSource);
    high.Close();
    m_block->lowRes[1] = 2;
    Camera& fisheye = Open({.number = 1, .place = kSmall});
    fisheye.ShowUntil(frame, isSource);
    // Makes room, since the next camera opens at the same small place.
    fisheye.Move(kRight);

    for (const auto& [number, place] : {std::pair{200, kSmall}, {700, Rect{0, 300, 320, 540}}}) {
        SCOPED_TRACE(number);
        // Here the option comes from the camera's own settings and must turn up in the block as 1.
        // Writing 0 to the block afterwards has to switch it off again.
        Section(SettingsFolder() / "Fisheye.ini", m_names.identifier + "_Cam" + std::to_string(number))
            .Set("ShowSrcflag_LowRes", 1);
        Camera& panomorph = Open({.number = number, .kind = FE_CAM_IMV1, .place = place});
        panomorph.ShowUntil(frame, isSource);
        EXPECT_EQ(m_block->lowRes[number], 1);
        m_block->lowRes[number] = 0;
        panomorph.ShowUntil(frame, [&](const Picture& shown) { return !isSource(shown); });
    }

    // Confirming a choice that is for all cameras passes it on.
    AsUser([&] {
        constexpr int kSettingsItem = 32832, kRateField = 159;
        fisheye.ChooseFromMenu(kSettingsItem);
        Dialog::AwaitWithControl(kRateField).Close(IDOK);
    });
    // The choice is passed on as frames come in, hence the push on each attempt.
    EXPECT_TRUE(WaitUntil([&] { return fisheye.Push(frame), m_block->lowRes[95] == 2; }));
    // Neither 95 nor 96 is open. The choice reaches unopened cameras up to 95, while beyond that
    // it reaches open ones such as 200 and 700.
    EXPECT_EQ(m_block->lowRes[96], 0);
    EXPECT_EQ(m_block->lowRes[200], 2);
    EXPECT_EQ(m_block->lowRes[700], 2);
}

TEST_F(PartnerTest, SavesItsViewsWhenAPresetIsSet) {
    Camera& camera = OpenOverBudget({.place = kLeft});
    ASSERT_NE(PartnerOf(camera), nullptr);
    camera.Show(m_frame);
    // The key must be absent first, or finding it below would prove nothing.
    ASSERT_FALSE(camera.Settings().Text("M1_G_Img_scale_LD"));
    // Sent, not posted, so the settings can be read directly afterwards while the camera is still
    // open.
    SendMessageW(camera.Window(), WM_FE_GTP_SET, 0, 0);
    EXPECT_TRUE(camera.Settings().Text("M1_G_Img_scale_LD"));
}

TEST_F(PartnerTest, FollowsTheUsersCommands) {
    Camera& local = Open({.number = 1, .place = kRight});
    Camera& served = OpenOverBudget({.place = kLeft});
    ASSERT_NE(PartnerOf(served), nullptr);
    ExpectSamePicture(served, local, "quad");
    ExpectSameChange(served, local, "source", [](const Camera& camera) {
        SendMessageW(camera.Window(), WM_COMMAND, kShowSourceCommand, 0);
    });
    ExpectSameChange(served, local, "zoom", [](const Camera& camera) {
        SendMessageW(camera.Window(), WM_COMMAND, kZoomInCommand, 0);
        // The zoom command changes what a click does, so three clicks in the lower left view
        // follow it.
        for (int i = 0; i < 3; ++i) mouse::Click(camera.Window(), {100 + 20 * i, 220});
    });

    // A paused camera gets no frames.
    for (const Camera* camera : {&local, &served}) {
        camera->Command(FE_CMD_PAUSE, 1);
        camera->SetMode(FE_VIEW_360);
    }
    const Picture paused = local.Show(m_frame);
    // Waits on the screen without pushing frames; the changed mode has to reach the partner
    // although the camera is paused.
    WaitForScreen(served.Window(), [&](const Picture& shown) { return Difference(shown, paused) < 0.5; });

    served.Command(FE_CMD_PAUSE, 0);
    SendMessageW(served.Window(), WM_COMMAND, kFastAutoPanCommand, 0);
    // Auto pan runs in the served camera alone, so its picture has to move away from the paused
    // one.
    served.ShowUntil(m_frame, [&](const Picture& shown) { return Difference(shown, paused) > 5; })
        .Save("panned");
}

TEST_F(PartnerTest, TracksWhatMoves) {
    Camera& camera = OpenOverBudget({.mode = FE_VIEW_360});
    camera.Settings().Set("M2_G_Img_scale_RU", 25);
    ASSERT_NE(PartnerOf(camera), nullptr);
    // A green disc whose rim flickers.
    std::vector<Frame> film;
    for (const Color rim : {kBlack, kWhite, Rgb(255, 255, 0)}) {
        film.emplace_back(Picture(kSourceSize, [rim](Point at) {
            // The disc has a radius of 56 and its rim is 16 wide. A point 60 from the centre gives
            // 4 and takes the rim's colour; one at 80 gives 24 and is background.
            const double outside = std::hypot(at.x - 640, at.y - 170) - 56;
            return outside > 16 ? Rgb(128, 128, 128) : outside > 0 ? rim : kGreen;
        }));
    }
    const auto looksAtDisc = [](const Picture& shown) {
        return shown.Crop({400, 4, 560, 308}).Share(kGreen) > 0.02;
    };
    // The disc must be out of this part of the picture at first, so that its arrival later is the
    // work of tracking.
    ASSERT_FALSE(looksAtDisc(camera.Show(film[0])));

    SendMessageW(camera.Window(), WM_COMMAND, kTrackingCommand, 0);
    const Feeder feeder(camera, film, Duration(50));
    WaitForScreen(camera.Window(), looksAtDisc).Save("tracking");
}

TEST_F(PartnerTest, EndsForRgbFramesAndStartsAgainForYuy2) {
    const auto show = [](const Camera& camera, Color color, Form form) {
        camera.ShowUntil(Frame(kSourceSize, color, form),
                         [=](const Picture& shown) { return shown.Share(color) > 0.8; });
    };
    Camera& camera = OpenOverBudget({.place = kLeft});
    const HANDLE first = PartnerOf(camera);
    show(camera, kRed, kYuy2);
    show(camera, kGreen, kRgb24);
    // By the time the green picture is shown, the partner has to be gone; this doesn't wait for
    // it.
    EXPECT_TRUE(HasEnded(first));
    EXPECT_EQ(m_block->partnerId[0], 0u);
    show(camera, kBlue, kYuy2);
    EXPECT_FALSE(HasEnded(PartnerOf(camera)));
}

TEST_F(PartnerTest, ABlockThatIsTooSmallIsLeftAlone) {
    constexpr DWORD kBytes = 128 << 10;
    // The larger block has to go first, because a mapping of the same name would be opened again
    // at its old size.
    CloseBlock();
    CreateBlock(kBytes);
    const auto* const bytes = reinterpret_cast<const BYTE*>(m_block);
    // Taken after CreateBlock has written its own fields, so a difference afterwards comes from
    // opening the camera.
    const std::vector<BYTE> before(bytes, bytes + kBytes);
    OpenOverBudget({.number = 5});
    EXPECT_EQ(std::memcmp(bytes, before.data(), kBytes), 0);
}

// The other process finds this one's block, so its partner's id can be read here.
TEST_F(PartnerTest, EndsWithItsHost) {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    // The first word stands in for the program's name, since the path is passed separately. The
    // filter picks the one disabled test that ends its own process.
    char command[] = "test --gtest_also_run_disabled_tests --gtest_filter=*HostDies";
    STARTUPINFOA startup = {.cb = sizeof startup};
    PROCESS_INFORMATION host = {};
    ASSERT_TRUE(
        CreateProcessA(program, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &host));
    EXPECT_TRUE(WaitUntil([&] { return HasEnded(host.hProcess); }));
    CloseHandle(host.hThread);
    CloseHandle(host.hProcess);

    // This process keeps the mapping open, so the id that the dead host's camera left in it can
    // still be read.
    ASSERT_NE(m_block->partnerId[0], 0u);
    // If the partner is gone already, it can't be opened, and there is nothing left to wait for.
    if (const HANDLE partner = OpenProcess(SYNCHRONIZE, FALSE, m_block->partnerId[0])) {
        m_partners.push_back(partner);
        EXPECT_TRUE(WaitUntil([&] { return HasEnded(partner); }));
    }
}

// Disabled, so that a normal run leaves it out; EndsWithItsHost starts it in a second process.
// Terminating itself skips Close and every destructor, so the partner has to end without being
// told.
TEST_F(PartnerTest, DISABLED_HostDies) {
    OpenOverBudget();
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

TEST_F(PartnerTest, AMissingProgramIsReported) {
    m_pInstallation->Remove("Morvalex_ShareMemory.exe");
    std::wstring text;
    {
        // The box is answered on another thread, as this one is busy in Open while it is up.
        const Worker user([&] { text = AnswerStartFailure(7); });
        OpenOverBudget({.number = 7});
    }
    EXPECT_EQ(text, L"Open Morvalex_ShareMemory.exe Failed");
    EXPECT_EQ(m_block->partnerId[7], 0u);
}

// Open waits for a partner until its windows are in the block. Something that keeps writing there keeps it
// waiting: meanwhile the host's window thread answers what other threads send it, and it stops waiting as
// soon as the partner has ended.
TEST_F(PartnerTest, AWaitForThePartnerFreezesNoWindow) {
    constexpr int kCamera = 7;
    constexpr UINT kAnswerMs = 20'000;
    // Declared before the scribbler that reads it, so that it outlives that thread. Setting it
    // after Open ends the scribbling.
    std::atomic<bool> opened = false;
    const Worker scribbler([&] {
        for (bool odd = false; !opened; odd = !odd) {
            const UINT window = odd ? HandleToULong(m_window.Handle()) : 0;
            m_block->viewerWindow[kCamera] = window;
            m_block->programWindow[kCamera] = window;
        }
    });
    std::wstring text;
    {
        const Worker other([&] {
            HANDLE partner = nullptr;
            // Open has not returned yet, so the partner is found through the list of processes and
            // not through the block.
            EXPECT_TRUE(WaitUntil([&] { return (partner = StartedPartner()) != nullptr; }));
            for (int i = 0; i < 3; ++i) {
                DWORD_PTR result = 0;
                // An answer comes only if the window's thread handles sent messages during its
                // wait. Three in a row show that this was no single lucky moment.
                EXPECT_TRUE(
                    SendMessageTimeoutW(m_window.Handle(), WM_NULL, 0, 0, SMTO_NORMAL, kAnswerMs, &result));
            }
            TerminateProcess(partner, 1);
            text = AnswerStartFailure(kCamera);
        });
        OpenOverBudget({.number = kCamera});
        opened = true;
    }
    EXPECT_EQ(text, L"Open Morvalex_ShareMemory.exe Failed");
}

// Two host threads open cameras that do not fit at the same moment, and the first partner hangs before it
// shows its viewer. That start gives up and ends its partner, and the other, which waits for it no longer
// than it may take, then has a partner of its own.
TEST_F(PartnerTest, TwoStartsAtOnceEndWhenTheFirstGivesUp) {
    constexpr int kCameras[] = {3, 4};
    // Partners that are already running would otherwise be mistaken for the first of the two.
    const std::vector<DWORD> earlier = StartedPartners();
    HANDLE firstPartner = nullptr;
    int first = -1;
    std::wstring text;
    std::array<bool, 2> served = {};
    {
        const Worker user([&] {
            EXPECT_TRUE(WaitUntil([&] { return (firstPartner = StartedPartner(earlier)) != nullptr; }));
            // The block names the camera of the first start until that start is over.
            first = m_block->startingCamera;
            Freeze(GetProcessId(firstPartner));
            ASSERT_EQ(m_block->viewerWindow[first], 0u) << "The partner showed its viewer before it froze";
            // The start gives up after a wait of its own, so the box gets twice the usual
            // patience.
            text = AnswerStartFailure(first, 2 * kPatience);
        });
        // Held here for both threads, since the end of one Open must not give the space back while
        // the other is still being judged.
        const OverBudget reservation;
        const auto open = [&](int i) {
            // `i` is captured by value because it is gone once `open` returns; the rest lives in
            // the test.
            return [&, i] {
                EXPECT_NE(m_fisheye->Open(kCameras[i], m_window.Handle(), FE_CAM_FISHEYE), nullptr);
                served[i] = m_block->partnerId[kCameras[i]] != 0;
            };
        };
        const Worker one(open(0)), other(open(1));
        if (!WaitUntil([&] { return one.IsDone() && other.IsDone(); }, 3 * kPatience)) {
            ADD_FAILURE() << "An Open hangs";
            // Ending the frozen partner gives a hanging Open the chance to return, so that the
            // workers can finish.
            if (firstPartner) TerminateProcess(firstPartner, 1);
        }
    }
    EXPECT_EQ(text, L"Open Morvalex_ShareMemory.exe Failed");
    EXPECT_TRUE(firstPartner && HasEnded(firstPartner));
    // If the start of camera 3 hangs, 3 must be without a partner and 4 must have one, and the
    // other way round.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(served[i], kCameras[i] != first) << kCameras[i];
    for (const int n : kCameras) m_fisheye->Close(n);
}

// A partner that dies as soon as it has been handed a frame, again and again. The camera waits longer and
// longer before it starts the next, and meanwhile the other cameras' frames, here on the host's window
// thread, go on.
TEST_F(PartnerTest, APartnerThatKeepsDyingIsStartedLessAndLessOften) {
    constexpr int kDeaths = 5;
    // Opened without the reservation, so it renders in the host and its frames don't depend on a
    // partner.
    Camera& other = Open({.number = 1, .place = kRight});
    Camera& dying = OpenOverBudget({.place = kLeft});
    std::atomic<int> otherFrames = 0;
    std::vector<int> framesAtDeath;
    {
        const Feeder feeder(dying, {m_frame}, Duration(20));
        const Worker killer([&] {
            UINT last = 0;
            while (framesAtDeath.size() < kDeaths) {
                UINT id = 0;
                const bool started = WaitUntil(
                    [&] {
                        id = m_block->partnerId[0];
                        // A new id alone is not enough: the partner counts as started once its
                        // input buffer is in the block, where frames can be written.
                        return id != 0 && id != last && m_block->inputBuffer[0] != 0;
                    },
                    2 * kPatience);
                if (!started) return ADD_FAILURE() << "No partner after " << framesAtDeath.size();
                last = id;
                const HANDLE partner = m_partners.emplace_back(OpenProcess(PROCESS_ALL_ACCESS, FALSE, id));
                TerminateProcess(partner, 1);
                // The other camera's frame count serves as the clock.
                framesAtDeath.push_back(otherFrames);
            }
        });
        while (!killer.IsDone()) {
            // If the wait for a new partner held up this call, the count would stand still and the
            // gaps between deaths would look short.
            other.Push(m_frame);
            ++otherFrames;
            PumpFor(Duration(40));
        }
    }
    ASSERT_EQ(framesAtDeath.size(), kDeaths);
    const int firstWait = framesAtDeath[1] - framesAtDeath[0];
    // The gap before the fifth death, against the one before the second. It must span at least 20
    // frames of the other camera, pushed about 40 apart.
    const int lastWait = framesAtDeath[kDeaths - 1] - framesAtDeath[kDeaths - 2];
    EXPECT_GE(lastWait, 20);
    EXPECT_GT(lastWait, firstWait);
    other.ShowUntil(Frame(kSourceSize, kGreen),
                    [](const Picture& shown) { return shown.Share(kGreen) > 0.8; });
}

}  // namespace
}  // namespace harness
