#include "viewer/menu/popup_menu.h"

#include <utility>

#include "viewer/menu_ids.h"
#include "viewer/navigation/auto_pan.h"

namespace orbilens {
namespace {

// The value of m_nShowSrc with which the single view shows the source picture.
constexpr int kSourceInSingleView = 4;

MenuEntry Submenu(MenuText text, std::vector<MenuEntry> items, bool greyed = false) {
    return {.text = text, .greyed = greyed, .items = std::move(items)};
}

MenuEntry ModeMenu(const ViewState& view) {
    constexpr MenuText kText{"IDS_Camera_Mode", L"Camera Mode"};
    if (!view.bPPTZGroup)
        return Submenu(kText, ViewModeItems(view.m_nModeCode, view.m_nMountType == Mount::Wall));
    const PptzMode mode = view.m_nPptzMode;
    return Submenu(kText,
                   {{{"IDS_PPTZ_Circle", L"Fisheye View"}, ID_PPTZ_FISHEYE, mode == PptzMode::Fisheye},
                    {{"IDS_PPTZ_360", L"360 Panorama View"}, ID_PPTZ_360, mode == PptzMode::Panorama360}});
}

MenuEntry MountMenu(const ViewState& view) {
    const Mount mount = view.m_nMountType;
    std::vector<MenuEntry> items{{{"IDS_Ceiling", L"Ceiling"}, ID_MOUNT_CEILING, mount == Mount::Ceiling}};
    if (view.m_bCamPosVisible) {
        if (!view.bPPTZGroup) items.push_back({{"IDS_Wall", L"Wall"}, ID_MOUNT_WALL, mount == Mount::Wall});
        items.push_back({{"IDS_Ground", L"Ground"}, ID_MOUNT_GROUND, mount == Mount::Ground});
    }
    return Submenu({"IDS_CameraPos", L"Camera Position"}, std::move(items));
}

MenuEntry AutoPanMenu(const ViewState& view) {
    const int speed = view.m_bAutoPan ? view.m_nAutoPanSpeed : kAutoPanNone;
    const bool greyed =
        view.m_bPause || (view.m_nModeCode == ViewMode::Single && view.m_nShowSrc == kSourceInSingleView);
    return Submenu({"IDS_AutoPan_Speed", L"Adjust AutoPan Speed At Top-Left Channel"},
                   {{{"IDS_High", L"High Speed"}, ID_AUTOPAN_HIGH, speed == kAutoPanHigh, greyed},
                    {{"IDS_Medium", L"Medium Speed"}, ID_AUTOPAN_MIDDLE, speed == kAutoPanMiddle, greyed},
                    {{"IDS_low", L"Low Speed"}, ID_AUTOPAN_LOW, speed == kAutoPanLow, greyed}});
}

MenuEntry ZoomMenu(const ViewState& view) {
    return Submenu({"IDS_Zoom", L"Zoom"},
                   {{{"IDS_Zoom_In", L"Zoom In"}, ID_ZOOM_IN, view.m_tool == Tool::ZoomIn},
                    {{"IDS_Zoom_Out", L"Zoom Out"}, ID_ZOOM_OUT, view.m_tool == Tool::ZoomOut}},
                   view.m_nModeCode == ViewMode::Dual180);
}

MenuEntry TrackingMenu(const ViewState& view) {
    return Submenu({"IDS_360ObjTrack", L"360 Object Tracking"},
                   {{{"IDS_Tracking", L"Tracking"}, ID_TRACKING, view.m_bTracking},
                    {{"IDS_TrackAdSet", L"Advenced Setting"}, ID_TRACKING_SETUP}});
}

std::vector<MenuEntry> PopupItems(const ViewState& view, const PopupContext& context) {
    std::vector<MenuEntry> items;
    if (view.m_bAlignEnabled)
        items.push_back({{"IDS_Fisheye_Alignment", L"Fisheye Alignment"}, ID_ALIGNMENT});
    items.push_back(ModeMenu(view));
    if (view.bPPTZGroup && view.m_nPptzMode == PptzMode::Fisheye) return items;
    items.push_back(MountMenu(view));
    if (view.bPPTZGroup) return items;

    const ViewMode mode = view.m_nModeCode;
    if (mode != ViewMode::Dual180 && view.m_bAutoPanVisible) items.push_back(AutoPanMenu(view));
    items.push_back(ZoomMenu(view));
    items.push_back({.text = {"IDS_SHOW_SRC", L"Show Source Video At Top-Right Channel"},
                     .id = ID_SHOW_SOURCE,
                     .ticked = view.m_nShowSrc != 0,
                     .greyed = mode != ViewMode::Quad});
    if (context.trackerLoaded && mode == ViewMode::Panorama360) items.push_back(TrackingMenu(view));
    items.push_back({.text = {"IDS_PTZPIP", L"Disable PIP"},
                     .id = ID_DISABLE_PIP,
                     .ticked = view.m_bDisablePtzPip,
                     .greyed = mode != ViewMode::Single});
    if (mode == ViewMode::Single)
        items.push_back({{"IDS_Guard_Tour_Setting", L"Guard Tour Setting"}, ID_GUARD_TOUR});
    items.push_back(
        {{"IDS_Settings", context.languageLoaded ? L"Settings" : L"Fisheye Settings"}, ID_SETTINGS});
    return items;
}

}  // namespace

MenuEntry BuildPopupMenu(const ViewState& view, const PopupContext& context) {
    return Submenu({"IDS_Fisheye_Option", L"Fisheye Option "}, PopupItems(view, context));
}

std::vector<MenuEntry> ViewModeItems(std::optional<ViewMode> current, bool onWall) {
    const MenuText text180 = onWall ? MenuText{"IDS_Wall_180", L"Orbilens: 180 degree"}
                                    : MenuText{"IDS_M3", L"Orbilens: Dual 180 degree"};
    return {{{"IDS_M1", L"Orbilens: Quad view"}, ID_MODE_QUAD, current == ViewMode::Quad},
            {{"IDS_M2", L"Orbilens: 360 degree"}, ID_MODE_360, current == ViewMode::Panorama360},
            {text180, ID_MODE_180, current == ViewMode::Dual180},
            {{"IDS_M4", L"Orbilens: Single View"}, ID_MODE_SINGLE, current == ViewMode::Single}};
}

}  // namespace orbilens
