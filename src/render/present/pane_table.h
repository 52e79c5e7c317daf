// A host may show a camera in further windows, the node panes. This is what drawing knows of them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "render/core/geometry.h"
#include "support/lock.h"

namespace orbilens {

// A pane's group says which part of the camera's picture it shows.
constexpr int kPaneGroups = 5;
constexpr int kWholePictureGroup = 0;
constexpr int kPairedCameraGroup = 1;  // while the camera is paired with a motorised one

struct Pane {
    HWND window = nullptr;
    int group = 0;
    Size size;  // of the client area
};

// The panes whose windows exist. May be used on any thread.
class PaneTable {
public:
    void Add(int nCam, int group, HWND window);
    // Waits for a drawing into that pane to end. None begins afterwards.
    void Remove(int nCam, int group, HWND window);

    bool Has(int nCam) const;
    bool Has(int nCam, int group) const { return Next({nCam, group, 0}) != nullptr; }

    // Nothing for a window that is not a pane of that camera, or has no area.
    std::optional<Pane> Find(int nCam, HWND window) const;

    // Calls `draw(const Pane&)` for each pane of the group that has an area, oldest first, with that
    // pane's lock held. Allocates nothing.
    template <typename Draw>
    void ForEach(int nCam, int group, Draw&& draw) const {
        for (auto entry = Next({nCam, group, 0}); entry; entry = Next(entry->key)) {
            const Lock lock(entry->drawing);
            if (const Pane pane = entry->Measure(); !pane.size.IsEmpty()) draw(pane);
        }
    }

    // The same for all groups in turn.
    template <typename Draw>
    void ForEach(int nCam, Draw&& draw) const {
        for (int group = 0; group < kPaneGroups; ++group) ForEach(nCam, group, draw);
    }

private:
    struct Key {
        int nCam;
        int group;
        uint64_t serial;  // from 1

        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        Entry(Key place, HWND handle) : key(place), window(handle) {}
        Pane Measure() const;

        const Key key;
        const HWND window;
        CriticalSection drawing{LockRank::Panes};
        bool removed = false;  // guarded by `drawing`
    };

    // The pane of the same camera and group that follows `key`, or null.
    std::shared_ptr<Entry> Next(Key key) const;

    mutable CriticalSection m_cs{LockRank::Leaf};
    std::map<Key, std::shared_ptr<Entry>> m_entries;
    uint64_t m_nLastSerial = 0;
};

extern PaneTable g_pNodePanes;

// Whether the viewer with that window draws into its camera's panes, and then not into the window.
bool DrawsIntoPanes(int nCam, HWND viewer);

}  // namespace orbilens
