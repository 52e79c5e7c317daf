#include <windows.h>

#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "support/handles.h"
#include "ui/dialog.h"

namespace orbilens {
namespace {

HANDLE Load(int id, UINT type, int size = 0) {
    return LoadImageW(ui::ThisModule(), MAKEINTRESOURCEW(id), type, size, size,
                      type == IMAGE_BITMAP ? LR_CREATEDIBSECTION : 0);
}

struct Control {
    int id;
    RECT rect;  // In the dialog's client area.
    bool isGroupBox;
};

std::vector<Control> VisibleControls(HWND dialog) {
    std::vector<Control> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (!(style & WS_VISIBLE)) continue;
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        wchar_t kind[32]{};
        GetClassNameW(child, kind, std::size(kind));
        const bool isGroupBox = lstrcmpiW(kind, L"Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX;
        controls.push_back({GetDlgCtrlID(child), rect, isGroupBox});
    }
    return controls;
}

bool Contains(const RECT& outer, const RECT& inner) {
    RECT both{};
    UnionRect(&both, &outer, &inner);
    return EqualRect(&both, &outer);
}

bool Collide(const Control& a, const Control& b) {
    if (a.isGroupBox && Contains(a.rect, b.rect)) return false;
    // Controls that touch in dialog units may share one line of pixels after rounding.
    RECT shared{};
    IntersectRect(&shared, &a.rect, &b.rect);
    return shared.right - shared.left > 1 && shared.bottom - shared.top > 1;
}

TEST(Resources, BitmapsHaveTheirSizes) {
    constexpr std::tuple<int, LONG, LONG> kBitmaps[] = {
        {IDB_ZOOM_IN, 22, 22},     {IDB_ZOOM_IN_ON, 22, 22},     {IDB_ZOOM_OUT, 22, 22},
        {IDB_ZOOM_OUT_ON, 22, 22}, {IDB_ZOOM_MASK, 27, 22},      {IDB_DRAG_BOX, 22, 22},
        {IDB_DRAG_BOX_ON, 22, 22}, {IDB_DRAG_BOX_MASK, 22, 22},  {IDB_FISHEYE_VIEW, 26, 23},
        {IDB_QUAD_VIEW, 23, 22},   {IDB_WARNING_SIGN, 256, 256}, {IDB_HARDWARE, 30, 25}};
    for (const auto& [id, width, height] : kBitmaps) {
        const UniqueBitmap bitmap(static_cast<HBITMAP>(Load(id, IMAGE_BITMAP)));
        BITMAP info{};
        GetObjectW(bitmap.get(), sizeof info, &info);
        EXPECT_EQ(std::tuple(info.bmWidth, info.bmHeight, info.bmBitsPixel), std::tuple(width, height, 24))
            << "bitmap " << id;
    }
}

TEST(Resources, CursorsHaveTheirHotSpots) {
    constexpr struct {
        int id, size;
        DWORD x, y;
    } kCursors[] = {{IDCUR_ARROW, 32, 2, 4},
                    {IDCUR_CROSSHAIR, 32, 16, 14},
                    {IDCUR_MOVE, 32, 16, 16},
                    {IDCUR_RESIZE_HORIZONTAL, 32, 16, 16},
                    {IDCUR_RESIZE_VERTICAL, 32, 15, 16},
                    {IDCUR_ZOOM_IN, 32, 15, 15},
                    {IDCUR_ZOOM_OUT, 32, 15, 15},
                    {IDCUR_DRAG_BOX, 32, 15, 16},
                    {IDCUR_DRAG_BOX, 48, 23, 23}};
    for (const auto& [id, size, x, y] : kCursors) {
        const Unique<HCURSOR, &DestroyCursor> cursor(static_cast<HCURSOR>(Load(id, IMAGE_CURSOR, size)));
        ICONINFO info{};
        GetIconInfo(cursor.get(), &info);
        const UniqueBitmap mask(info.hbmMask), colour(info.hbmColor);
        EXPECT_EQ(std::pair(info.xHotspot, info.yHotspot), std::pair(x, y)) << "cursor " << id;
    }
}

TEST(Resources, DialogsAreCreatedHiddenWithTheirControlsApartAndInside) {
    const Unique<HWND, &DestroyWindow> host(CreateWindowW(L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                                          100, nullptr, nullptr, nullptr, nullptr));
    for (const int id : {IDD_VIEWER, IDD_ALIGNMENT, IDD_FRAME_RATE, IDD_PANOMORPH, IDD_ERROR_MSG,
                         IDD_FIELD_OF_VIEW, IDD_SOURCE_PIP, IDD_SETTINGS, IDD_NODE, IDD_GUARD_TOUR}) {
        SCOPED_TRACE(id);
        SetFocus(host.get());
        ui::Dialog dialog(id);
        ASSERT_TRUE(dialog.Create(host.get()));
        EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
        if (IsChild(host.get(), dialog.Handle())) {
            EXPECT_EQ(GetFocus(), host.get());
        }

        RECT client{};
        GetClientRect(dialog.Handle(), &client);
        const std::vector<Control> controls = VisibleControls(dialog.Handle());
        for (auto a = controls.begin(); a != controls.end(); ++a) {
            EXPECT_TRUE(Contains(client, a->rect)) << a->id << " leaves the dialog";
            for (auto b = a + 1; b != controls.end(); ++b) {
                EXPECT_FALSE(Collide(*a, *b)) << a->id << " overlaps " << b->id;
            }
        }
    }
}

}  // namespace
}  // namespace orbilens
