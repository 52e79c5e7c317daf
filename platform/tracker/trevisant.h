// The object-tracking plug-in, Trevisant_FishEye.dll. It finds moving targets in panorama strips, for each
// of a number of processing units.
//
// Strips are RGB24 without gaps between the rows. Points and rectangles are in their pixels, counted from
// the top left of the upright picture. The entry points may be called on several threads at once. Those
// that take a strip are called on draw threads, and must not wait for a window's thread.
#pragma once

#include <windows.h>

#ifdef Trevisant_FishEye_EXPORTS
#define TREVISANT_API extern "C" __declspec(dllexport)
#else
#define TREVISANT_API extern "C"
#endif

namespace trevisant {

constexpr int kMaxTargets = 100;
// In place of a count: the plug-in is not watching at this time of day.
constexpr int kOffSchedule = -1;

// A report ends after `count` rectangles; one that is off schedule has a single one.
struct Report {
    int unit;
    int count;
    RECT targets[kMaxTargets];
};

// These may be called on any thread, also from inside an entry point.
using ParentCallback = void(__cdecl*)(HWND* parent);
using ReportCallback = void(__cdecl*)(const Report* report);

TREVISANT_API void __cdecl Initialize();
// Deletes all units. No callback is made once it has returned.
TREVISANT_API void __cdecl Terminate();

TREVISANT_API void __cdecl GetParentHandleSetCallback(ParentCallback callback);
TREVISANT_API void __cdecl TrevisantGetCallback(ReportCallback callback);

// The host for which the next units are made and set up. The field need not end in a zero.
constexpr int kAppNameBytes = 40;
TREVISANT_API void __cdecl SetAppName(const char* name);

// A unit reads its settings when it is made. Making one that exists starts it afresh.
TREVISANT_API void __cdecl NewProcessUnit(int unit);
TREVISANT_API void __cdecl DeleteProcessUnit(int unit);

// `mount` is 0 for the ceiling, 1 for a wall and 2 for the ground.
TREVISANT_API void __cdecl SetProcessImage(int unit, const BYTE* strip, int width, int height, int bottomUp,
                                           int mount);
// Has the unit follow what moves at a point of a strip of this size.
TREVISANT_API void __cdecl SelectSpecificTarget(int unit, int x, int y, int width, int height);

// Modal. Returns non-zero when the unit's settings have changed. The unit need not exist.
TREVISANT_API int __cdecl OpenSetupDialog(int unit);
TREVISANT_API void __cdecl SetDialogImage(int unit, const BYTE* strip, int width, int height, int bottomUp);

}  // namespace trevisant
