/*
 * Keeps a slider, an edit box and two previews in step. Moving the slider sets the angle in
 * m_choice and writes it to the edit box, whose change notice sets the slider's position in turn.
 * The dewarped preview is rebuilt from the source picture when a scroll ends, and OnPaint draws
 * both pictures from memory.
 */
#include "lenses/wide_angle/fov_dialog.h"

#include <commctrl.h>

#include <string>

#include "lenses/wide_angle/fov_settings.h"
#include "render/core/perspective_table.h"
#include "resources/resource_ids.h"

namespace orbilens {
namespace {

// The slider and the edit box show twice the field of view.
constexpr int kStepsPerDegree = 2;

constexpr Size kPreviewSize{400, 300};
// The source preview is 400 wide, which leaves a gap of 10 pixels.
constexpr int kDewarpedLeft = 410;
constexpr int kMinPreviewPixels = 100;

}  // namespace

FovDialog::FovDialog(const Picture& source, FovChoice initial, bool offersApplyAll)
    : LocalizedDialog(IDD_FIELD_OF_VIEW),
      m_source(source),
      m_bOffersApplyAll(offersApplyAll),
      m_choice(initial) {}

LRESULT FovDialog::WindowProc(const ui::Message& message) {
    switch (message.id) {
        case WM_HSCROLL: OnHScroll(LOWORD(message.wParam)); return 0;
        case WM_PAINT: OnPaint(); return 0;
    }
    return LocalizedDialog::WindowProc(message);
}

bool FovDialog::OnInitDialog() {
    LoadTexts();
    SetChecked(IDC_FOV_APPLY_ALL, m_choice.applyAll);
    ui::SetVisible(Item(IDC_FOV_APPLY_ALL), m_bOffersApplyAll);

    const HWND slider = Item(IDC_FOV_SLIDER);
    // The range has to be set before ShowAngle, whose text change positions the slider: 120
    // degrees is position 240, and a trackbar's default range ends at 100.
    SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(1, kMaxFov * kStepsPerDegree));
    // An arrow key that moved it by less than a degree would be rounded away.
    SendMessageW(slider, TBM_SETLINESIZE, 0, kStepsPerDegree);
    ShowAngle();
    RebuildAndDraw();
    return true;
}

bool FovDialog::OnCommand(int id, int code) {
    if (id == IDC_FOV_APPLY_ALL && code == BN_CLICKED) {
        m_choice.applyAll = IsChecked(id);
    } else if (id == IDC_FOV_ANGLE && code == EN_CHANGE) {
        SendMessageW(Item(IDC_FOV_SLIDER), TBM_SETPOS, TRUE, GetDlgItemInt(Handle(), id, nullptr, FALSE));
    } else {
        return LocalizedDialog::OnCommand(id, code);
    }
    return true;
}

void FovDialog::OnHScroll(int code) {
    // The division drops odd positions: 241 gives 120 degrees, and ShowAngle then writes 240,
    // which moves the slider back as well.
    m_choice.fov = static_cast<int>(SendMessageW(Item(IDC_FOV_SLIDER), TBM_GETPOS, 0, 0)) / kStepsPerDegree;
    ShowAngle();
    // During a drag only the number follows, since a rebuild computes a new table and remaps the
    // whole picture.
    if (code == SB_ENDSCROLL) RebuildAndDraw();
}

void FovDialog::OnPaint() {
    const PaintDC dc(Handle());
    // A right-to-left dialog swaps the previews, but must not mirror what they show.
    if (Language().IsRightToLeft()) SetLayout(dc, LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED);
    DrawPreview(dc, m_source.pixels, 0);
    DrawPreview(dc, m_pDewarped.View(), kDewarpedLeft);
}

void FovDialog::LoadTexts() {
    static constexpr DialogText kTexts[] = {
        {IDOK, "IDOK", L"OK"},
        {IDCANCEL, "IDCANCEL", L"CANCEL"},
        {IDC_FOV_SOURCE_LABEL, "IDS_ImgOrg", L"Original Image"},
        {IDC_FOV_DEWARPED_LABEL, "IDS_ImgDe", L"Dewarped Image"},
        {IDC_FOV_ANGLE_LABEL, "IDS_FOV", L"Field of View Angle(0~360) : "},
        {IDC_FOV_GROUP, "IDS_Settings", L"Settings "},
        {IDC_FOV_DEGREE_LABEL, "IDS_Degree", L"Degree "},
        {DialogText::kCaption, "IDS_WALDDLGSETTING", L"Wide Angle Dewarping Setting"},
        {IDC_FOV_APPLY_ALL, "IDS_Apply_All", L"Apply All"},
    };
    Localize(kTexts);
}

// The slider follows the edit box.
void FovDialog::ShowAngle() {
    SetItemText(IDC_FOV_ANGLE, std::to_wstring(m_choice.fov * kStepsPerDegree));
}

void FovDialog::RebuildAndDraw() {
    const Size size = m_source.pixels.Extent();
    // The steps depend on each other, and the chain stops at the first that fails.
    const bool built = BuildPerspectiveTable(m_pTable, PerspectiveTableParams::For(size, m_choice.fov)) &&
                       m_pDewarped.Resize(size) &&
                       RemapTableDispatch(m_pTable, m_source.pixels, m_pDewarped.View(), {m_pfnRemap});
    if (!built) m_pDewarped.Release();
    // After a failure the background is erased, because DrawPreview skips the empty image and the
    // old preview would stay on screen. A new picture covers the old one, so it needs no erasing.
    InvalidateRect(Handle(), nullptr, !built);
}

void FovDialog::DrawPreview(HDC dc, ConstRgbView image, int x) {
    if (image.width * image.height < kMinPreviewPixels) return;
    m_painter.Draw(dc, Rect::At({x, 0}, kPreviewSize), {image, m_source.order});
}

}  // namespace orbilens
