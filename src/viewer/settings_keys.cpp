/*
 * Moves a viewer's settings between its state and the sections of a settings file. Tables pair
 * keys with fields or records, and the same tables drive reading and writing, so a new entry takes
 * part in both. The view keys come in two sets, one for the graphics path and one for the
 * processor path, and IsOnGpu picks the set to use. CopyStoredState carries the values that were
 * read from one state to another.
 */
#include "viewer/settings_keys.h"

#include <algorithm>
#include <cstdio>

#include "render/gpu/fisheye_v2.h"

namespace orbilens {
namespace {

// Anyone can edit the file, so a number is read into a range in which no arithmetic on it overflows.
struct Range {
    int lowest;
    int highest;
};
constexpr Range kPixels{0, 32767};
constexpr Range kOffset{-32767, 32767};
constexpr Range kGpuZoom{0, 800};
constexpr Range kCpuZoom{0, 88};
constexpr int kCpuTurn = 1440;
constexpr Range kCpuPan{kOffset.lowest, kCpuTurn};

// The fallback is clamped too, so a missing key also gives a value in range. A stored graphics
// zoom of 5000 reads as 800.
int Read(const IniSection& section, const std::string& key, Range range, int fallback = 0) {
    return std::clamp(section.GetInt(key, fallback), range.lowest, range.highest);
}

// Holding pointers to members lets one loop serve all four numbers of the circle.
constexpr struct {
    const char* key;
    int LensCircle::*field;
} kLensKeys[] = {
    {"u", &LensCircle::u}, {"v", &LensCircle::v}, {"Lr", &LensCircle::Lr}, {"Sr", &LensCircle::Sr}};

// Each name is followed by "Pan", "Tilt" and "Zoom"; a panorama has the first only.
constexpr struct GpuViewKeys {
    GpuRecord record;
    const char* name;
    bool panorama = false;
    // Where the pan starts if its key is missing: 1800 for the lower half panorama, 0 for the
    // others.
    int defaultPan = 0;
} kGpuViewKeys[] = {
    {kGpuQuadLu, "QuadLu"},
    {kGpuQuadRu, "QuadRu"},
    {kGpuQuadLd, "QuadLd"},
    {kGpuQuadRd, "QuadRd"},
    {kGpuSingle, "PTZ"},
    {kGpuPanoLu, "Lu360"},
    {kGpuPanoRu, "Ru360"},
    {kGpu180Upper, "Top180", true},
    {kGpu180Lower, "Down180", true, 1800},
};

constexpr struct CpuViewKeys {
    SubView view;
    const char* zoom;
    const char* move;
    const char* row;
    const char* pan;
    // Set for the two left quad views, whose move is written as 12.500000 where the others write
    // 12.
    bool fractionalMove = false;
} kCpuViewKeys[] = {
    {SubView::QuadRu, "M1_G_Img_scale_RU", "M1_VP_Move_Ru", "M1_viewRct_Ru_Y", "M1_M1_Ru_sita"},
    {SubView::QuadLu, "M1_G_Img_scale_LU", "M1_VP_Move_Lu", "M1_viewRct_Lu_Y", "M1_M1_Lu_sita", true},
    {SubView::QuadRd, "M1_G_Img_scale_RD", "M1_VP_Move_Rd", "M1_viewRct_Rd_Y", "M1_M1_Rd_sita"},
    {SubView::QuadLd, "M1_G_Img_scale_LD", "M1_VP_Move_Ld", "M1_viewRct_Ld_Y", "M1_M1_Ld_sita", true},
    {SubView::PanoRu, "M2_G_Img_scale_RU", "M2_VP_Move_Ru", "M2_viewRct_Ru_Y", "M2_M2_Ru_sita"},
    {SubView::PanoLu, "M2_G_Img_scale_LU", "M2_VP_Move_Lu", "M2_viewRct_Lu_Y", "M2_M2_Lu_sita"},
    {SubView::Single, "M5_G_Img_scale_RU", "M5_VP_Move_Ru", "M5_viewRct_Ru_Y", "M5_M5_Ru_sita"},
};
constexpr char kPanAngleKey[] = "Pan_angle";

// Evaluated at compile time, where dereferencing a failed search is an error, so the build breaks
// if the single view ever leaves the table.
constexpr GpuViewKeys kSingleGpuKeys = *std::ranges::find(kGpuViewKeys, kGpuSingle, &GpuViewKeys::record);
constexpr CpuViewKeys kSingleCpuKeys = *std::ranges::find(kCpuViewKeys, SubView::Single, &CpuViewKeys::view);

// One key for each bit of a mode code, lowest first. "M4" is a mode that no longer exists.
constexpr const char* kModeKeys[] = {"M1", "M2", "M3", "M4", "M5"};

enum class Place { Camera, Global };
// Reading and copying go through all of these flags, writing only through those marked as written.
// The place decides which of the two sections holds the key.
constexpr struct {
    Place place;
    const char* key;
    bool ViewState::*flag;
    int fallback;
    bool written = true;  // else the frame-rate dialog writes it
} kFlagKeys[] = {
    {Place::Camera, "AutoPan_On", &ViewState::m_bAutoPan, 0},
    {Place::Camera, "AntiClockWise", &ViewState::m_bAntiClockwise, 1},
    {Place::Camera, "Fish_ObjectTracking", &ViewState::m_bTracking, 0},
    {Place::Camera, "Fish_IsOnSchedule", &ViewState::m_bOnSchedule, 1},
    {Place::Camera, "DisablePTZPIP", &ViewState::m_bDisablePtzPip, 0},
    {Place::Global, "Global_R827_AutoPanVisible", &ViewState::m_bAutoPanVisible, 1},
    {Place::Global, "Global_R827_CamWallGround_Visible", &ViewState::m_bCamPosVisible, 1},
    {Place::Camera, "Local_HardWare_SpeedUp", &ViewState::m_bGpuPath, 1, false},
    {Place::Global, "Global_HardWare_SpeedUp", &ViewState::m_bGlobalHwSpeedUp, 1, false},
    {Place::Global, "Global_Wall_180_View", &ViewState::m_bWall180, 0, false},
    {Place::Global, "Global_IsBestQuality", &ViewState::m_bBestQuality, 1, false},
};

std::string WithSixDecimals(float value) {
    // The largest float has 39 digits before the point; with sign, point, decimals and terminator
    // that makes 48 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// A key is prefix, name and part in a row: "3MGPU_", "QuadLu" and "Pan" give "3MGPU_QuadLuPan".
void WriteGpuView(const IniSection& section, const std::string& prefix, const GpuViewKeys& keys,
                  const ViewState& view) {
    const FEGPUView& record = view.m_GpuViews[keys.record];
    section.SetInt(prefix + keys.name + "Pan", record.pan);
    if (keys.panorama) return;
    section.SetInt(prefix + keys.name + "Tilt", record.tilt);
    section.SetInt(prefix + keys.name + "Zoom", record.zoom);
}

void WriteGpuViews(const IniSection& section, const std::string& prefix, const ViewState& view) {
    for (const auto& keys : kGpuViewKeys) WriteGpuView(section, prefix, keys, view);
}

// A key that is missing leaves its field as it is.
void ReadGpuView(const IniSection& section, const std::string& prefix, const GpuViewKeys& keys,
                 FEGPUView& record) {
    record.pan = Read(section, prefix + keys.name + "Pan", kOffset, record.pan);
    if (keys.panorama) return;
    record.tilt = Read(section, prefix + keys.name + "Tilt", kOffset, record.tilt);
    record.zoom = Read(section, prefix + keys.name + "Zoom", kGpuZoom, record.zoom);
}

void ReadGpuViews(const IniSection& section, const std::string& prefix, ViewState& view) {
    for (const auto& keys : kGpuViewKeys) {
        FEGPUView& record = view.m_GpuViews[keys.record];
        // ReadGpuView keeps what it finds when a key is missing, so the record is reset first.
        // Otherwise values from an earlier read would pass for stored ones. A panorama's tilt and
        // zoom have no keys and are left alone.
        record.pan = keys.defaultPan;
        if (!keys.panorama) record.tilt = record.zoom = 0;
        ReadGpuView(section, prefix, keys, record);
    }
}

void WriteCpuView(const IniSection& section, const std::string& prefix, const CpuViewKeys& keys,
                  const ViewState& view) {
    const CpuView& cpu = view.Cpu(keys.view);
    section.SetInt(prefix + keys.zoom, cpu.G_Img_scale);
    section.SetString(prefix + keys.move, keys.fractionalMove ? WithSixDecimals(cpu.VP_Move)
                                                              : std::to_string(Truncate(cpu.VP_Move)));
    section.SetInt(prefix + keys.row, cpu.Y);
    // Brings the angle within one turn: 1500 is stored as 60. A negative angle keeps its sign,
    // -1500 becoming -60, which the range for reading allows.
    section.SetInt(prefix + keys.pan, Truncate(cpu.sita) % kCpuTurn);
}

void WriteCpuViews(const IniSection& section, const std::string& prefix, const ViewState& view) {
    for (const auto& keys : kCpuViewKeys) WriteCpuView(section, prefix, keys, view);
    section.SetInt(prefix + kPanAngleKey, view.m_nPanAngle180);
}

void ReadCpuViews(const IniSection& section, const std::string& prefix, ViewState& view) {
    for (const auto& keys : kCpuViewKeys) {
        // Replaces the whole view, so nothing of its old values remains; a missing key gives 0.
        view.Cpu(keys.view) = {.sita = static_cast<float>(Read(section, prefix + keys.pan, kCpuPan)),
                               .VP_Move = static_cast<float>(Read(section, prefix + keys.move, kOffset)),
                               .Y = Read(section, prefix + keys.row, kOffset),
                               .G_Img_scale = Read(section, prefix + keys.zoom, kCpuZoom)};
    }
    // Needs no clamping, since the remainder already lies between -1439 and 1439.
    view.m_nPanAngle180 = section.GetInt(prefix + kPanAngleKey, 0) % kCpuTurn;
}

}  // namespace

void WriteLensKeys(const IniSection& section, const std::string& prefix, const LensCircle& circle) {
    for (const auto& [key, field] : kLensKeys) section.SetInt(prefix + key, circle.*field);
}

LensCircle ReadLensKeys(const IniSection& section, const std::string& prefix, const LensCircle& fallback) {
    LensCircle circle;
    // The fallback works number by number: if only "u" is stored, the other three come from the
    // fallback circle.
    for (const auto& [key, field] : kLensKeys)
        circle.*field = Read(section, prefix + key, kPixels, fallback.*field);
    return circle;
}

void WriteViewKeys(const IniSection& section, const KeyPrefixes& prefixes, const ViewState& view) {
    // Writes the current path's keys only; those stored for the other path keep their values.
    view.IsOnGpu() ? WriteGpuViews(section, prefixes.gpu, view) : WriteCpuViews(section, prefixes.cpu, view);
}

void ReadViewKeys(const IniSection& section, const KeyPrefixes& prefixes, ViewState& view) {
    // The other path's views in the state are not touched, not even reset.
    view.IsOnGpu() ? ReadGpuViews(section, prefixes.gpu, view) : ReadCpuViews(section, prefixes.cpu, view);
}

// Stores the single view without disturbing the keys of the quad and panorama views.
void WriteSingleViewKeys(const IniSection& section, const KeyPrefixes& prefixes, const ViewState& view) {
    view.IsOnGpu() ? WriteGpuView(section, prefixes.gpu, kSingleGpuKeys, view)
                   : WriteCpuView(section, prefixes.cpu, kSingleCpuKeys, view);
}

// The fallback is a copy that gets filled in, so each missing key leaves the caller's number in
// the result.
FEGPUView ReadSingleGpuView(const IniSection& section, const std::string& prefix, FEGPUView fallback) {
    ReadGpuView(section, prefix, kSingleGpuKeys, fallback);
    return fallback;
}

void WriteOptionKeys(const IniSection& camera, const IniSection& global, const ViewState& view) {
    // Writes the mode code as binary digits: 16 puts 1 under "M5" and 0 under the other four. The
    // shift uses the bit before it is incremented.
    for (int bit = 0; const char* key : kModeKeys)
        camera.SetInt(key, static_cast<int>(view.m_nModeCode) >> bit++ & 1);
    camera.SetInt("M6PPTZ", static_cast<int>(view.m_nPptzMode));
    camera.SetInt("AutoPan_Speed_flag", view.m_nAutoPanSpeed);
    camera.SetInt("Show_Src_Img_flag", view.m_nShowSrc);
    camera.SetInt("ShowSrcflag_LowRes", view.m_nShowSrcLowRes);
    camera.SetInt("CameraPos_Flag", static_cast<int>(view.m_nMountType));
    for (const auto& key : kFlagKeys) {
        if (key.written) (key.place == Place::Global ? global : camera).SetInt(key.key, view.*key.flag);
    }
    // Tells whether graphics is ready in this process; ReadOptionKeys does not take it back from
    // the file.
    global.SetInt("Global_IsD3DXGPUDeFE", g_bGpuReady);
}

void ReadOptionKeys(const IniSection& camera, const IniSection& global, ViewState& view) {
    // The flags have to come first: the speed at the end may switch m_bAutoPan on, and reading the
    // flag after that would undo it.
    for (const auto& key : kFlagKeys) {
        view.*key.flag = (key.place == Place::Global ? global : camera).GetInt(key.key, key.fallback) != 0;
    }
    int modeFlags = 0;
    for (int bit = 0; const char* key : kModeKeys) {
        // Only "M1" counts as set when missing, so an empty section gives 1. A file with nothing
        // but "M5" set gives 17, and ViewModeFromFlags settles which mode that means.
        if (camera.GetInt(key, bit == 0) != 0) modeFlags |= 1 << bit;
        ++bit;
    }
    view.m_nModeCode = ViewModeFromFlags(modeFlags, ViewMode::Quad);

    const int link = camera.GetInt("M6PPTZ", 0);
    // Checked before the cast, so that a number such as 7 turns into Off and not into a value the
    // enumeration lacks.
    view.m_nPptzMode = link == 1 || link == 2 ? static_cast<PptzMode>(link) : PptzMode::Off;
    view.m_nShowSrc = camera.GetInt("Show_Src_Img_flag", 0);
    view.m_nMountType = MountFromCode(camera.GetInt("CameraPos_Flag", 0));
    view.m_nScreenRes = global.GetInt("Global_Screen_Resolution", 4);

    // On the processor a stored speed is enough to set the view panning.
    view.m_nAutoPanSpeed = camera.GetInt("AutoPan_Speed_flag", view.IsOnGpu() ? 0 : -1);
    if (!view.IsOnGpu() && view.m_nAutoPanSpeed > 0) view.m_bAutoPan = true;
}

// A field added to ReadOptionKeys or ReadViewKeys belongs here as well, or its stored value is
// lost on the way to the other state. Fields not named here keep their values in `to`.
void CopyStoredState(const ViewState& from, ViewState& to) {
    for (const auto& key : kFlagKeys) to.*key.flag = from.*key.flag;
    // Goes record by record through the table, so graphics views that have no keys are not
    // overwritten. The processor views are copied as a whole.
    for (const auto& keys : kGpuViewKeys) to.m_GpuViews[keys.record] = from.m_GpuViews[keys.record];
    to.m_CpuViews = from.m_CpuViews;
    to.m_nPanAngle180 = from.m_nPanAngle180;
    to.m_nModeCode = from.m_nModeCode;
    to.m_nPptzMode = from.m_nPptzMode;
    to.m_nShowSrc = from.m_nShowSrc;
    to.m_nMountType = from.m_nMountType;
    to.m_nScreenRes = from.m_nScreenRes;
    to.m_nAutoPanSpeed = from.m_nAutoPanSpeed;
}

}  // namespace orbilens
