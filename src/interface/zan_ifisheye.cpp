#include "interface/zan_ifisheye.h"

#include <optional>

#include "interface/snapshots.h"
#include "support/shared_events.h"
#include "support/trace.h"
#include "viewer/fisheye_dlg.h"

namespace orbilens {
namespace {

// What the operations have in common: they act on a valid camera number only, and return the number.
template <typename Body>
int ForCamera(const char* operation, int nCam, Body&& body) {
    if (IsCameraNumber(nCam)) Contain(operation, body);
    return nCam;
}

std::optional<PixelFormat> FormatOf(int nFormat) {
    if (nFormat == FE_FMT_YUV) return PixelFormat::Yuy2;
    if (nFormat == FE_FMT_RGB24) return PixelFormat::Rgb24;
    return std::nullopt;
}

}  // namespace

ZanIFishEye::ZanIFishEye() : m_events(HoldComponentEvents()) {}

ZanIFishEye::~ZanIFishEye() {
    Contain("IFishEye_Release", [this] { m_sessions.CloseAll(); });
}

HWND ZanIFishEye::Open(int nCam, HWND hParent, int nType) {
    HWND window = nullptr;
    ForCamera("Open", nCam, [&] { window = m_sessions.Open(nCam, hParent, nType); });
    return window;
}

int ZanIFishEye::Close(int nCam) {
    return ForCamera("Close", nCam, [&] { m_sessions.Close(nCam); });
}

BYTE ZanIFishEye::SetCallBack(CFishEyeCallBack* pCallBack) {
    Contain("SetCallBack", [&] {
        // The open cameras follow at once: the host may be about to free the old object.
        const Lock lock(m_cameras.m_csCams);
        m_host.m_pFishcallback = pCallBack;
        for (const tagFisheyeCam& camera : m_cameras.All()) camera.Host()->SetCallBack(pCallBack);
    });
    return TRUE;
}

int ZanIFishEye::MoveCameraWindow(int nCam, RECT* pRect) {
    return ForCamera("MoveCameraWindow", nCam, [&] {
        if (pRect) m_sessions.MoveCameraWindow(nCam, *pRect);
    });
}

int ZanIFishEye::VideoInput(int nCam, BYTE* pData, int nWidth, int nHeight, int nFormat, BYTE bBottomUp) {
    return ForCamera("VideoInput", nCam, [&] {
        if (!pData && nWidth == 0 && nHeight == 0) return m_intake.EmptyFrame(nCam);
        const Size size{nWidth, nHeight};
        const auto format = FormatOf(nFormat);
        if (!pData || !IsValidImageSize(size) || !format) return;
        m_intake.VideoInput(nCam, {pData, size, *format, bBottomUp != 0});
    });
}

int ZanIFishEye::SetInfo(int nCam, int iCmd, int nValue, void* pParam) {
    Contain("SetInfo", [&] { m_commands.SetInfo(nCam, iCmd, nValue, pParam); });
    return nCam;
}

int ZanIFishEye::SetISDDR(int nCam, BOOL) {
    return ForCamera("SetISDDR", nCam, [&] {
        if (const auto viewer = m_cameras.Find(nCam).pFishEyeDlg) {
            viewer->Refresh();
            Trace("Zorim__ISDDR");
        }
    });
}

int ZanIFishEye::EnableImageAlignment(int nCam, BOOL b) {
    return ForCamera("EnableImageAlignment", nCam, [&] {
        g_bAlignEnabled[nCam] = b != FALSE;
        if (const auto viewer = m_cameras.Find(nCam).pFishEyeDlg)
            viewer->State().Edit()->m_bAlignEnabled = b != FALSE;
    });
}

int ZanIFishEye::GetSnapShot(int nCam, FESnapShot* pOut) {
    return ForCamera("GetSnapShot", nCam, [&] {
        if (pOut) orbilens::GetSnapShot(m_cameras.Find(nCam), *pOut);
    });
}

int ZanIFishEye::SetWideAngleFov(int nCam, BYTE* pFrame, int nWidth, int nHeight, int nMode, BOOL bFlip) {
    return ForCamera("SetWideAngleFov", nCam, [&] {
        const auto format = FormatOf(nMode);
        if (!format || nWidth < 0 || nHeight < 0) return;
        m_wideAngle.SetWideAngleFov(nCam, {pFrame, {nWidth, nHeight}, *format, bFlip != FALSE});
    });
}

int ZanIFishEye::WideAngleInput(int nCam, BYTE* pIn, BYTE* pOut, int nWidth, int nHeight, int nMode, int) {
    return ForCamera("WideAngleInput", nCam, [&] {
        const Size size{nWidth, nHeight};
        const auto format = FormatOf(nMode);
        if (format && IsValidImageSize(size)) m_wideAngle.WideAngleInput(nCam, {pIn, size, *format}, pOut);
    });
}

int ZanIFishEye::PushSettingFrame(int nCam, BYTE* pData, int nWidth, int nHeight, int nFormat, BYTE bBottomUp,
                                  int nMode) {
    return ForCamera("PushSettingFrame", nCam, [&] {
        const Size size{nWidth, nHeight};
        if (nMode != 1 || !pData || !IsValidImageSize(size) || nFormat != FE_FMT_YUV) return;
        m_settingDialog.PushSettingFrame(nCam, {pData, size, PixelFormat::Yuy2, bBottomUp != 0});
    });
}

int ZanIFishEye::ShowSettingDialog(int nCam, int nType) {
    return ForCamera("ShowSettingDialog", nCam, [&] {
        m_settingDialog.ShowSettingDialog(nCam, nType);
        Trace("Zorim__DoModal_OK");
    });
}

}  // namespace orbilens
