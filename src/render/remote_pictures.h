#pragma once

#include "render/present/picture_sink.h"

namespace orbilens {

// Pictures from another process. It stands in for the processor's renderer while
// ViewState::m_bServedByPartner is set.
class RemotePictures {
public:
    // At the start of every pass, since a pass follows every change of the view state. It does not wait.
    virtual void Publish() = 0;
    // Shows the newest pictures of the view's mode, if there are any. The caller holds m_csViewA.
    virtual bool PresentPartnerFrames(ViewState& view, PictureSink& sink) = 0;
    // Waits for the other process, so the caller holds no lock. Empty on failure.
    virtual RgbImage TakeSnapshot() = 0;

protected:
    ~RemotePictures() = default;
};

}  // namespace orbilens
