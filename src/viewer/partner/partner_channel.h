#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include <orbilens/shared_block.h>

#include "render/present/picture_sink.h"
#include "support/handles.h"
#include "support/host_identity.h"

namespace orbilens {

// Where the picture of a tile travels.
struct OutputRoute {
    ViewMode mode;
    Tile tile;
    int buffer;
    int kind;
};

inline constexpr OutputRoute kOutputRoutes[] = {
    {ViewMode::Quad, Tile::QuadLu, 0, FE_OUTPUT_QUAD},
    {ViewMode::Quad, Tile::QuadRu, 1, FE_OUTPUT_QUAD},
    {ViewMode::Quad, Tile::QuadLd, 2, FE_OUTPUT_QUAD},
    {ViewMode::Quad, Tile::QuadRd, 3, FE_OUTPUT_QUAD},
    {ViewMode::Panorama360, Tile::PanelLeft, 0, FE_OUTPUT_PANEL},
    {ViewMode::Panorama360, Tile::PanelRight, 1, FE_OUTPUT_PANEL},
    {ViewMode::Panorama360, Tile::Strip, 2, FE_OUTPUT_STRIP},
    {ViewMode::Dual180, Tile::Dual180, 0, FE_OUTPUT_180},
    {ViewMode::Single, Tile::Single, 0, FE_OUTPUT_SINGLE},
};
constexpr int kSnapshotBuffer = FE_OUTPUT_BUFFERS - 1;

enum : short { kZoomInRequest = 1, kZoomOutRequest = 2 };

// wParam of WM_FE_SETTINGS_CHANGED: the settings file is to be read again as well.
constexpr WPARAM kReadSettingsFile = 1;
// wParam of WM_FE_WRITE_INI: lParam is the camera number to save under.
constexpr WPARAM kSaveUnderOtherNumber = 1;
// wParam of WM_FE_LBUTTONDOWN: lParam is a click in the picture-in-picture, as the point of the source
// picture that the viewer aims at. No key goes so high.
constexpr WPARAM kPipClick = 0x10000;

// The event by which the partner with that process id tells its host of new pictures.
UniqueHandle OpenDrawImageEvent(DWORD partnerId);

// One camera's way into the shared block. Another process can change any byte of the block at any time, so
// a value is read once and checked before it is used.
class PartnerChannel {
public:
    // Null when there is no such block, it is too small, or there is no such camera.
    static std::shared_ptr<PartnerChannel> OpenShareMemory(const std::string& name, int nCam);
    // The same for a host, whose second instance would find the first one's block.
    static std::shared_ptr<PartnerChannel> OpenAsHost(const std::string& name, int nCam);
    // The names in the block that a viewer of this host has found first; empty before that.
    static HostIdentity MappedBlockNames();

    PartnerChannel(int nCam, void* view) : n(nCam), down(FEDownward(nCam)), m_view(view) {}

    volatile tagFisheyeShareMem& Block() const { return *static_cast<tagFisheyeShareMem*>(m_view.get()); }

    // The names that the block's creator has given the host; empty when they are not safe to use.
    HostIdentity Names() const;

    // These are empty when the block's size is not one that an image can have.
    Size ClientSize() const;
    Size OutputSize(int kind) const;
    void SetOutputSize(int kind, Size size) const;

    // Only cameras below FE_PARTNER_CAMERAS have the fields of a partner: a higher one's downward entries
    // would be a lower one's upward ones. Every camera has the rest.
    bool HasPartnerPlace() const { return n < FE_PARTNER_CAMERAS; }

    int LowRes() const { return Block().lowRes[n]; }
    void SetLowRes(int lowRes) const { Block().lowRes[n] = static_cast<short>(lowRes); }

    // The camera's index in the upward and, with a partner place, in the downward arrays.
    const int n;
    const int down;

private:
    const Unique<void*, &UnmapViewOfFile> m_view;
};

// The block's name as the settings folder has it.
std::string StoredShareName();

// Copies bytes into the other process.
bool WriteToProcess(HANDLE process, void* address, const uint8_t* data, size_t bytes);

}  // namespace orbilens
