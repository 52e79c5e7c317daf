// The lens circles that a host hands over and asks for. Every camera has a record of its own.
#pragma once

#include <optional>

#include "interface/camera_list.h"
#include "support/host_identity.h"

namespace orbilens {

// FE_CMD_SET_FE_PARAMS. The record is kept, and applied if the camera has a viewer. Without a record, or
// with one for a small stream, the viewer saves its settings and reads them again. The caller holds m_csCams.
void SetLensParams(int nCam, CameraSlot& slot, CFishEyeDlg* viewer, const FEParams* record);

// FE_CMD_GET_FE_PARAMS, for an open camera and for one that is known only from the settings file.
void ReportLensParams(CFishEyeDlg& viewer, FEParams& record);
void ReportStoredLensParams(int nCam, const HostIdentity& host, FEParams& record);

// For a first frame, before the settings are read: gives the viewer the record's lens type, and stores the
// record's circle for that main stream unless that has been done before.
void ApplyStoredLensParams(CameraSlot& slot, CFishEyeDlg& viewer, Size stream);

// The record's circle for that main stream, which is better than a detected one where the file has none.
std::optional<LensCircle> RestoreLensCircle(const FEParams& record, Size stream);

}  // namespace orbilens
