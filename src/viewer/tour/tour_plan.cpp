#include "viewer/tour/tour_plan.h"

#include <algorithm>

namespace orbilens {

uint16_t ToDwellSeconds(long seconds) {
    return static_cast<uint16_t>(std::clamp<long>(seconds, 0, UINT16_MAX));
}

std::optional<size_t> StepTour(TourPosition& position, std::span<const FEGTPItem> tour,
                               const std::vector<FEGTPParams>& presets) {
    if (position.m_nGTPIndex >= tour.size()) return std::nullopt;
    const FEGTPItem& entry = tour[position.m_nGTPIndex];

    if (position.m_nGTPIndex != position.m_nGTPApplied) {
        const auto preset = FindByName(presets, entry.name);
        if (preset) position.m_nGTPApplied = position.m_nGTPIndex;
        return preset;
    }
    if (entry.dwellSeconds > 0 && ++position.m_nGTPElapsed >= entry.dwellSeconds) {
        position.m_nGTPIndex = (position.m_nGTPIndex + 1) % tour.size();
        position.m_nGTPElapsed = 0;
    }
    return std::nullopt;
}

}  // namespace orbilens
