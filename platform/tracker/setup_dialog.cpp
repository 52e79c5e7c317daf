#include "tracker/setup_dialog.h"

#include <commctrl.h>

#include <utility>

#include "tracker/exclusive.h"
#include "tracker/resource_ids.h"

namespace trevisant {
namespace {

constexpr UINT_PTR kRepaintTimer = 1;
constexpr UINT kRepaintIntervalMs = 60;

void DrawBox(HDC dc, RECT box) {
    constexpr int kThickness = 2;
    SetDCBrushColor(dc, RGB(255, 0, 0));
    for (int i = 0; i < kThickness; ++i, InflateRect(&box, -1, -1)) {
        FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
}

}  // namespace

SetupDialog::SetupDialog(UnitSettings settings)
    : Dialog(IDD_TRACKING_SETUP),
      m_settings(std::move(settings)),
      m_nStoredSensitivity(m_settings.Sensitivity()),
      m_detector(m_nStoredSensitivity) {}

bool SetupDialog::Run(HWND parent) {
    m_hParent = parent;
    return DoModal(parent) == IDOK;
}

void SetupDialog::SetImage(const Strip& strip) {
    const Size size = strip.pixels.Extent();
    const Exclusive lock(m_lock);
    m_pixels.resize(static_cast<size_t>(size.width) * static_cast<size_t>(size.height));
    m_size = size;
    auto out = m_pixels.begin();
    for (int y = 0; y < size.height; ++y) {
        const uint8_t* in = strip.pixels.Row(strip.bottomUp ? size.height - 1 - y : y);
        for (int x = 0; x < size.width; ++x, in += 3) *out++ = {in[0], in[1], in[2]};
    }
    m_target = m_detector.Detect(strip);
}

LRESULT SetupDialog::WindowProc(const ui::Message& message) {
    switch (message.id) {
        case WM_HSCROLL: OnSlider(); return 0;
        case WM_TIMER: OnTimer(); return 0;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
            DrawStrip(item.hDC, item.rcItem);
            return TRUE;
        }
    }
    return Dialog::WindowProc(message);
}

bool SetupDialog::OnInitDialog() {
    const HWND slider = Item(IDC_SENSITIVITY);
    SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(kLeastSensitivity, kMostSensitivity));
    SendMessageW(slider, TBM_SETPOS, TRUE, m_nStoredSensitivity);
    CentreOn(m_hParent);
    SetTimer(Handle(), kRepaintTimer, kRepaintIntervalMs, nullptr);
    return true;
}

void SetupDialog::OnOK() {
    const int sensitivity = SliderPosition();
    if (sensitivity == m_nStoredSensitivity) return End(IDCANCEL);
    if (m_settings.SetSensitivity(sensitivity)) return End(IDOK);
    MessageBoxW(Handle(), L"The setting could not be saved.", ui::GetText(Handle()).c_str(), MB_ICONWARNING);
}

void SetupDialog::OnSlider() {
    const int sensitivity = SliderPosition();
    const Exclusive lock(m_lock);
    m_detector.SetSensitivity(sensitivity);
}

void SetupDialog::OnTimer() {
    if (m_hParent && !IsWindow(m_hParent)) return End(IDCANCEL);
    InvalidateRect(Item(IDC_TRACKING_STRIP), nullptr, FALSE);
}

void SetupDialog::DrawStrip(HDC dc, const RECT& area) {
    const Size shown{area.right, area.bottom};
    const Exclusive lock(m_lock);
    if (m_size.IsEmpty()) {
        PatBlt(dc, 0, 0, shown.width, shown.height, BLACKNESS);
        return;
    }
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), m_size.width, -m_size.height, 1, 32, BI_RGB}};
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, shown.width, shown.height, 0, 0, m_size.width, m_size.height, m_pixels.data(),
                  &format, DIB_RGB_COLORS, SRCCOPY);
    if (!m_target) return;
    const auto across = [&](int x) { return MulDiv(x, shown.width, m_size.width); };
    const auto down = [&](int y) { return MulDiv(y, shown.height, m_size.height); };
    DrawBox(dc,
            {across(m_target->left), down(m_target->top), across(m_target->right), down(m_target->bottom)});
}

int SetupDialog::SliderPosition() const {
    return static_cast<int>(SendMessageW(Item(IDC_SENSITIVITY), TBM_GETPOS, 0, 0));
}

}  // namespace trevisant
