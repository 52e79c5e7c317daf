// What the tracking plug-in has reported. Everything here may be called on any thread.
#pragma once

#include "render/core/geometry.h"
#include "tracker/trevisant.h"

namespace orbilens {

// A camera's unit has the camera's number; the unit of its node panes has this much more.
constexpr int kNodeUnitOffset = 100;
constexpr int kTrackUnitCount = 1024 + kNodeUnitOffset;

// The plug-in's callback. A report with a unit or a count that cannot be is ignored.
void __cdecl TrackingOnTargets(const trevisant::Report* report);

// The first rectangle of the unit's last report, as the plug-in gave it; all zeros when there is none.
Rect ReportedTarget(int unit);
void ForgetTarget(int unit);

// Whether the last report, of whichever unit, was made on schedule.
bool IsPluginOnSchedule();

// Reports are taken between these two calls only. Both leave the table empty.
void OpenTrackResults();
void CloseTrackResults();

}  // namespace orbilens
