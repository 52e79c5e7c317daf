#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "interface/camera_list.h"
#include "interface/host_state.h"
#include "lenses/wide_angle/slice_workers.h"
#include "render/fps_meter.h"
#include "render/input_frames.h"
#include "render/present/picture_sink.h"
#include "support/host_call_lock.h"
#include "ui/dialog.h"

namespace orbilens {

// The operations and commands of one component object that concern its wide-angle cameras.
class WideAngleCameras {
public:
    WideAngleCameras(CameraList& cameras, HostState& host) : m_cameras(cameras), m_host(host) {}
    // A host may release its object while the dialog is up, which cancels that.
    ~WideAngleCameras();

    // `out` has room for a frame of the same size and format.
    void WideAngleInput(int nCam, const HostFrame& frame, uint8_t* out);

    // Runs the field-of-view dialog on `frame` or, if that has no pixels, on the camera's last picture. While
    // another thread's dialog is up, it waits for that to end; the dialog's own thread shows one over it.
    void SetWideAngleFov(int nCam, const HostFrame& frame);

    // Both leave in `fov` the value that was used.
    void SetFov(int nCam, int& fov);
    void GetFov(int nCam, int& fov);

    void StoreStill(int nCam, const FEWideFrame& frame);

private:
    // Shared with the call that runs the dialog, which may outlive this object.
    struct DialogState {
        HostCallLock m_csLock;  // held while a dialog is up
        std::atomic<bool> m_bDialogOpen = false;
        std::atomic<bool> released = false;
        Guarded<std::vector<std::weak_ptr<ui::Dialog>>> dialogs;  // the one up, and any shown over it
    };

    std::shared_ptr<WADE> Select(int nCam) const;
    RgbImage PictureForDialog(int nCam, const HostFrame& frame) const;
    void RunDialog(int nCam, const Picture& picture, PixelFormat format);
    void ApplyFov(int nCam, int fov) const;
    void CountFrame(Size size);

    CameraList& m_cameras;
    HostState& m_host;
    const std::shared_ptr<DialogState> m_pDialogState = std::make_shared<DialogState>();

    CriticalSection m_csWide{LockRank::Wide};  // guards all below: one YUY2 frame at a time
    SliceWorkers m_workers;
    FpsMeter m_fps;
    int m_nLargeFrames = 0;
};

}  // namespace orbilens
