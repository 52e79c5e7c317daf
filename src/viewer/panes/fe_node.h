#pragma once

#include <memory>
#include <optional>

#include "render/view_state.h"
#include "support/lock.h"
#include "ui/dialog.h"
#include "viewer/panes/pane_rules.h"
#include "viewer/panes/src_img_ptz.h"
#include "viewer/tool_buttons.h"

namespace orbilens {

// A fisheye viewer as its panes know it.
class PaneOwner : public PipOwner {
public:
    // A pane's window has gone, perhaps with its parent.
    virtual void OnPaneGone() = 0;

protected:
    ~PaneOwner() = default;
};

// A node pane: a window inside one of the host's, into which a camera's viewer draws, and which passes the
// mouse on to that viewer. It is owned by a shared_ptr, and belongs to the thread that created it, which
// need not be the viewer's. Its public operations may be called on any thread.
class FENode final : public ui::Dialog {
public:
    FENode(int nCam, int group);

    int Camera() const { return m_nCam; }
    int Group() const { return m_nSubView; }

    // Shows the window, and lets viewers draw into it.
    void Open();
    void Close();

    // Makes that viewer the pane's own, unless it has one that is still open.
    void OfferOwner(const std::shared_ptr<ui::Window>& viewer);
    bool IsOwnedBy(const ui::Window& viewer) const { return m_hOwner.Get().lock().get() == &viewer; }

    // Has the buttons and the picture-in-picture follow a fisheye viewer. A pane that follows none, as that
    // of a panomorph camera, shows neither.
    void Follow(const std::optional<ViewState>& view, std::weak_ptr<PaneOwner> owner);

    void SetPipPicture(const Frame& frame) { m_pPip.SetPicture(frame); }

    // Where the picture-in-picture's marker stays, in canvas units, until the viewer places its own. For the
    // pane's thread.
    void SetMarker(Point canvas) { m_ptMarkerCanvas = canvas; }

private:
    LRESULT WindowProc(const ui::Message& message) override;
    // Its pixels and its mouse points count from the left, also in a mirrored window of the host.
    void OnCreate() override { SetRightToLeft(false); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

    void OnSize();
    void OnFollow(const std::optional<ViewState>& view);
    void ShowToolsForMode();
    void OnLButtonDown(const ui::Message& message);
    void PassOnHeldMouse(UINT id, const ui::Message& message) const;
    void OnEraseBkgnd(HDC dc);
    void OnDestroy();
    void SendToOwner(UINT id, WPARAM wParam = 0, LPARAM lParam = 0) const;
    HWND OwnerWindow() const;
    PaneMode Mode() const { return m_view ? PaneModeOf(*m_view) : PaneMode::None; }

    const int m_nCam;
    const int m_nSubView;
    Guarded<std::weak_ptr<ui::Window>> m_hOwner;

    // For the pane's thread only.
    std::optional<ViewState> m_view;
    std::weak_ptr<PaneOwner> m_pFollowed;
    ToolButtons m_buttons;
    PaneTools m_shownTools;
    FESrcImgPTZ m_pPip;
    Point m_ptMarkerCanvas;
};

}  // namespace orbilens
