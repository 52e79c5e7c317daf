/*
 * Builds the list of view names that suits a camera. A paired camera gets the three pair views,
 * one with a panomorph dialog gets a single name, and for the rest the saved mode decides. The
 * mount read from the settings is also written into the state of an open viewer, so asking for the
 * list can change that viewer.
 */
#include "interface/view_list.h"

#include <initializer_list>
#include <string_view>

#include "lenses/panomorph/panomorph_settings.h"
#include "support/settings_file.h"
#include "support/text.h"
#include "support/trace.h"
#include "viewer/fisheye_dlg.h"

namespace orbilens {
namespace {

void SetNames(FEViewList& list, std::initializer_list<std::string_view> names) {
    list.nCount = 0;
    // nCount serves as the write index and ends as the number of names.
    for (const std::string_view name : names) ToField(name, list.szNames[list.nCount++]);
}

void ListPairViews(const CFishEyeDlg* viewer, FEViewList& list) {
    // Without a viewer there is no language object to ask, so fixed English names are used.
    if (!viewer) return SetNames(list, {"360 View", "PIP View", "Fisheye View"});
    const CLanguage& language = viewer->Language();
    SetNames(list, {Narrow(language.GetText("IDS_PPTZ_360", L"360 Panorama View")),
                    Narrow(language.GetText("IDS_PPTZ_PIP", L"PIP View")),
                    Narrow(language.GetText("IDS_PPTZ_Circle", L"Fisheye View"))});
}

void ListModeViews(const CameraSettingsIni& ini, int nCam, Mount mount, FEViewList& list) {
    // The first flag that is set wins. M1 defaults to 1, so a camera with nothing saved lists the
    // quad views. With all four flags at 0 the list stays as the caller passed it.
    if (ini.GetCameraInt(nCam, "M1", 1)) {
        SetNames(list,
                 {"Quad View", "Quad_Left-Top", "Quad_Right-Top", "Quad_Left-Bottom", "Quad_Right-Bottom"});
    } else if (ini.GetCameraInt(nCam, "M2", 0)) {
        SetNames(list, {"360 View", "360_Left-Top", "360_Right-Top", "Panorama"});
    } else if (ini.GetCameraInt(nCam, "M3", 0)) {
        if (mount == Mount::Wall) return SetNames(list, {"180 View"});
        SetNames(list, {"180 View", "180_Top", "180_Down"});
    } else if (ini.GetCameraInt(nCam, "M5", 0)) {
        SetNames(list, {"PTZ View"});
    }
}

}  // namespace

void GetViewList(int nCam, const tagFisheyeCam& camera, bool paired, const HostIdentity& host,
                 FEViewList& list) {
    Trace("Zorim__CallBack_GetFEInfo");
    const CameraSettingsIni ini(nCam >= kFirstPlaybackCamera
                                    ? HostIdentity{std::string(kPlaybackHost), host.m_strHostSuffix}
                                    : host.OrMainProgram());
    const Mount mount = MountFromCode(ini.GetCameraInt(nCam, "CameraPos_Flag", 0));
    CFishEyeDlg* const viewer = camera.pFishEyeDlg.get();
    if (viewer) viewer->State().Edit()->m_nMountType = mount;

    if (paired) {
        ListPairViews(viewer, list);
    } else if (camera.pIMV1Dlg) {
        SetNames(list, {"IMV1 View"});
        // The name stays in the first field, but the count is 0 until the lens has been
        // recognised.
        list.nCount = PanomorphIni(host, nCam).WasLensRecognised() ? 1 : 0;
        Trace("Zorim__IMV1 View");
    } else {
        ListModeViews(ini, nCam, mount, list);
    }
}

}  // namespace orbilens
