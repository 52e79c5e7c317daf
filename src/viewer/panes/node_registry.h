#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "support/lock.h"
#include "viewer/panes/fe_node.h"

namespace orbilens {

// The node panes of the process, each from the host's request for it to the request to remove it. That may
// be long after its camera was closed, or its window destroyed. May be used on any thread.
class NodeRegistry {
public:
    static constexpr size_t kPanesPerGroup = 128;

    // Returns how many panes the camera has then, or nothing if the pane's group is full.
    std::optional<size_t> Add(const std::shared_ptr<FENode>& pane);

    // Closes and forgets the pane that was made with that window. Returns how many panes the camera has
    // left, or nothing if the group holds no such pane.
    std::optional<size_t> RemoveNode(int nCam, int group, HWND hNode);

    // Closes and forgets those that the host has left behind: their windows must not outlive the DLL.
    void RemoveAll();

    std::vector<std::shared_ptr<FENode>> PanesOf(int nCam);

private:
    struct Entry {
        HWND hNode;  // stays when the window goes
        std::shared_ptr<FENode> pane;
    };
    Guarded<std::vector<Entry>> m_entries;
};

extern NodeRegistry g_nodeRegistry;

}  // namespace orbilens
