/*
 * Keeps the panes in one guarded list, which every method reaches through Edit. The methods that
 * take panes out move them to a local first and close them once the guard is gone, so Close does
 * not run under the list's lock.
 */
#include "viewer/panes/node_registry.h"

#include <algorithm>
#include <utility>

namespace orbilens {

NodeRegistry g_nodeRegistry;

std::optional<size_t> NodeRegistry::Add(const std::shared_ptr<FENode>& pane) {
    const auto entries = m_entries.Edit();
    size_t ofCamera = 0, inGroup = 0;
    for (const Entry& entry : *entries) {
        if (entry.pane->Camera() != pane->Camera()) continue;
        ++ofCamera;
        if (entry.pane->Group() == pane->Group()) ++inGroup;
    }
    // A full group leaves the list unchanged. The limit is for one group of one camera, while the
    // result counts all groups of the camera, with the new pane included.
    if (inGroup >= kPanesPerGroup) return std::nullopt;
    entries->push_back({pane->Handle(), pane});
    return ofCamera + 1;
}

std::optional<size_t> NodeRegistry::RemoveNode(int nCam, int group, HWND hNode) {
    const auto ofCamera = [nCam](const Entry& entry) { return entry.pane->Camera() == nCam; };
    std::shared_ptr<FENode> pane;
    size_t left = 0;
    {
        const auto entries = m_entries.Edit();
        const auto found = std::ranges::find_if(*entries, [&](const Entry& entry) {
            return entry.hNode == hNode && ofCamera(entry) && entry.pane->Group() == group;
        });
        if (found == entries->end()) return std::nullopt;
        pane = std::move(found->pane);
        entries->erase(found);
        left = static_cast<size_t>(std::ranges::count_if(*entries, ofCamera));
    }
    pane->Close();
    return left;
}

void NodeRegistry::RemoveAll() {
    // The temporary guard ends with this statement, so the list is already empty and unlocked when
    // the first pane is closed.
    const std::vector<Entry> entries = std::exchange(*m_entries.Edit(), {});
    for (const Entry& entry : entries) entry.pane->Close();
}

std::vector<std::shared_ptr<FENode>> NodeRegistry::PanesOf(int nCam) {
    std::vector<std::shared_ptr<FENode>> panes;
    const auto entries = m_entries.Edit();
    for (const Entry& entry : *entries) {
        // The copied pointers keep the panes alive for the caller, even if they are removed from
        // the list meanwhile.
        if (entry.pane->Camera() == nCam) panes.push_back(entry.pane);
    }
    return panes;
}

}  // namespace orbilens
