/*
 * Guards the engine and the settings with one lock, which methods take again while they hold it,
 * as InputFrame does through LoadSettings; it must therefore let its owner re-enter. Frames come
 * in through InputFrame, which starts the engine and loads the settings, and user input comes
 * through the setters, Move and Zoom. Changes to the picture set m_bDirty for the window's tick to
 * collect, and the draw methods lend the picture out only for the length of a callback.
 */
#include "lenses/panomorph/panomorph_view.h"

#include "render/core/image_copy.h"
#include "viewer/shared_options.h"

namespace orbilens {
namespace {

using panomorph::kAbsolute;
using panomorph::kRelative;

constexpr Size kSmallestDewarpedFrame{640, 480};
constexpr Size kLargestLowResOutput{320, 240};

constexpr Pose kPerimeterPose{0, 0, 85};
constexpr float kAutoPanDegreesPerStep = 0.25f;

constexpr bool FitsInto(Size inner, Size outer) {
    return inner.width <= outer.width && inner.height <= outer.height;
}

}  // namespace

bool PanomorphView::InputFrame(const HostFrame& frame) {
    const Lock lock(m_csLock);
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps round. At 15 frames a second
    // the gap is 1000 / 15 = 66 ms, so a frame 65 ms after the last one taken is dropped.
    // FramesPerSecond returns at least 1, which keeps the division valid.
    if (m_bClosed || now - m_dwLastFrameTick < 1000u / m_settings.FramesPerSecond()) return false;
    m_dwLastFrameTick = now;

    FollowSharedLowRes();
    if (!m_bSettingsLoaded) LoadSettings();
    if (frame.size == m_engine.InputSize()) {
        m_engine.TakeFrame(frame);
    } else if (m_engine.InitCamera(frame, m_settings.m_nViewType, m_settings.m_nCameraPosition)) {
        // InitCamera was given only the view type and position; this second load hands the engine
        // the saved poses.
        LoadSettings();
    }
    m_bDirty = true;
    return HasFrame();
}

void PanomorphView::Resize(Size client) {
    const Lock lock(m_csLock);
    m_engine.Resize(client);
    m_bDirty = true;
}

void PanomorphView::Close() {
    const Lock lock(m_csLock);
    // Must come first: SaveSettings writes nothing once m_bClosed is set, and it reads the poses
    // from the engine that is released below.
    SaveSettings(m_host.Camera());
    m_bClosed = true;
    m_engine.Release();
}

void PanomorphView::LoadSettings() {
    const Lock lock(m_csLock);
    const PanomorphIni ini = Ini(m_host.Camera());
    const ViewType chosen = m_settings.m_nViewType;
    m_settings = ini.Load();
    m_bSettingsLoaded = true;
    if (m_channel) m_channel->SetLowRes(m_settings.m_nLowRes);
    // Load has just replaced the whole struct, so a type chosen before the first frame is put back
    // here.
    if (m_bViewPending) m_settings.m_nViewType = chosen;

    const ViewType type = m_settings.m_nViewType;
    m_engine.SetVideoParams(type, m_settings.m_nCameraPosition);
    for (int view = 1; view <= ViewCount(type); ++view)
        m_engine.SetPosition(ini.LoadPose(type, view), kAbsolute, view);
    m_bDirty = true;
}

// What was never loaded must not be overwritten: anything without a frame, the angles without a lens.
void PanomorphView::SaveSettings(int nCam) const {
    const Lock lock(m_csLock);
    if (m_bClosed) return;
    const PanomorphIni ini = Ini(nCam);
    const ViewType type = m_settings.m_nViewType;
    if (HasFrame()) {
        ini.Save(m_settings, m_engine.IsActive());
    } else if (m_bViewPending) {
        ini.SaveViewType(type);
    }
    if (!m_engine.IsActive()) return;
    for (int view = 1; view <= ViewCount(type); ++view) ini.SavePose(type, view, m_engine.GetPosition(view));
}

PanomorphSettings PanomorphView::Settings() const {
    const Lock lock(m_csLock);
    return m_settings;
}

bool PanomorphView::OffersViews() const {
    const Lock lock(m_csLock);
    return m_engine.IsActive() && FitsInto(kSmallestDewarpedFrame, m_engine.InputSize());
}

bool PanomorphView::SetViewType(ViewType type, bool byUser) {
    const Lock lock(m_csLock);
    // With a frame but no active engine, only the user may change the type. Before the first frame
    // any choice is accepted and marked pending, which keeps LoadSettings from replacing it.
    if (HasFrame() && !m_engine.IsActive() && !byUser) return false;
    if (!HasFrame()) m_bViewPending = true;
    m_settings.m_nViewType = type;
    m_engine.SetVideoParams(type, m_settings.m_nCameraPosition);
    m_bDirty = true;
    return HasFrame();
}

void PanomorphView::SetPerimeter(CameraPosition position) {
    const Lock lock(m_csLock);
    m_engine.SetPosition(kPerimeterPose, kAbsolute, 1);
    m_settings.m_nCameraPosition = position;
    m_engine.SetVideoParams(m_settings.m_nViewType, position);
    m_bDirty = true;
    SaveSettings(m_host.Camera());
}

void PanomorphView::SetAutoPan(bool on) {
    const Lock lock(m_csLock);
    // On means a step of 1, a quarter of a degree a tick, whatever larger step the file held.
    m_settings.m_nAutoPanStep = on;
}

void PanomorphView::SetFrameRates(int local, int global) {
    const Lock lock(m_csLock);
    m_settings.m_nLocalFps = local;
    m_settings.m_nGlobalFps = global;
}

void PanomorphView::SetLowRes(int lowRes) {
    const Lock lock(m_csLock);
    m_settings.m_nLowRes = lowRes;
    if (m_channel) m_channel->SetLowRes(lowRes);
}

void PanomorphView::FollowSharedLowRes() {
    if (!m_channel) return;
    if (const int lowRes = m_channel->LowRes(); IsLowResOption(lowRes)) m_settings.m_nLowRes = lowRes;
}

void PanomorphView::Move(int quarter, Pose step) {
    const Lock lock(m_csLock);
    // Only pan counts here, so a pure tilt or zoom becomes an empty step and causes no redraw.
    if (m_settings.m_nViewType == ViewType::Peri) step = {.pan = step.pan};
    if (step == Pose{}) return;
    m_engine.SetPosition(step, kRelative, ViewIn(quarter));
    m_bDirty = true;
}

void PanomorphView::Zoom(int quarter, float degrees) {
    const Lock lock(m_csLock);
    if (ShowsRawFrame()) return;
    m_engine.SetPosition({.zoom = degrees}, kRelative, ViewIn(quarter));
    m_bDirty = true;
}

// All round, a step is shown with the next frame. From a wall the view swings between its limits.
void PanomorphView::StepAutoPan() {
    const Lock lock(m_csLock);
    int& step = m_settings.m_nAutoPanStep;
    if (step == 0 || m_bPaused || !m_engine.IsActive() || m_settings.m_nViewType == ViewType::Peri) return;
    const float before = m_engine.GetPosition(1).pan;
    const float after = m_engine.SetPosition({.pan = step * kAutoPanDegreesPerStep}, kRelative, 1).pan;
    if (m_settings.m_nCameraPosition != CameraPosition::Wall) return;
    // A pan that did not change means the view has reached its limit. The step is a reference into
    // m_settings, so the reversed direction lasts for the next ticks and is saved too.
    if (after == before) step = -step;
    m_bDirty = true;
}

bool PanomorphView::IsEngineActive() const {
    const Lock lock(m_csLock);
    return m_engine.IsActive();
}

void PanomorphView::DrawForWindow(const std::function<void(const Picture&, bool)>& draw) {
    const Lock lock(m_csLock);
    const Picture picture = ShowsRawFrame() ? m_engine.Input() : m_engine.Output();
    // Comparing the pixel pointers also catches an Output that hands out the input's own pixels.
    draw(picture, picture.pixels.pixels == m_engine.Input().pixels.pixels);
}

void PanomorphView::DrawViews(const std::function<void(const Picture&)>& draw) {
    const Lock lock(m_csLock);
    draw(m_engine.Output());
}

RgbView PanomorphView::GetImage() {
    const Lock lock(m_csLock);
    // The low-resolution option is not asked here: it governs the window, while the copy still
    // gets the dewarped views.
    const auto [pixels, order] = OffersViews() ? m_engine.Output() : m_engine.Input();
    if (!m_pSnapshot.Resize(pixels.Extent())) return {};
    CopyImageFlip(pixels, m_pSnapshot.View(), order == RowOrder::TopDown);
    return m_pSnapshot.View();
}

bool PanomorphView::ShowsRawFrame() const {
    const bool wantsLowRes = m_settings.m_nLowRes == 1 || m_settings.m_nLowRes == 2;
    // With option 1 or 2, an output of 320 by 240 shows the raw frame, and one of 321 by 240 shows
    // the views.
    return !OffersViews() || (wantsLowRes && FitsInto(m_engine.OutputSize(), kLargestLowResOutput));
}

}  // namespace orbilens
