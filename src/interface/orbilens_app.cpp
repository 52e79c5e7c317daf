#include "interface/orbilens_app.h"

#include <objidl.h>
// GDI+ needs the COM declarations first.
#include <gdiplus.h>

#include <atomic>
#include <utility>

#include "lenses/wide_angle/fov_settings.h"
#include "render/gpu/fisheye_v2.h"
#include "support/trace.h"
#include "viewer/gpu_lifetime.h"
#include "viewer/menu/host_menu.h"
#include "viewer/navigation/node_press.h"
#include "viewer/panes/node_background.h"
#include "viewer/panes/node_registry.h"
#include "viewer/panes/pip_points.h"
#include "viewer/partner/partner_link.h"
#include "viewer/shared_options.h"
#include "viewer/tracking/tracking_plugin.h"

namespace orbilens {
namespace {

// Calls of IFishEye_Create that no IFishEye_Release has matched yet, whether or not they made an object.
// The settings dialog makes these calls too, on a thread with which the host cannot take turns.
std::atomic<int> g_nFishEyeObjects = 0;

}  // namespace

COrbilensApp theApp;

void COrbilensApp::AddObject() {
    if (g_nFishEyeObjects++ == 0) InitInstance();
}

void COrbilensApp::RemoveObject() {
    g_bHostMenuMode = false;
    if (g_nFishEyeObjects > 0 && --g_nFishEyeObjects == 0) ExitInstance();
}

void COrbilensApp::InitInstance() {
    Trace("Zorim_COrbilensApp_InitInstance");
    LoadDirect3D();
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);
}

void COrbilensApp::ExitInstance() {
    Trace("Zorim_COrbilensApp_ExitInstance_GPU_Uninit");
    PartnerLink::EndKeptPartners();
    TrackingPlugin::Release();
    g_nodeRegistry.RemoveAll();
    g_nNodeBackColor = kNoBackColor;
    g_PipPresetPoints.Clear();
    *g_ptPipCanvas.Edit() = {};
    ReleaseGpuRenderer();
    *g_nodePress.Edit() = {};
    Trace("Zorim__FE_OBJTRACKTerminate");
    UnloadDirect3D();
    g_bFovApplyAll = false;
    ResetSharedOptions();
    if (m_gdiplusToken) Gdiplus::GdiplusShutdown(std::exchange(m_gdiplusToken, 0));
    Trace("Zorim_COrbilensApp_ExitInstance");
}

}  // namespace orbilens
