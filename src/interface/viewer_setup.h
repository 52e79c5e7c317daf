#pragma once

#include "interface/camera_list.h"
#include "render/input_frames.h"

namespace orbilens {

// Makes a fisheye viewer ready for the frames that its camera delivers, and takes that apart again when
// they or the hardware choice change. The caller holds g_csVideoInput and m_csCams.
class ViewerSetup {
public:
    ViewerSetup(CFishEyeDlg& viewer, CameraSlot& slot) : m_viewer(viewer), m_slot(slot) {}

    bool IsRelayoutDue(const HostFrame& frame) const;

    // Saves the view and gives up the input frames, so that the next frame is a first frame again.
    void Relayout();

    // Fixes the main stream, restores the saved view and gets the buffers. A frame that is too small to
    // be the main stream is not used; the host is asked for a better one.
    void TakeFirstFrame(const HostFrame& frame);

private:
    void FollowHardwareChoice();
    void DescribeSource(const HostFrame& frame);
    bool AdoptAsMainStream(const HostFrame& frame);
    void RestoreSettings();
    void AllocateBuffers(const HostFrame& frame);
    bool TurnToPartner(const HostFrame& frame);
    bool IsOverBudget() const;

    CFishEyeDlg& m_viewer;
    CameraSlot& m_slot;
};

}  // namespace orbilens
