/*
 * Runs two modal dialogs for a viewer: one fits a lens circle to a still of the newest frame, the
 * other picks a file. Both finish with the shared state before the modal loop starts, so nothing
 * stays held while the user decides. A confirmed circle goes to LensCalibration with the size of
 * the frame it was fitted on, a picked path into g_strOpenFilePath.
 */
#include "viewer/dialogs/image_commands.h"

#include <commdlg.h>

#include <iterator>
#include <memory>
#include <string>

#include "render/thumbnail.h"
#include "render/view_renderer.h"
#include "support/trace.h"
#include "viewer/dialogs/alg_img.h"

namespace orbilens {
namespace {

Guarded<std::wstring> g_strOpenFilePath;

// The dialog keeps a copy of its own, since frames go on arriving while it is open.
std::unique_ptr<AlgImg> MakeAlignmentDialog(const Frame& frame, const ViewState& view) {
    // Holds the converted picture of a frame that is not Rgb24, so it must live until AlgImg has
    // been constructed.
    Thumbnail converter;
    const ConstRgbView still =
        frame.Format() == PixelFormat::Rgb24 ? frame.Rgb() : converter.Make(frame, frame.Extent());
    if (still.IsEmpty()) {
        Trace("CreateMemFail");
        return nullptr;
    }
    return std::make_unique<AlgImg>(still, FitToFrame(view, frame).m_LensCircle);
}

}  // namespace

void OnImageAlignment(CameraWindow& window, SharedViewState& state, const InputFrames& frames,
                      LensCalibration& calibration) {
    const ViewState view = state.Get();
    auto frame = frames.Latest();
    if (!frame || IsSmallFrame(frame->Extent()) || view.m_bRemoteRenderer) return;
    const Size source = frame->Extent();
    const auto dialog = MakeAlignmentDialog(*frame, view);
    // The frame is given back before the modal loop; its size was taken first because Adopt still
    // needs it.
    frame.reset();
    if (!dialog) return;

    const bool confirmed = window.RunModal(*dialog) == IDOK;
    // Cancelling resets this view too; only adopting the circle depends on the confirmation.
    state.Edit()->Cpu(SubView::Single) = {};
    if (const LensCircle circle = dialog->Result(); confirmed && circle.u > 0 && circle.v > 0)
        calibration.Adopt(circle, source);
}

void OnOpenFile(CameraWindow& window, SharedViewState& state) {
    {
        // The enclosing braces end this edit before the file dialog opens.
        const auto view = state.Edit();
        view->m_bAutoPan = false;
        for (const SubView quarter : {SubView::QuadLu, SubView::QuadRu, SubView::QuadLd, SubView::QuadRd}) {
            view->Cpu(quarter).G_Img_scale = 0;
        }
    }

    wchar_t path[MAX_PATH] = L"*.avi";
    // The current folder is the host's, and stays.
    OPENFILENAMEW request{
        .lStructSize = sizeof request,
        .hwndOwner = window.Handle(),
        .lpstrFilter = L"Video File(*.avi)\0*.avi\0Image File(*.bmp)\0*.bmp\0All File(*.*)\0*.*\0",
        .lpstrFile = path,
        .nMaxFile = static_cast<DWORD>(std::size(path)),
        .Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
        .lpstrDefExt = L"avi"};
    // A cancel returns zero and leaves the remembered path as it was.
    if (GetOpenFileNameW(&request)) {
        const HANDLE file =
            CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        *g_strOpenFilePath.Edit() = path;
    }
    if (window.Handle()) MoveWindow(window.Handle(), 0, 0, kFullViewSize.width, kFullViewSize.height, TRUE);
}

}  // namespace orbilens
