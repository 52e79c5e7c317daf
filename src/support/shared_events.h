// The events that all viewers and component objects of all processes share by name.
#pragma once

#include <vector>

#include "support/handles.h"

namespace orbilens {

// Manual reset; all the others reset by themselves.
constexpr char kShareMemEvent[] = "Fisheye_Event_ShareMem_";

constexpr char kUpperHalfDrawnEvent[] = "Fisheye_Event_ShareMemTH1_";
constexpr char kLowerHalfDrawnEvent[] = "Fisheye_Event_ShareMemTH2_";
constexpr char kPartnerReadyEvent[] = "Fisheye_Event_WaitnCam_";
constexpr char kSnapshotDoneEvent[] = "Fisheye_Event_SnapShotEvent_Completed_";
constexpr char kPptzDoubleClickEvent[] = "Fisheye_Event_PPTZ_DClick";

// Other programs open these events by name, so they exist for as long as an object or a viewer does.
std::vector<UniqueHandle> HoldComponentEvents();
std::vector<UniqueHandle> HoldViewerEvents();

}  // namespace orbilens
