#pragma once

#include <memory>
#include <optional>

#include "render/present/dib_painter.h"
#include "render/thumbnail.h"
#include "render/view_state.h"
#include "support/lock.h"
#include "ui/dialog.h"

namespace orbilens {

// The viewer behind a picture-in-picture window. It is called on that window's thread.
class PipOwner {
public:
    // `point` is in the window's pixels; `parent` is the size of the window that it lies in.
    virtual void OnPipClick(Point point, Size parent) = 0;
    // The window has appeared or changed its size, and no frame may come by itself.
    virtual void OnPipNeedsPicture() = 0;

protected:
    ~PipOwner() = default;
};

// The picture-in-picture: the source picture at a quarter of its parent's size, cut to the lens circle, with
// a marker. A click in it goes to its owner, and a drag moves it.
class FESrcImgPTZ final : public ui::Dialog {
public:
    FESrcImgPTZ();

    // Shows the window for that view in a parent of that size, with the marker at that point of the canvas,
    // or hides it if the lens allows for none.
    void Show(const ViewState& view, Size parent, const std::weak_ptr<PipOwner>& owner, Point marker);
    void Hide();

    // Takes a copy of the frame, which the window's thread then paints. For any thread.
    void SetPicture(const Frame& frame);

private:
    LRESULT WindowProc(const ui::Message& message) override;
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    void Reposition(Size parent, bool placeLeft);
    void CutToLens(const ViewState& view);
    void MoveMarker(Point canvas);
    void OnLButtonDown(Point point);
    void OnMouseMove();
    void OnLButtonUp();
    void DrawPip(HDC target);
    void DrawMarkerCircle(HDC dc) const;

    struct Press {
        Point client;
        Point screen;
        Point window;  // where the window was
        bool dragged = false;
    };

    std::weak_ptr<PipOwner> m_pOwner;
    Size m_szParent;  // empty while the window is hidden
    Point m_ptWindow;
    Rect m_lensEllipse;
    Point m_ptMarker;
    std::optional<Point> m_ptMarkerCanvas;  // that m_ptMarker stands for
    std::optional<Press> m_press;
    DibPainter m_hDrawDib;

    CriticalSection m_csImage{LockRank::Panes};  // guards the two below
    Thumbnail m_thumbnail;
    ConstRgbView m_pImage;
};

}  // namespace orbilens
