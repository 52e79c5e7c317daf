/*
 * Keeps the node panes in a map sorted by camera, group and serial, and lets drawing walk them
 * without holding the map's lock. Next copies a shared pointer out under m_cs, so an entry
 * outlives its removal while a walk still uses it. The entry's own lock then settles whether a
 * drawing or the removal comes first.
 */
#include "render/present/pane_table.h"

#include "render/present/setting_dialog_state.h"

namespace orbilens {

PaneTable g_pNodePanes;

void PaneTable::Add(int nCam, int group, HWND window) {
    const Lock lock(m_cs);
    const Key key{nCam, group, ++m_nLastSerial};
    m_entries.emplace(key, std::make_shared<Entry>(key, window));
}

void PaneTable::Remove(int nCam, int group, HWND window) {
    auto entry = Next({nCam, group, 0});
    while (entry && entry->window != window) entry = Next(entry->key);
    if (!entry) return;

    // A walk may already hold this entry. Once removed is set under this lock, Measure gives it an
    // empty size and the walk skips it.
    const Lock drawing(entry->drawing);
    entry->removed = true;
    const Lock lock(m_cs);
    m_entries.erase(entry->key);
}

bool PaneTable::Has(int nCam) const {
    const Lock lock(m_cs);
    const auto first = m_entries.upper_bound({nCam, 0, 0});
    return first != m_entries.end() && first->first.nCam == nCam;
}

std::optional<Pane> PaneTable::Find(int nCam, HWND window) const {
    std::optional<Pane> found;
    ForEach(nCam, [&](const Pane& pane) {
        if (pane.window == window) found = pane;
    });
    return found;
}

std::shared_ptr<PaneTable::Entry> PaneTable::Next(Key key) const {
    const Lock lock(m_cs);
    // The entry with this key may be gone by now; a walk still goes on from its place in the
    // order.
    const auto next = m_entries.upper_bound(key);
    const bool found =
        next != m_entries.end() && next->first.nCam == key.nCam && next->first.group == key.group;
    return found ? next->second : nullptr;
}

Pane PaneTable::Entry::Measure() const {
    RECT client{};
    if (!removed) GetClientRect(window, &client);
    return {window, key.group, {client.right, client.bottom}};
}

bool DrawsIntoPanes(int nCam, HWND viewer) {
    return g_pNodePanes.Has(nCam) && !IsSettingViewer(viewer);
}

}  // namespace orbilens
