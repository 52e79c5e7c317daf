#include "lenses/panomorph/panomorph_menu.h"

#include "viewer/menu_ids.h"

namespace orbilens {

MenuEntry BuildPanoramicMenu(const PanomorphMenuState& state) {
    const ViewType type = state.settings.m_nViewType;
    const CameraPosition position = state.settings.m_nCameraPosition;
    const MenuEntry viewMode{.text = {"IDS_IMV1_View_Mode", L"View Mode"},
                             .items = {{{"IDS_IMV1_PTZ", L"PTZ"}, ID_IMV1_PTZ, type == ViewType::Ptz},
                                       {{"IDS_IMV1_QUAD", L"QUAD"}, ID_IMV1_QUAD, type == ViewType::Quad},
                                       {{"IDS_IMV1_PERI", L"PERI"}, ID_IMV1_PERI, type == ViewType::Peri}}};
    const MenuEntry perimeterMode{
        .text = {"IDS_IMV1_Perimeter_Mode", L"Perimeter Mode"},
        .items = {{{"IDS_IMV1_Ceiling", L"Ceiling"}, ID_IMV1_CEILING, position == CameraPosition::Ceiling},
                  {{"IDS_IMV1_Ground", L"Ground"}, ID_IMV1_GROUND, position == CameraPosition::Ground},
                  {{"IDS_IMV1_Wall", L"Wall"}, ID_IMV1_WALL, position == CameraPosition::Wall}}};
    const MenuEntry autoPan{.text = {"IDS_IMV1_AutoPan", L"Auto Pan"},
                            .id = ID_IMV1_AUTOPAN,
                            .ticked = state.settings.m_nAutoPanStep != 0,
                            .greyed = state.paused || type == ViewType::Peri};

    MenuEntry popup{.text = {"IDS_Panoramic_Option", L"IDS_Panoramic Option"},
                    .items = {viewMode, perimeterMode, autoPan}};
    if (!state.hideSettings) {
        popup.items.push_back(
            {{"IDS_Settings", state.languageLoaded ? L"Settings" : L"Fisheye Settings"}, ID_SETTINGS});
    }
    return popup;
}

}  // namespace orbilens
