#include "viewer/tracking/track_results.h"

#include <array>

#include "support/lock.h"

namespace orbilens {
namespace {

CriticalSection g_csTrackResult{LockRank::Leaf};  // guards the rest
bool g_bOpen = false;
// A view can follow one target only, so a report's other rectangles are not kept.
std::array<Rect, kTrackUnitCount> g_TrackResults;
int g_nTrackLastCount = 0;
int g_nTrackLastPositive = 0;

void Reset(bool open) {
    const Lock lock(g_csTrackResult);
    g_bOpen = open;
    g_TrackResults.fill({});
    g_nTrackLastCount = g_nTrackLastPositive = 0;
}

}  // namespace

void TrackingOnTargets(const trevisant::Report* report) {
    if (!report) return;
    const int unit = report->unit, count = report->count;
    if (unit < 0 || unit >= kTrackUnitCount || count < trevisant::kOffSchedule) return;

    const Lock lock(g_csTrackResult);
    if (!g_bOpen) return;
    g_nTrackLastCount = count;
    if (count == 0) {
        g_TrackResults[unit] = {};
    } else if (count > 0 || g_nTrackLastPositive > 0) {
        // Of the reports that are off schedule, only the first after a target has a rectangle.
        const RECT& first = report->targets[0];
        g_TrackResults[unit] = {first.left, first.top, first.right, first.bottom};
        g_nTrackLastPositive = count;
    }
}

Rect ReportedTarget(int unit) {
    const Lock lock(g_csTrackResult);
    return g_TrackResults.at(unit);
}

void ForgetTarget(int unit) {
    const Lock lock(g_csTrackResult);
    g_TrackResults.at(unit) = {};
}

bool IsPluginOnSchedule() {
    const Lock lock(g_csTrackResult);
    return g_nTrackLastCount != trevisant::kOffSchedule;
}

void OpenTrackResults() {
    Reset(true);
}

void CloseTrackResults() {
    Reset(false);
}

}  // namespace orbilens
