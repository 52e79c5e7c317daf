#include "viewer/menu/host_menu.h"

#include <orbilens/commands.h>

#include "viewer/menu/popup_menu.h"
#include "viewer/menu_ids.h"

namespace orbilens {

void AppendFisheyeMenus(HMENU hostMenu, int sourcePixels, std::optional<ViewMode> fisheyeMode) {
    constexpr int kFewestPixels = 1280 * 960;
    if (fisheyeMode) g_nImv1ViewCode = 0;
    if (!hostMenu) return;

    CLanguage language;
    language.Load();
    const bool tooSmall = sourcePixels < kFewestPixels;
    const int view = g_nImv1ViewCode;
    const MenuEntry fisheye{.text = {"IDS_Zan_DIALOG_CAPTION", L"Orbilens"},
                            .greyed = tooSmall || view != 0,
                            .items = ViewModeItems(fisheyeMode, false)};
    const MenuEntry panomorph{
        .text = {"IDS_IMV1_DIALOG_CAPTION", L"IMV1 Panomorph"},
        .greyed = tooSmall || fisheyeMode,
        .items = {{{"IDS_IMV1_PTZ", L"PTZ"}, ID_IMV1_PTZ, view == FE_VIEW_IMV1_PTZ},
                  {{"IDS_IMV1_QUAD", L"QUAD"}, ID_IMV1_QUAD, view == FE_VIEW_IMV1_QUAD},
                  {{"IDS_IMV1_PERI", L"PERI"}, ID_IMV1_PERI, view == FE_VIEW_IMV1_PERI}}};
    AppendEntry(hostMenu, fisheye, language);
    AppendEntry(hostMenu, panomorph, language);
}

}  // namespace orbilens
