/*
 * Turns YUY2 frames from the host into RGB and paints the newest into the panes of its camera's
 * paired group. Relay, ShowAgain, Release and TakeSnapshot take one lock that all objects of the
 * class share, so the painting helper finds it held. The has-frame flag is atomic and can be read
 * without it.
 */
#include "viewer/pptz/paired_picture.h"

#include "render/core/image_copy.h"
#include "render/present/pane_table.h"
#include "support/lock.h"

namespace orbilens {
namespace {

CriticalSection g_csVideoRelay{LockRank::VideoRelay};

}  // namespace

void PairedPicture::Relay(const HostFrame& frame) {
    const Lock lock(g_csVideoRelay);
    if (frame.format != PixelFormat::Yuy2 || !m_pPptzRgb.Resize(frame.size)) return;
    m_pColor.YUY2ToRGB24(frame.Yuy2(), m_pPptzRgb.View());
    m_order = frame.bottomUp ? RowOrder::BottomUp : RowOrder::TopDown;
    m_bHasFrame = true;
    BlitToNodeWindows();
}

void PairedPicture::ShowAgain() {
    const Lock lock(g_csVideoRelay);
    BlitToNodeWindows();
}

void PairedPicture::Release() {
    const Lock lock(g_csVideoRelay);
    m_bHasFrame = false;
    m_pPptzRgb.Release();
    m_hDrawDib.Release();
}

RgbView PairedPicture::TakeSnapshot(Size pane) {
    const Lock lock(g_csVideoRelay);
    const Size frame = m_pPptzRgb.Extent();
    // A pane wider or taller than the frame gets the frame's own size: 800x300 on a 640x480 frame
    // gives 640x480.
    const Size wanted = pane.width > frame.width || pane.height > frame.height ? frame : pane;
    const Size size{RoundDownTo4(wanted.width), RoundDownTo4(wanted.height)};
    RgbImage scaled;
    if (!scaled.Resize(size) || !m_pSnapBuffer.Resize(size)) return {};
    Scaler().Scale(m_pPptzRgb.View(), scaled.View());
    // Only a top-down frame needs flipping to put the bottom row first.
    CopyImageFlip(scaled.View(), m_pSnapBuffer.View(), m_order == RowOrder::TopDown);
    return m_pSnapBuffer.View();
}

void PairedPicture::BlitToNodeWindows() {
    if (m_pPptzRgb.IsEmpty()) return;
    g_pNodePanes.ForEach(m_nCam, kPairedCameraGroup, [this](const Pane& pane) {
        m_hDrawDib.Draw(pane.window, Rect::Of(pane.size), {m_pPptzRgb.View(), m_order});
    });
}

}  // namespace orbilens
