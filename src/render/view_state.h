// Everything that decides what a fisheye viewer shows. Input and commands change it; each rendering pass
// works from one copy of it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>

#include "render/core/geometry.h"
#include "render/core/view_types.h"
#include "render/pointer_mark.h"
#include "support/lock.h"

namespace orbilens {

// The seven steerable views: four in the quad mode, two above the 360 strip, and the single view.
enum class SubView { QuadLu, QuadRu, QuadLd, QuadRd, PanoLu, PanoRu, Single };
constexpr size_t kSubViewCount = 7;

// One steerable view as the processor draws it.
struct CpuView {
    float sita = 0;       // pan, in quarter degrees
    float VP_Move = 0;    // vertical position; a whole number in the single view
    int Y = 0;            // of the view rectangle
    int G_Img_scale = 0;  // zoom
};

// Places in ViewState::m_GpuViews.
enum GpuRecord : size_t {
    kGpuQuadLu,
    kGpuQuadRu,
    kGpuQuadLd,
    kGpuQuadRd,
    kGpuSingle,
    kGpuPptzTarget,  // where a paired motorised camera is to look; never drawn
    kGpuPanoLu,
    kGpuPanoRu,
    kGpuStrip,
    kGpu180Upper,
    kGpu180Lower,
    kGpuRecordCount
};

constexpr GpuRecord GpuRecordOf(SubView view) {
    constexpr GpuRecord kRecords[kSubViewCount] = {kGpuQuadLu, kGpuQuadRu, kGpuQuadLd, kGpuQuadRd,
                                                   kGpuPanoLu, kGpuPanoRu, kGpuSingle};
    return kRecords[static_cast<size_t>(view)];
}

// A quarter of the window. The 360 mode's two views count as the upper quarters.
enum class Quarter { UpperLeft, UpperRight, LowerLeft, LowerRight, None };

enum class DragDirection { None, Up, Down, Left, Right };

// The mouse works like a joystick: while the button is held, every pass moves a view by this much.
struct DragState {
    bool m_bMouseDown = false;
    int m_nDragDX = 0;
    int m_nDragDY = 0;
    DragDirection m_direction = DragDirection::None;            // the dominant axis of the last move
    DragDirection m_direction180 = DragDirection::None;         // Left or Right, in the dual 180 mode
    Quarter m_nActiveView = Quarter::None;                      // under the last press
    bool m_bViewSelected = false;                               // the press lay in the 360 strip
    std::array<bool, 4> m_bViewActive{true, true, true, true};  // a drag holds the other quarters still

    bool IsActive(Quarter quarter) const { return m_bViewActive[static_cast<size_t>(quarter)]; }
};

// What a click does.
enum class Tool { None, ZoomIn, ZoomOut, DragBox };

// Which picture steers a paired motorised camera. The values are those of the settings file.
enum class PptzMode { Off = 0, Fisheye = 1, Panorama360 = 2 };

struct ViewState {
    // The source.
    int m_nCam = 0;
    int m_nSrcW = 0;
    int m_nSrcH = 0;
    LensCircle m_LensCircle{0, 0, 500, 500};  // in pixels of the source size above
    Mount m_nMountType = Mount::Ceiling;
    bool m_bLens170 = false;
    int m_nLensType = 0;  // 2: the settings keys are the generic ones at any size
    bool m_bRgbInput = false;
    float m_fSrcScaleX = 1;  // the main stream's size over 1280 x 1024
    float m_fSrcScaleY = 1;

    // The main stream, for which the settings are kept, and how much wider it is than the source.
    int m_nLastSettingW = 0;
    int m_nLastSettingH = 0;
    float m_fLensScale = 1;
    // The width of the frames that the viewer was set up with. Unlike the above, it stays when a circle is
    // fitted in a smaller stream.
    int m_nMainStreamW = 0;
    // A circle that the user set, for frame intake to take over into the camera's main-stream record.
    LensCircle m_StoredCircleCopy;
    bool m_bStoredCircleDirty = false;

    // The window.
    int m_nClientW = 0;
    int m_nClientH = 0;
    int m_nDeskW = 0;  // the largest area that the processor renders for, chosen at set-up
    int m_nDeskH = 0;
    int m_nScreenRes = 4;  // 16 for 16:9; anything else is 4:3
    bool m_bRightToLeft = false;

    // The views.
    ViewMode m_nModeCode = ViewMode::Quad;
    std::array<CpuView, kSubViewCount> m_CpuViews{};
    int m_nPanAngle180 = 0;  // quarter degrees
    std::array<FEGPUView, kGpuRecordCount> m_GpuViews{};
    unsigned m_nGpuZoomSteps = 0;  // a count; the pass that first draws a new one asks for the panes' size
    int m_nShowSrc = 0;       // 2: the quad's upper right shows the source picture; 4: the single view does
    bool m_bWall180 = false;  // the wall mount's 180-degree view is the taller one

    // Steering.
    DragState m_drag;
    Tool m_tool = Tool::None;
    bool m_bAutoPan = false;
    int m_nAutoPanSpeed = -1;  // 1 high, 2 middle, 4 low
    bool m_bTracking = false;
    bool m_bOnSchedule = false;
    bool m_bCpiStrip = false;  // the tracking set-up is open, and wants the strip
    bool bPPTZGroup = false;   // paired with a motorised camera
    PptzMode m_nPptzMode = PptzMode::Off;
    Mount m_nPptzMount = Mount::Ceiling;  // as the host gave it; a pair goes by this one
    PointerMark m_pointerMark;
    Point m_ptMarkerCanvas;  // of the picture-in-picture, in units of the 768 x 420 canvas

    // Options.
    bool m_bGpuPath = true;
    bool m_bGlobalHwSpeedUp = true;
    bool m_bBestQuality = true;
    int m_nShowSrcLowRes = 0;  // 1 and 2: a small window shows the source picture; 2 and 4: for all cameras
    int m_nLocalFps = 30;      // -1: the global rate
    int m_nGlobalFps = 30;
    bool m_bDisablePtzPip = false;
    bool m_bAntiClockwise = true;
    bool m_bAutoPanVisible = true;
    bool m_bCamPosVisible = true;
    bool m_bAlignEnabled = true;

    // Conditions.
    bool m_bSetUp = false;           // a first frame has restored the saved view and got the buffers
    bool m_bRelayoutWanted = false;  // the next frame is to set the viewer up anew
    bool m_bPause = false;
    bool m_bConnectionLost = false;
    bool m_bEmptyFrame = false;  // the playback host has nothing to show
    bool m_bOverBudget = false;
    bool m_bMemAllocFailed = false;
    bool m_bInputError = false;
    bool m_bPlaybackHost = false;
    bool m_bServedByPartner = false;  // another process renders for this viewer
    bool m_bRemoteRenderer = false;   // this viewer renders for another process

    CpuView& Cpu(SubView view) { return m_CpuViews[static_cast<size_t>(view)]; }
    const CpuView& Cpu(SubView view) const { return m_CpuViews[static_cast<size_t>(view)]; }

    Size SourceSize() const { return {m_nSrcW, m_nSrcH}; }
    Size ClientSize() const { return {m_nClientW, m_nClientH}; }

    // The processor's views are laid out on a reference canvas, which is scaled to the client area.
    static constexpr int kRefW = 800;
    bool IsWideScreen() const { return m_nScreenRes == 16; }
    int RefH() const { return IsWideScreen() ? 450 : 600; }
    int PanelRefH() const { return IsWideScreen() ? 292 : 390; }  // of the 360 mode's two views
    float ScaleX() const { return static_cast<float>(m_nClientW) / kRefW; }
    float ScaleY() const { return static_cast<float>(m_nClientH) / static_cast<float>(RefH()); }
    double PixelsDown(double units) const { return units * m_nClientH / RefH(); }
    // Whether the window has outgrown the pictures, which are then stretched to it.
    bool IsOversize() const { return m_nClientW > m_nDeskW || m_nClientH > m_nDeskH; }
    int ZoomLimit() const { return IsWideScreen() ? 60 : 45; }

    // The larger of the source and the main stream.
    Size SettingsSize() const;
    // Whether the graphics card draws: the user wants it, the renderer exists and the source fits it.
    bool IsOnGpu() const;
    // Whether the window is so small that it shows the source picture in place of the views.
    bool ShowsLowResSource() const;
    // Whether the 360 mode's right view follows targets now. It rests while the set-up dialog is open.
    bool IsTracking() const {
        return m_bTracking && !m_bCpiStrip && !bPPTZGroup && m_nModeCode == ViewMode::Panorama360;
    }
    // Whether there is nothing to draw or to steer.
    bool IsBlank() const { return m_bEmptyFrame || m_bConnectionLost; }
    // The view of this mode that the mouse steers: the one that was pressed last, or the only one.
    std::optional<SubView> ActiveSubView() const;
    bool HasZoomTool() const { return m_tool == Tool::ZoomIn || m_tool == Tool::ZoomOut; }
    // The rate that frames are paced to; at least 1.
    int FramesPerSecond() const;
};
static_assert(std::is_trivially_copyable_v<ViewState>, "every frame copies it, and must not allocate");

using SharedViewState = Guarded<ViewState>;

// The mode that a set of ViewMode bits stands for: the first of them, or `fallback` when there is none.
ViewMode ViewModeFromFlags(int flags, ViewMode fallback);

// A mount code from outside; one that does not exist counts as the ceiling.
Mount MountFromCode(int code);

}  // namespace orbilens
