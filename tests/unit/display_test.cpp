// ZanDDrawV2.dll, through its exports and through the library's owners of its objects.
#include <windows.h>

#include <array>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "display/zan_ddraw.h"
#include "render/pixel_tools.h"
#include "render/present/ddraw_manager.h"
#include "support/handles.h"

namespace orbilens {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr COLORREF kBackground = RGB(0, 0, 0);
using Quarters = std::array<COLORREF, 4>;  // in reading order
constexpr Quarters kQuarters = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
constexpr Quarters kMirrored = {kQuarters[1], kQuarters[0], kQuarters[3], kQuarters[2]};

// Builds a picture with one colour per quarter, so that a flip, a shift or a wrong size shows at
// its corners. With an odd width such as 1277, the left half gets 638 columns and the right 639.
RgbImage FourColours(Size size) {
    RgbImage image;
    EXPECT_TRUE(image.Resize(size));
    uint8_t* byte = image.View().pixels;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const COLORREF colour = kQuarters[2 * (y >= size.height / 2) + (x >= size.width / 2)];
            // The bytes go in as blue, green, red, and the pointer runs on from row to row, which
            // requires rows without padding.
            for (const int level : {GetBValue(colour), GetGValue(colour), GetRValue(colour)}) *byte++ = level;
        }
    }
    return image;
}

// A window in the screen's upper left corner, so that its coordinates are the screen's. It paints nothing of
// its own: the system may ask for a paint some time after the window first shows, and a control's background
// would then cover what was drawn.
class Canvas {
public:
    explicit Canvas(DWORD exStyle = 0)
        : m_window(CreateWindowExW(exStyle | WS_EX_TOPMOST, ClassName(), L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                   800, 600, nullptr, nullptr, nullptr, nullptr)) {
        // Settles the first paint before the window is blackened, so that drawing starts from a
        // known background.
        UpdateWindow(*this);
        Clear();
    }

    operator HWND() const { return m_window.get(); }

    void Clear() const { PatBlt(ClientDC(*this), 0, 0, 800, 600, BLACKNESS); }

    // Waits until the screen shows these colours in the very corners of `area`, and nothing around them.
    static bool Shows(const Rect& area, const Quarters& colours) {
        // The screen may lag behind a draw, so it is sampled again and again for up to ten
        // seconds.
        for (const ULONGLONG end = GetTickCount64() + 10'000; GetTickCount64() < end;) {
            for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            const HDC screen = GetDC(nullptr);
            bool shown = true;
            for (int corner = 0; corner < 4; ++corner) {
                // Bit 0 of the index selects the right side and bit 1 the bottom, which matches
                // reading order: corner 2 is lower left.
                const bool right = corner % 2, bottom = corner / 2;
                const int x = right ? area.right - 1 : area.left;
                const int y = bottom ? area.bottom - 1 : area.top;
                // The neighbours just outside the corner must be black as well. For {10, 10, 110,
                // 60}, corner 3 reads (109, 59), (110, 59) and (109, 60). At the desktop's edge
                // this cannot pass, as GetPixel gives CLR_INVALID beyond it.
                shown = shown && GetPixel(screen, x, y) == colours[corner] &&
                        GetPixel(screen, right ? x + 1 : x - 1, y) == kBackground &&
                        GetPixel(screen, x, bottom ? y + 1 : y - 1) == kBackground;
            }
            ReleaseDC(nullptr, screen);
            if (shown) return true;
        }
        return false;
    }

private:
    static const wchar_t* ClassName() {
        // Registered on first use and kept for the process, as a second registration of the same
        // name would fail.
        static const ATOM atom = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = &DefWindowProcW;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"OrbilensCanvas";
            return RegisterClassW(&windowClass);
        }();
        return MAKEINTATOM(atom);
    }

    // DestroyWindow works only on the thread that created the window, so a Canvas has to die where
    // it was made.
    Unique<HWND, &DestroyWindow> m_window;
};

TEST(DisplayLibrary, ExportsAreUndecoratedAndInsistOnTheirIds) {
    const std::pair<std::string, int> kinds[] = {
        {"ZanDDraw", 0x83006}, {"ZRColor", 0x83001}, {"ZRScale", 0x83003}};
    for (const auto& [kind, id] : kinds) {
        void* (*create)(int);
        bool (*release)(void*, int);
        ASSERT_TRUE(Resolve(GetModuleHandleW(L"ZanDDrawV2.dll"), (kind + "_Create").c_str(), create));
        ASSERT_TRUE(Resolve(GetModuleHandleW(L"ZanDDrawV2.dll"), (kind + "_Release").c_str(), release));
        EXPECT_EQ(create(id + 1), nullptr) << kind;
        void* object = create(id);
        // The refused releases must leave the object alive, because the last one, with the right
        // id, still has to succeed on it.
        EXPECT_FALSE(release(object, id + 1)) << kind;
        EXPECT_FALSE(release(nullptr, id)) << kind;
        EXPECT_TRUE(release(object, id)) << kind;
    }
}

TEST(DisplayLibrary, TheDisplayStaysInsideItsSurface) {
    const Canvas window;
    const RgbImage pixels = FourColours({40, 20});
    const ZanImage image{pixels.View().pixels, 40, 20};
    const RECT half{0, 0, 20, 10};
    ZanDDraw* display = ZanDDraw_Create(kZanDDrawId);
    const auto put = [&](int step, RECT to) {
        return display->PutImage(window, &image, step, 26, &to, 1) >= 0;
    };
    const auto blit = [&](RECT from, RECT to) { return display->Blit(window, &from, &to, 1) >= 0; };

    EXPECT_LT(display->Open(), 0);
    ASSERT_TRUE(display->Init(window) && display->Open() >= 0);
    EXPECT_FALSE(put(1, half)) << "no surface yet";
    ASSERT_GE(display->CreateSurface(6, 30, 15, 0), 0);

    // This rectangle ends exactly at the surface's 30 x 15 limit. Step 1 halves the 40 x 20
    // picture to fit it, and the blit then enlarges it five times to 100 x 50.
    EXPECT_TRUE(put(1, {10, 5, 30, 15}));
    EXPECT_TRUE(blit({10, 5, 30, 15}, {10, 10, 110, 60}));
    EXPECT_TRUE(Canvas::Shows({10, 10, 110, 60}, kQuarters));

    // Each rectangle keeps the size 20 x 10 but crosses one edge by a single pixel: right, bottom,
    // left, top.
    for (const RECT outside : {RECT{11, 5, 31, 15}, {10, 6, 30, 16}, {-1, 0, 19, 10}, {0, -1, 20, 9}}) {
        EXPECT_FALSE(put(1, outside) || blit(outside, half));
    }
    // -1 and 8 lie outside the steps 0 to 7 found in the manager's table below; 0 and 2 do not
    // match a half-size rectangle.
    for (const int wrongStep : {-1, 0, 2, 8}) EXPECT_FALSE(put(wrongStep, half)) << wrongStep;
    // The width LONG_MAX - LONG_MIN does not fit in a LONG, so it has to be refused rather than
    // wrap to -1.
    EXPECT_FALSE(blit(half, {LONG_MIN, 0, LONG_MAX, 10}));
    EXPECT_TRUE(ZanDDraw_Release(display, kZanDDrawId));
}

TEST(PixelTools, ConvertAndScaleButLeaveUnfitViewsAlone) {
    const ColorConverter converter;
    const Scaler scaler;
    const Bytes red = {0, 0, 255, 0, 0, 255};
    Bytes yuy2(4), wideYuy2(8), wide(12), narrow(3);

    // Each of these six calls has an unfit view: mismatched dimensions, a null pointer, a zero
    // width or negative sizes. The buffers start as zeros and must stay so.
    converter.RGB24ToYUY2({red.data(), 2, 1}, {yuy2.data(), 1, 2});
    converter.RGB24ToYUY2({nullptr, 2, 1}, {yuy2.data(), 2, 1});
    converter.YUY2ToRGB24({red.data(), 2, 1}, {wide.data(), 4, 1});
    converter.YUY2ToRGB24({red.data(), 2, 1}, {nullptr, 2, 1});
    scaler.Scale(ConstRgbView{red.data(), 0, 1}, RgbView{wide.data(), 4, 1});
    scaler.Scale(ConstRgbView{red.data(), 2, 1}, RgbView{wide.data(), -4, -1});
    EXPECT_EQ(yuy2, Bytes(4));
    EXPECT_EQ(wide, Bytes(12));

    // Pure red becomes Y 82, U 90, V 240. Two neighbouring pixels share one U and one V, so four
    // bytes hold a pair, and widening to four pixels repeats them.
    converter.RGB24ToYUY2({red.data(), 2, 1}, {yuy2.data(), 2, 1});
    scaler.Scale(Yuy2View{yuy2.data(), 2, 1}, Yuy2View{wideYuy2.data(), 4, 1});
    EXPECT_EQ(wideYuy2, (Bytes{82, 90, 82, 240, 82, 90, 82, 240}));
    converter.YUY2ToRGB24({wideYuy2.data(), 4, 1}, {wide.data(), 4, 1});
    scaler.Scale(RgbView{wide.data(), 4, 1}, RgbView{narrow.data(), 1, 1});
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(narrow[channel], red[channel], 1);
}

TEST(DDrawManager, ChoosesTheStepAtEveryBoundary) {
    // An axis is reduced as long as the result still covers the destination: 1280 / 2 = 640 covers
    // 640 but not 641. For 80 x 10 and for a negative width the choice is step 0 at full size.
    const std::pair<Size, DownScale> cases[] = {
        {{641, 481}, {0, {1280, 960}}},  {{641, 480}, {5, {1280, 480}}}, {{640, 481}, {3, {640, 960}}},
        {{321, 480}, {1, {640, 480}}},   {{320, 241}, {4, {320, 480}}},  {{161, 240}, {2, {320, 240}}},
        {{160, 121}, {7, {160, 240}}},   {{81, 120}, {6, {160, 120}}},   {{80, 10}, {0, {1280, 960}}},
        {{-300, 200}, {0, {1280, 960}}},
    };
    for (const auto& [destination, expected] : cases) {
        EXPECT_EQ(ChooseDownScale({1280, 960}, destination), expected)
            << destination.width << " x " << destination.height;
    }
}

// The window's thread handles no message meanwhile. No divisor fits the odd sizes, and the surface first
// grows and then is larger than the image.
TEST(DDrawManager, DrawsUprightWithEveryStepFromAnotherThread) {
    const Canvas window;
    CZanDDrawManager2 manager;
    for (const Size size : {Size{64, 48}, Size{1284, 963}, Size{1277, 957}}) {
        const RgbImage image = FourColours(size);
        // By the boundaries tested above, the two big pictures need steps 0, 5, 3, 1, 4, 2, 7, 6
        // and then 0 again.
        for (const Size shown : {Size{701, 501},
                                 {702, 400},
                                 {503, 500},
                                 {500, 400},
                                 {300, 300},
                                 {300, 200},
                                 {150, 150},
                                 {150, 100},
                                 {33, 20}}) {
            const Rect destination = Rect::At({13, 7}, shown);
            // Without this, a larger picture from an earlier pass could remain where Shows looks
            // for black.
            window.Clear();
            std::thread([&] { EXPECT_TRUE(manager.Draw(window, {image.View()}, destination)); }).join();
            ASSERT_TRUE(Canvas::Shows(destination, kQuarters))
                << size.width << " wide into " << shown.width << " x " << shown.height;
        }
    }
}

TEST(DDrawManager, TheRectangleAloneDecidesOnMirroring) {
    const RgbImage image = FourColours({64, 48});
    for (const DWORD exStyle : {0L, WS_EX_LAYOUTRTL}) {
        const Canvas window(exStyle);
        CZanDDrawManager2 manager;
        EXPECT_TRUE(manager.Draw(window, {image.View()}, {10, 10, 311, 100}));
        // With left greater than right, the picture is turned left to right within the same
        // columns. A right-to-left window, which counts x from its right edge, must neither move
        // nor turn it.
        EXPECT_TRUE(manager.Draw(window, {image.View()}, {311, 200, 10, 300}));
        EXPECT_TRUE(Canvas::Shows({10, 10, 311, 100}, kQuarters)) << exStyle;
        EXPECT_TRUE(Canvas::Shows({10, 200, 311, 300}, kMirrored)) << exStyle;
    }
}

TEST(DDrawManager, ReportsWhatItCannotDrawAndRecovers) {
    const RgbImage image = FourColours({64, 48});
    const Rect area{10, 10, 100, 100};
    // The temporary dies at the end of this statement, so the handle names a destroyed window.
    const HWND gone = Canvas();
    const Canvas window;
    CZanDDrawManager2 manager;
    EXPECT_FALSE(manager.Draw(gone, {image.View()}, area));
    EXPECT_FALSE(manager.EnsureSurface(window, {0, 48}));
    EXPECT_FALSE(manager.EnsureSurface(window, {100'000, 100'000}));

    // With a surface in place, the failures that follow come from the window, the picture or the
    // rectangle.
    EXPECT_TRUE(manager.EnsureSurface(window, {64, 48}));
    EXPECT_FALSE(manager.Draw(gone, {image.View()}, area));
    EXPECT_FALSE(manager.Draw(nullptr, {image.View()}, area));
    EXPECT_FALSE(manager.Draw(window, {}, area));
    EXPECT_FALSE(manager.Draw(window, {image.View()}, {10, 10, 10, 100}));

    EXPECT_TRUE(manager.Draw(window, {image.View()}, area));
    EXPECT_TRUE(Canvas::Shows(area, kQuarters));
}

TEST(DDrawManager, GivesItsMemoryBack) {
    // Adds up the committed regions of the address space; VirtualQuery returns 0 past its top,
    // which ends the loop.
    const auto committed = [] {
        size_t bytes = 0;
        MEMORY_BASIC_INFORMATION region;
        for (uintptr_t at = 0; VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region);) {
            if (region.State == MEM_COMMIT) bytes += region.RegionSize;
            at += region.RegionSize;
        }
        return bytes;
    };
    const Canvas window;
    const RgbImage image = FourColours({1280, 960});
    const auto draw = [&] {
        EXPECT_TRUE(CZanDDrawManager2().Draw(window, {image.View()}, {0, 0, 800, 600}));
    };
    // The first draw pays for whatever is allocated once per process, so it comes before the
    // measurement.
    draw();
    const size_t before = committed();
    for (int i = 0; i < 30; ++i) draw();
    // One picture is 1280 * 960 * 3 = 3,686,400 bytes. Thirty draws that each kept one would far
    // exceed the allowance of two.
    EXPECT_LT(committed(), before + 2 * image.View().Bytes());
}

}  // namespace
}  // namespace orbilens
