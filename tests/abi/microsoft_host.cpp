// A host for the Microsoft ABI, with no C run-time and no Windows headers. It calls all thirteen operations
// and has all four callbacks made. It is optimised without frame pointers, so a disagreement about who
// pops the arguments derails it. Its exit code is the line of the first check that failed.
#include <orbilens/orbilens.h>

struct tagRECT {
    long left, top, right, bottom;
};

extern "C" {
// Written out for 32-bit Windows, where WPARAM, LPARAM and timer ids fit UINT and long. With
// __stdcall the callee pops the arguments, so a wrong parameter list here would upset the stack as
// well.
void* __stdcall LoadLibraryA(const char*);
void* __stdcall GetProcAddress(void*, const char*);
void __stdcall ExitProcess(UINT);
HWND __stdcall CreateWindowExA(UINT, const char*, const char*, UINT, int, int, int, int, HWND, HMENU, void*,
                               void*);
BOOL __stdcall GetClientRect(HWND, RECT*);
BOOL __stdcall IsWindow(HWND);
BOOL __stdcall IsWindowVisible(HWND);
HWND __stdcall FindWindowA(const char*, const char*);
long __stdcall SendMessageA(HWND, UINT, UINT, long);
BOOL __stdcall PostMessageA(HWND, UINT, UINT, long);
UINT __stdcall SetTimer(HWND, UINT, UINT, void(__stdcall*)(HWND, UINT, UINT, UINT));
HMENU __stdcall CreatePopupMenu();
BOOL __stdcall AppendMenuA(HMENU, UINT, UINT, const char*);
}

// ExitProcess does not return, so the first failure ends the run. Line numbers start at 1, which
// leaves 0 to mean success.
#define CHECK(condition) ((condition) ? void() : ExitProcess(__LINE__))

namespace {

constexpr UINT kVisiblePopup = 0x90000000;
constexpr UINT kCharMessage = 0x102;
constexpr UINT kCommandMessage = 0x111;
constexpr UINT kRightButtonMessage = 0x204;
constexpr UINT kCancelCommand = 2;
constexpr UINT kSingleViewCommand = 32826;
constexpr UINT kHostItem = 77;

constexpr int kFisheye = 5;
constexpr int kWideAngle = 6;
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr BYTE kGrey = 128;

// Two bytes a pixel make about 2.4 MB each, more than the default 1 MB stack holds, so the frames
// are static.
BYTE g_frame[kWidth * kHeight * 2];
BYTE g_dewarped[kWidth * kHeight * 2];
HWND g_window;
IFishEye* g_fisheye;
// Set to 0 before a call that opens a dialog; a count above 0 afterwards proves that the dialog
// was on screen.
int g_dialogTicks;

struct CallBack : CFishEyeCallBack {
    void OnMenuCommand(int nCam, UINT nCmdId) override { chosenItem = nCam == kFisheye ? nCmdId : 0; }
    HMENU GetHostMenu(int nCam, int nReserved, HWND* pHostWnd) override {
        CHECK(nCam == kFisheye && nReserved == 0);
        *pHostWnd = g_window;
        const HMENU menu = CreatePopupMenu();
        // The & makes x the item's mnemonic, which is the key that AnswerMenuOrDialog presses.
        AppendMenuA(menu, 0, kHostItem, "&x");
        return menu;
    }
    void OnFishEyeEvent(int, int nCode, int, void* pData) override {
        if (nCode == FE_EVT_WINDOW_SIZE) wantedWidth = static_cast<FEWindowSize*>(pData)->nWidth;
    }
    void OnViewModeChanged(int nCam, int nMode) override { mode = nCam == kFisheye ? nMode : 0; }

    UINT chosenItem = 0;
    int wantedWidth = 0;
    int mode = 0;
};

// Plays the user, inside the library's modal loops.
void __stdcall AnswerMenuOrDialog(HWND, UINT, UINT, UINT) {
    // #32768 is the system's window class for menus and #32770 the one for dialogs. When none is
    // open FindWindowA gives null, for which IsWindowVisible is false.
    if (const HWND menu = FindWindowA("#32768", nullptr); IsWindowVisible(menu)) {
        PostMessageA(menu, kCharMessage, 'x', 0);
    } else if (const HWND dialog = FindWindowA("#32770", nullptr); IsWindowVisible(dialog)) {
        ++g_dialogTicks;
        CHECK(g_fisheye->PushSettingFrame(kFisheye, g_frame, kWidth, kHeight, FE_FMT_YUV, 0, 1) == kFisheye);
        PostMessageA(dialog, kCommandMessage, kCancelCommand, 0);
    }
}

void UseFisheyeCamera(IFishEye& fisheye, const CallBack& callBack) {
    const HWND viewer = fisheye.Open(kFisheye, g_window, FE_CAM_FISHEYE);
    CHECK(viewer && viewer != g_window);
    RECT place{10, 10, 410, 310};
    CHECK(fisheye.MoveCameraWindow(kFisheye, &place) == kFisheye);
    CHECK(GetClientRect(viewer, &place) && place.right == 400);
    CHECK(fisheye.SetISDDR(kFisheye, 1) == kFisheye);
    CHECK(fisheye.EnableImageAlignment(kFisheye, 1) == kFisheye);

    CHECK(fisheye.VideoInput(kFisheye, g_frame, kWidth, kHeight, FE_FMT_YUV, 0) == kFisheye);
    CHECK(callBack.wantedWidth == 800);
    FESnapShot shot{};
    CHECK(fisheye.GetSnapShot(kFisheye, &shot) == kFisheye);
    CHECK(shot.pRGB24 && shot.nWidth == 400 && shot.nHeight == 300);
    // Column 100 of row 75 is the middle of the top left quarter. Luma 128 with neutral chroma
    // becomes (128 - 16) x 255 / 219 = 130, inside the ten levels allowed, while an unpainted
    // black pixel fails.
    const BYTE seen = shot.pRGB24[(75 * 400 + 100) * 3];
    CHECK(seen > kGrey - 10 && seen < kGrey + 10);

    // This returns after the menu has closed: the timer's procedure runs in the menu's own message
    // loop and types the x.
    SendMessageA(viewer, kRightButtonMessage, 0, 0);
    CHECK(callBack.chosenItem == kHostItem);
    HMENU menu = CreatePopupMenu();
    CHECK(fisheye.SetInfo(kFisheye, FE_CMD_SET_HOST_MENU, kWidth * kHeight, &menu) == kFisheye);
    SendMessageA(viewer, kCommandMessage, kSingleViewCommand, 0);
    CHECK(callBack.mode == FE_VIEW_SINGLE);

    g_dialogTicks = 0;
    CHECK(fisheye.ShowSettingDialog(kFisheye, 1) == kFisheye && g_dialogTicks > 0);
    CHECK(fisheye.Close(kFisheye) == kFisheye && !IsWindow(viewer));
}

void UseWideAngleCamera(IFishEye& fisheye) {
    CHECK(fisheye.Open(kWideAngle, g_window, FE_CAM_WIDE_ANGLE) == g_window);
    g_dialogTicks = 0;
    CHECK(fisheye.SetWideAngleFov(kWideAngle, g_frame, kWidth, kHeight, FE_FMT_YUV, 0) == kWideAngle);
    CHECK(g_dialogTicks > 0);
    CHECK(fisheye.WideAngleInput(kWideAngle, g_frame, g_dewarped, kWidth, kHeight, FE_FMT_YUV, 0) ==
          kWideAngle);
    // g_dewarped starts as zeros, so a call that wrote nothing fails here. The even byte offset
    // picks luma.
    const BYTE seen = g_dewarped[(kHeight / 2 * kWidth + kWidth / 2) * 2];
    CHECK(seen > kGrey - 10 && seen < kGrey + 10);
    CHECK(fisheye.Close(kWideAngle) == kWideAngle);
}

}  // namespace

// Runs in place of a C run-time's entry point, so it has nothing to return to and must end in
// ExitProcess.
extern "C" void Start() {
    // volatile keeps the compiler from turning the loop into a call of memset, which no run-time
    // is there to supply.
    for (volatile BYTE& byte : g_frame) byte = kGrey;
    void* const library = LoadLibraryA("Orbilens.dll");
    const auto create =
        reinterpret_cast<decltype(&IFishEye_Create)>(GetProcAddress(library, "IFishEye_Create"));
    const auto release =
        reinterpret_cast<decltype(&IFishEye_Release)>(GetProcAddress(library, "IFishEye_Release"));
    CHECK(create && release);
    g_window =
        CreateWindowExA(0, "STATIC", "", kVisiblePopup, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    // A timer without a window is served by whichever message loop the thread runs, the library's
    // modal ones included.
    SetTimer(nullptr, 0, 200, &AnswerMenuOrDialog);

    CallBack callBack;
    static FEHostNames names{"OtherCompiler", ""};
    g_fisheye = create();
    CHECK(g_fisheye && g_fisheye->SetCallBack(&callBack) == 1);
    CHECK(g_fisheye->SetInfo(0, FE_CMD_SET_APNAME_GUID, 0, &names) == 0);
    UseFisheyeCamera(*g_fisheye, callBack);
    UseWideAngleCamera(*g_fisheye);
    CHECK(release(g_fisheye) == 1);
    ExitProcess(0);
}
