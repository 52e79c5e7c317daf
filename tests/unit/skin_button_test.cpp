#include "support/skin_button.h"

#include <array>

#include <gtest/gtest.h>

#include "dll/harness/usage.h"
#include "dll/harness/wait.h"
#include "resources/resource_ids.h"
#include "ui/dialog.h"

namespace orbilens {
namespace {

using harness::PumpMessages;
using harness::WaitUntil;

constexpr POINT kOnButton{10, 10}, kBelowButton{10, 60};

class SkinButton : public testing::Test, protected ui::Dialog {
protected:
    SkinButton() : Dialog(IDD_ERROR_MSG) {
        Create(nullptr);
        while (const HWND control = GetWindow(Handle(), GW_CHILD)) DestroyWindow(control);
        CentreOn(nullptr);
        ShowWindow(Handle(), SW_SHOW);
    }

    CSkinButton& Add(DWORD style) {
        const int left = 30 * m_nButtons;
        CSkinButton& button = m_buttons.at(m_nButtons++);
        button.Subclass(CreateWindowW(L"BUTTON", L"", WS_CHILD | WS_VISIBLE | style, left, 0, 5, 5, Handle(),
                                      reinterpret_cast<HMENU>(100), nullptr, nullptr));
        button.SetSkin(IDB_DRAG_BOX, IDB_DRAG_BOX_ON, IDB_DRAG_BOX_MASK);
        PumpMessages();
        return button;
    }

    bool OnCommand(int, int code) override {
        m_nClicks += code == BN_CLICKED;
        return true;
    }

    static void Mouse(const CSkinButton& button, UINT message, POINT point) {
        const LPARAM position = MAKELPARAM(point.x, point.y);
        ClientToScreen(button.Handle(), &point);
        SetCursorPos(point.x, point.y);
        SendMessageW(button.Handle(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, position);
        UpdateWindow(button.Handle());
    }

    static bool Checked(const CSkinButton& button) {
        return SendMessageW(button.Handle(), BM_GETCHECK, 0, 0);
    }

    // Whether all of the button's shape is drawn with that bitmap.
    static bool Shows(const CSkinButton& button, int bitmapId) {
        const UniqueBitmap bitmap(LoadBitmapW(ui::ThisModule(), MAKEINTRESOURCEW(bitmapId)));
        const UniqueMemoryDC expected(CreateCompatibleDC(nullptr));
        const Selection selection(expected.get(), bitmap.get());
        const UniqueRegion shape(CreateRectRgn(0, 0, 0, 0));
        GetWindowRgn(button.Handle(), shape.get());
        const ClientDC shown(button.Handle());
        const SIZE size = button.ClientSize();
        int compared = 0;
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                if (!PtInRegion(shape.get(), x, y)) continue;
                if (GetPixel(shown, x, y) != GetPixel(expected.get(), x, y)) return false;
                ++compared;
            }
        }
        return compared > 0;
    }

    std::array<CSkinButton, 5> m_buttons;
    int m_nButtons = 0;
    int m_nClicks = 0;
};

TEST(SkinRegion, IsExactlyThePixelsThatAreNotWhite) {
    for (const std::string picture : {".#.#"
                                      "..##"
                                      "#...",
                                      "............", "############"}) {
        std::vector<uint32_t> pixels;
        for (const char pixel : picture) pixels.push_back(pixel == '#' ? 0xFFFFFE : 0xFFFFFF);
        const UniqueBitmap mask(CreateBitmap(4, 3, 1, 32, pixels.data()));
        const UniqueRegion region = CreateRgnFromBitmap(mask.get());
        ASSERT_TRUE(region);
        std::string found;
        for (int i = 0; i < 12; ++i) found += PtInRegion(region.get(), i % 4, i / 4) ? '#' : '.';
        EXPECT_EQ(found, picture);
    }
    EXPECT_FALSE(CreateRgnFromBitmap(nullptr));
}

TEST_F(SkinButton, APushButtonIsDownWhileHeldAndNeverChecked) {
    CSkinButton& button = Add(BS_PUSHBUTTON | BS_BITMAP);
    EXPECT_EQ(button.ClientSize().cx, 22);
    EXPECT_EQ(button.ClientSize().cy, 22);
    SendMessageW(button.Handle(), BM_SETCHECK, 1, 0);
    EXPECT_FALSE(Checked(button));

    for (const UINT press : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
        Mouse(button, press, kOnButton);
        EXPECT_TRUE(Shows(button, IDB_DRAG_BOX_ON));
        Mouse(button, WM_LBUTTONUP, kOnButton);
        EXPECT_TRUE(Shows(button, IDB_DRAG_BOX));
    }
    EXPECT_EQ(m_nClicks, 2);

    button.SetSkin(IDB_DRAG_BOX_ON, IDB_DRAG_BOX_ON, IDB_DRAG_BOX_MASK);
    EXPECT_TRUE(WaitUntil([&] { return Shows(button, IDB_DRAG_BOX_ON); }));
}

TEST_F(SkinButton, ACheckBoxTogglesUnlessReleasedElsewhere) {
    const CSkinButton& box = Add(BS_AUTOCHECKBOX);
    Mouse(box, WM_LBUTTONDOWN, kOnButton);
    Mouse(box, WM_MOUSEMOVE, kBelowButton);
    EXPECT_TRUE(Shows(box, IDB_DRAG_BOX));
    Mouse(box, WM_LBUTTONUP, kBelowButton);
    EXPECT_FALSE(Checked(box) || m_nClicks);

    Mouse(box, WM_LBUTTONDOWN, kOnButton);
    Mouse(box, WM_LBUTTONUP, kOnButton);
    EXPECT_TRUE(Checked(box) && Shows(box, IDB_DRAG_BOX_ON));

    SendMessageW(box.Handle(), WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(box.Handle(), WM_KEYUP, VK_SPACE, 0);
    EXPECT_FALSE(Checked(box));
}

TEST_F(SkinButton, ARadioButtonUnchecksItsOwnGroupOnly) {
    for (const DWORD group : {WS_GROUP, 0l, 0l, WS_GROUP, 0l}) Add(BS_AUTORADIOBUTTON | group);
    const auto check = [&](int index) {
        SendMessageW(m_buttons[index].Handle(), BM_SETCHECK, 1, 0);
        PumpMessages();
        std::string state;
        for (const CSkinButton& button : m_buttons) state += Checked(button) ? 'x' : '-';
        return state;
    };
    EXPECT_EQ(check(0), "x----");
    EXPECT_EQ(check(4), "x---x");
    EXPECT_EQ(check(2), "--x-x");
    ui::SetVisible(m_buttons[1].Handle(), false);
    EXPECT_EQ(check(1), "-x--x");
    EXPECT_EQ(check(0), "x---x") << "a hidden button loses its check too";
}

TEST_F(SkinButton, ChangingTheSkinLeaksNoGdiObject) {
    CSkinButton& button = Add(BS_PUSHBUTTON);
    EXPECT_TRUE(
        harness::LeaksNothing(200, [&] { button.SetSkin(IDB_ZOOM_IN, IDB_ZOOM_IN_ON, IDB_ZOOM_MASK); }));
}

}  // namespace
}  // namespace orbilens
