/*
 * Turns the host's FEParams records into lens circles for the viewer's state, the camera's slot
 * and the settings file, and fills in such records on request. SetLensParams keeps a record in the
 * slot and either applies it at once or has the viewer save and reread its settings.
 * ApplyStoredLensParams uses the kept record later, when a first frame has told the stream's size.
 * The two share m_pStoredFamily, which names the family whose circle has already gone into the
 * file. Families are compared by address, so pointers to the shared kFamily objects must be used,
 * not copies.
 */
#include "interface/lens_records.h"

#include <algorithm>

#include "support/trace.h"
#include "viewer/fisheye_dlg.h"
#include "viewer/resolution_families.h"
#include "viewer/settings_keys.h"

namespace orbilens {
namespace {

// What a record does depends on the width that it names.
constexpr int kWidestIgnoredStream = 320;    // up to here it does not describe the main stream
constexpr int kWidestRepeatedStream = 1000;  // up to here it counts even if it says nothing new
// A record from 321 to 1279 wide thus replaces the slot's main stream, but the viewer rereads its
// settings instead of applying it.
constexpr int kNarrowestAppliedStream = 1280;
constexpr int kWidestStoredStream = 4095;  // beyond this a first frame does not apply it

// A generic circle whose centre is not below this row is a placeholder.
constexpr int kPlaceholderRow = 50;

constexpr int kLongestSide = 32767;

// Sr does not count here. CircleOf turns negative lengths into 0, so those read as absent too.
bool IsPresent(const LensCircle& circle) {
    return circle.u > 0 && circle.v > 0 && circle.Lr > 0;
}

LensCircle WithOneRadius(LensCircle circle) {
    circle.Sr = circle.Lr;
    return circle;
}

// In a range in which no arithmetic on it overflows.
LensCircle CircleOf(const FEParams& record, const ResolutionFamily* family) {
    const auto limit = [](int length) { return std::clamp(length, 0, kLongestSide); };
    const LensCircle circle = RecordCircle(record, family);
    return {limit(circle.u), limit(circle.v), limit(circle.Lr), limit(circle.Sr)};
}

// Folds every type but the generic one into 0. ApplyRecord keeps the difference between zero and
// other types in m_bLens170.
int LensTypeOf(const FEParams& record) {
    return record.FETYPE == kGenericLensType ? kGenericLensType : 0;
}

// The circle that a record has for a family, as it goes into the settings file.
std::optional<LensCircle> CircleToApply(const FEParams& record, const ResolutionFamily* family) {
    const LensCircle generic = CircleOf(record, nullptr);
    // Without a family only the generic circle is left to use, and u alone decides: 50 gives
    // nothing, 51 gives the circle.
    if (!family) return generic.u > kPlaceholderRow ? std::optional(generic) : std::nullopt;

    const LensCircle own = CircleOf(record, family);
    if (!IsPresent(own)) return std::nullopt;
    // The 1M circle may be one that was only derived from a larger sensor's.
    if (family == &kFamily1M && IsPresent(generic) && generic.u != own.u) return generic;
    // The file gets one radius for these two families, while CircleToKeep leaves the record's
    // second one in the slot. With Lr 750 and Sr 740, the file gets 750 twice and the slot keeps
    // 740.
    return family == &kFamily3M || family == &kFamily2048 ? WithOneRadius(own) : own;
}

// The same for the main-stream record, which differs in its second radius.
LensCircle CircleToKeep(const FEParams& record, const ResolutionFamily* family, const LensCircle& applied) {
    const bool ownSr = family == &kFamily3M || family == &kFamily2048 || family == &kFamily5M;
    return ownSr ? CircleOf(record, family) : WithOneRadius(applied);
}

void StoreCircle(const HostLink& host, Size stream, int lensType, const LensCircle& circle) {
    WriteLensKeys(host.Ini().Camera(host.Camera()), KeyPrefixesFor(stream, lensType).lens, circle);
}

bool SaysNothingNew(const FEParams& record, const MainStream& main) {
    // While the main stream is no wider than this, even an all-zero record gets through, and so
    // can make the viewer reread its settings.
    if (main.size.width <= kWidestRepeatedStream) return false;
    const LensCircle generic = RecordCircle(record, nullptr);
    return (record.nW == main.size.width && generic == WithOneRadius(main.circle)) ||
           (record.nW == 0 && generic == LensCircle{});
}

void ApplyRecord(CameraSlot& slot, CFishEyeDlg& viewer) {
    const FEParams& record = slot.m_feParamsCam;
    MainStream& main = slot.m_MainStream;
    const ResolutionFamily* const family = FindFamily(main.size, LensTypeOf(record));
    const auto circle = CircleToApply(record, family);
    {
        const auto view = viewer.State().Edit();
        const LensCircle shown = view->m_LensCircle;
        // Worked out before m_nSrcW is overwritten. A record without a usable circle keeps the one
        // shown, at the new scale: going from 1280 to 2560 gives a growth of 2. With no earlier
        // width the scale stays 1.
        const float growth = view->m_nSrcW > 0 ? static_cast<float>(record.nW) / view->m_nSrcW : 1;
        view->m_nSrcW = record.nW;
        view->m_nSrcH = record.nH;
        view->m_bLens170 = record.FETYPE != 0;
        view->m_nLensType = LensTypeOf(record);
        // A copy still pending would replace the new main circle at the next steady frame, in
        // FollowFrameSize.
        view->m_bStoredCircleDirty = false;
        main.circle = circle ? CircleToKeep(record, family, *circle) : ScaleCircle(shown, growth);
        SetMainStreamCircle(*view, circle.value_or(main.circle), main.size);
    }
    // The edit of the view has ended with the block above, and the file's turn comes. A circle
    // from the record is stored and its family remembered. If only the family is known, the file's
    // circle replaces the scaled one; with neither, the scaled one stands.
    if (circle) {
        StoreCircle(viewer.Host(), main.size, LensTypeOf(record), *circle);
        slot.m_pStoredFamily = family;
    } else if (family) {
        main.circle = WithOneRadius(viewer.Settings().ReadToIni(main.size));
    }
    const IniSection section = viewer.Host().Ini().Camera(viewer.Host().Camera());
    section.SetInt("LastSettingnW", record.nW);
    section.SetInt("LastSettingnH", record.nH);
    viewer.Refresh();
}

void RefreshFromSettings(CameraSlot& slot, CFishEyeDlg& viewer) {
    constexpr int kLeastSavedRow = 51;
    const ViewState before = viewer.State().Get();
    if (before.m_nSrcW == 0) return;
    // Saving comes before the reread below, which would otherwise bring back older values. A
    // circle with a smaller u is not saved, so it cannot overwrite a good one in the file.
    if (before.m_LensCircle.u >= kLeastSavedRow) viewer.Settings().WriteToIni();

    MainStream& main = slot.m_MainStream;
    // The main stream only grows here: a 640 wide source leaves a 2560 wide main stream as it is.
    if (before.m_nSrcW > main.size.width) main.size = before.SourceSize();
    viewer.State().Edit()->m_nLensType = LensTypeOf(slot.m_feParamsCam);
    main.circle = WithOneRadius(viewer.Settings().ReadToIni(main.size));

    // A pass that is drawing keeps its own frame alive.
    if (viewer.Host().Identity().m_strHostName == kPlaybackHost) viewer.Frames().Release();
    // Fetched anew, because `before` was copied ahead of the reread.
    const ViewMode mode = viewer.State().Get().m_nModeCode;
    viewer.Modes().SwitchTo(mode);
}

// The file names the family by its size alone, and an unknown size counts as the smallest.
const ResolutionFamily& StoredFamily(Size size) {
    // At this width the height decides: the exact size is the 2048 family, and any other height
    // counts as 3M.
    if (size.width == kFamily2048.size.width) return size == kFamily2048.size ? kFamily2048 : kFamily3M;
    const ResolutionFamily* const family = FindFamily(size);
    return family ? *family : kFamily1M;
}

}  // namespace

void SetLensParams(int nCam, CameraSlot& slot, CFishEyeDlg* viewer, const FEParams* record) {
    if (record) {
        Trace("Zorim_Fish_Alignment_Parms_iCmd_nCam=%d_nW=%d_u=%d_v=%d_Lr=%d_FETYPE=%d", nCam, record->nW,
              record->genericU, record->genericV, record->genericLr, record->FETYPE);
        if (SaysNothingNew(*record, slot.m_MainStream)) return Trace("Zorim_Return_the same FE Params");
        // Returns before anything is kept, so the slot still has its former record and the viewer
        // is not refreshed.
        if (record->nW > kLongestSide || record->nH < 0 || record->nH > kLongestSide) return;

        slot.m_feParamsCam = *record;
        // The new record has not reached the file for any family yet. ApplyRecord sets this again
        // once it has stored a circle.
        slot.m_pStoredFamily = nullptr;
        if (record->nW > kWidestIgnoredStream)
            slot.m_MainStream = {CircleOf(*record, nullptr), {record->nW, record->nH}};
    }
    if (!viewer) return;
    if (record && record->nW >= kNarrowestAppliedStream) {
        ApplyRecord(slot, *viewer);
    } else {
        RefreshFromSettings(slot, *viewer);
    }
    Trace("Zorim__SetInfo_cmd=1_out");
}

void ReportLensParams(CFishEyeDlg& viewer, FEParams& record) {
    const ViewState view = viewer.State().Get();
    const ResolutionFamily* const family = FindFamily(view.SourceSize(), view.m_nLensType);
    SetRecordCircle(record, family, view.m_LensCircle);
    // For an unknown family the host's own nCam stays in the record.
    if (family) record.nCam = viewer.Host().Camera();
    record.nW = view.m_nSrcW;
    record.nH = view.m_nSrcH;
}

void ReportStoredLensParams(int nCam, const HostIdentity& host, FEParams& record) {
    Trace("Zorim__Fish_Cmd_Getfishpar_SetInfo__m_fishDlg==NULL");
    const CameraSettingsIni ini(host.OrMainProgram());
    const ResolutionFamily& family = StoredFamily(
        {ini.GetCameraInt(nCam, "LastSettingnW", 0), ini.GetCameraInt(nCam, "LastSettingnH", 0)});
    const auto [u, v, Lr, Sr] = family.usualCircle;
    // The sources rank as camera section, short camera section, usual circle of the family: the
    // result of each is the fallback for the one before it.
    const LensCircle fallback = ReadLensKeys(ini.ShortCamera(nCam), family.lensKey, {u, v, Lr, Sr});
    SetRecordCircle(record, &family, ReadLensKeys(ini.Camera(nCam), family.lensKey, fallback));
    // This is the family's size, not the one read from the file, so an unknown size is reported as
    // that of the 1M family.
    record.nW = family.size.width;
    record.nH = family.size.height;
}

void ApplyStoredLensParams(CameraSlot& slot, CFishEyeDlg& viewer, Size stream) {
    const FEParams& record = slot.m_feParamsCam;
    // Set ahead of the returns below, so the viewer gets the lens type even when no circle is
    // stored.
    viewer.State().Edit()->m_nLensType = LensTypeOf(record);

    // Storing it a second time would undo an alignment that the user has made since.
    const ResolutionFamily* const family = FindFamily(stream, LensTypeOf(record));
    if (!family || family == slot.m_pStoredFamily) return;
    if (record.nW < kNarrowestAppliedStream || record.nW > kWidestStoredStream) return;
    // For a stream of this width the record must have circles for both families, or nothing is
    // stored.
    if (stream.width == kFamily2048.size.width &&
        !(IsPresent(CircleOf(record, &kFamily3M)) && IsPresent(CircleOf(record, &kFamily2048)))) {
        return;
    }
    const auto circle = CircleToApply(record, family);
    if (!circle) return;
    StoreCircle(viewer.Host(), stream, LensTypeOf(record), *circle);
    // Reached only after a circle was stored, so a record that had none for this family is looked
    // at again next time.
    slot.m_pStoredFamily = family;
    if (!viewer.Host().Ini().HasNamedSections()) Trace("Zorim__ReLoadParams################");
}

std::optional<LensCircle> RestoreLensCircle(const FEParams& record, Size stream) {
    const ResolutionFamily* const family = FindFamily(stream, LensTypeOf(record));
    // Without a family the generic circle fits only the width it was given for: one for 1600 is
    // not used on a stream of 1920.
    if (record.genericV == 0 || (!family && record.nW != stream.width)) return std::nullopt;
    return CircleToApply(record, family);
}

}  // namespace orbilens
