#pragma once

#include <windows.h>

#include "support/handles.h"
#include "ui/window.h"

namespace orbilens {

// Tells a radio button that another of its group was checked.
constexpr UINT WM_SKINBUTTON_UNCHECK = WM_USER + 0x100;

// A push button, check box or radio button that is drawn from bitmaps and may have any shape.
// It is attached, with Subclass, to a button whose parent is a ui::Window.
class CSkinButton : public ui::Window {
public:
    // Takes bitmap resources of this module. The button gets the size of the mask, and the shape of the
    // mask's pixels that are not white.
    void SetSkin(int normal, int down, int mask);

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(const ui::Message& message) override;
    bool DrawItem(const DRAWITEMSTRUCT& item) override;

private:
    enum class Type { Push, CheckBox, Radio };

    void OnMouseMove(POINT point);
    void SetHover(bool hover);
    void Activate();
    void SetCheck(bool checked);
    void UncheckGroup() const;
    bool IsHeld() const;
    bool FollowPointer(POINT screenPoint);
    POINT ToScreen(POINT point) const;
    void Repaint() const;
    void DrawBitmap(HDC dc, HBITMAP bitmap, const RECT& area) const;

    Type m_type = Type::Push;
    bool m_bChecked = false;
    bool m_bHover = false;
    bool m_bButtonDown = false;
    UniqueBitmap m_bmpNormal;
    UniqueBitmap m_bmpDown;
    UniqueBitmap m_bmpMask;
};

// The pixels of `mask` that are not white. Null when it cannot be read.
UniqueRegion CreateRgnFromBitmap(HBITMAP mask);

}  // namespace orbilens
