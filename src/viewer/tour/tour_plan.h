// What a guard tour consists of, and how it moves on. Plain values: no window and no file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/core/geometry.h"
#include "render/core/view_types.h"

namespace orbilens {

// Of presets, and of the entries of a tour.
constexpr size_t kMaxTourItems = 256;
constexpr size_t kMaxPresetNameLength = 259;
constexpr uint16_t kDefaultDwellSeconds = 10;

// A preset: a named position of the single view.
struct FEGTPParams {
    std::string name;
    FEGPUView view;
    Point marker{};  // in the picture-in-picture; holds only while the list has unsaved changes
};

// A preset's name, and for how long a tour stays there.
struct FEGTPItem {
    uint16_t dwellSeconds = 0;
    std::string name;
};

// The place of the first of `items` that has exactly this name.
template <typename Item>
std::optional<size_t> FindByName(const std::vector<Item>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return i;
    }
    return std::nullopt;
}

// The nearest dwell time that can be stored.
uint16_t ToDwellSeconds(long seconds);

struct TourPosition {
    size_t m_nGTPIndex = 0;    // the current entry
    int m_nGTPElapsed = 0;     // seconds counted there
    size_t m_nGTPApplied = 1;  // the entry whose preset was shown last
};

// One second of a tour. Returns the place of the preset to show now, if the view is to change.
//
// An entry takes its dwell time and one tick more: that which shows its preset. The tour stays for good at
// an entry that has no dwell time or no preset.
std::optional<size_t> StepTour(TourPosition& position, std::span<const FEGTPItem> tour,
                               const std::vector<FEGTPParams>& presets);

}  // namespace orbilens
