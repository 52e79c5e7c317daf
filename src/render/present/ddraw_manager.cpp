/*
 * Shows an image in a window through the display library: the image is reduced onto a surface, and
 * the reduced part is then stretched over the destination. Draw secures a large enough surface
 * before it uses the display object. A failed set-up leaves neither object nor surface size
 * behind, so the next Draw tries again.
 */
#include "render/present/ddraw_manager.h"

#include "display/zan_ddraw.h"

namespace orbilens {
namespace {

constexpr int kSurfaces = 1;

// The steps for a destination that is wider than the image divided by `widthDivisor`. The first match holds.
struct StepRow {
    int widthDivisor;
    int heightDivisor;  // a destination is tall when it is higher than the image divided by this
    int tallStep;
    int flatStep;
};
constexpr StepRow kStepRows[] = {{2, 2, 0, 5}, {4, 2, 3, 1}, {8, 4, 4, 2}, {16, 8, 7, 6}};

}  // namespace

DownScale ChooseDownScale(Size image, Size destination) {
    for (const StepRow& row : kStepRows) {
        // An image of 1280 x 1024 for 400 x 300 skips the first row, as 400 <= 640, and matches
        // the second; 300 is not above 512, so it takes flat step 1. At a width of 80 or less no
        // row matches and the image stays whole.
        if (destination.width <= image.width / row.widthDivisor) continue;
        const int step = destination.height > image.height / row.heightDivisor ? row.tallStep : row.flatStep;
        const ZanDivisors divisors = kZanDownScaleSteps[step];
        return {step, {image.width / divisors.width, image.height / divisors.height}};
    }
    return {0, image};
}

bool CZanDDrawManager2::EnsureSurface(HWND window, Size size) {
    // Both sides must fit: a 1280 x 720 surface does not serve a 1024 x 1024 image and is replaced
    // by one of exactly that size.
    if (m_pDisplay && m_surface.width >= size.width && m_surface.height >= size.height) return true;
    Release();
    if (size.IsEmpty()) return false;

    m_pDisplay = ZanDDraw_Create(kZanDDrawId);
    const bool made = m_pDisplay && m_pDisplay->Init(window) && m_pDisplay->Open() >= 0 &&
                      m_pDisplay->CreateSurface(kZanFormatRgb24, size.width, size.height, 0) >= 0;
    if (made) {
        m_surface = size;
    } else {
        // m_surface is still empty here, so Release undoes a half-finished set-up without
        // releasing a surface.
        Release();
    }
    return made;
}

bool CZanDDrawManager2::Draw(HWND window, const Picture& picture, const Rect& destination) {
    const ConstRgbView& image = picture.pixels;
    if (image.IsEmpty() || !EnsureSurface(window, image.Extent())) return false;

    const auto [step, size] = ChooseDownScale(image.Extent(), destination.Extent());
    const ZanImage whole{image.pixels, image.width, image.height, picture.order == RowOrder::BottomUp};
    // Only this corner belongs to the reduced image; the surface may be larger, kept from an
    // earlier one.
    const RECT from{0, 0, size.width, size.height};
    const RECT to{destination.left, destination.top, destination.right, destination.bottom};
    return m_pDisplay->PutImage(window, &whole, step, kZanPixelsRgb24, &from, kSurfaces) >= 0 &&
           m_pDisplay->Blit(window, &from, &to, kSurfaces) >= 0;
}

void CZanDDrawManager2::Release() {
    if (!m_pDisplay) return;
    if (m_pDisplay->IsInitialized(kSurfaces)) {
        if (!m_surface.IsEmpty()) m_pDisplay->ReleaseSurface(kSurfaces);
        m_pDisplay->Uninit();
    }
    ZanDDraw_Release(m_pDisplay, kZanDDrawId);
    m_pDisplay = nullptr;
    m_surface = {};
}

}  // namespace orbilens
