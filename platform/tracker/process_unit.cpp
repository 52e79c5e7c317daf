#include "tracker/process_unit.h"

#include "tracker/exclusive.h"

namespace trevisant {

Report ProcessUnit::Process(const Strip& strip) {
    const Exclusive lock(m_lock);
    const auto box = m_detector.Detect(strip);
    if (!box) return {.unit = m_nNumber};
    return {.unit = m_nNumber, .count = 1, .targets = {{box->left, box->top, box->right, box->bottom}}};
}

void ProcessUnit::Select(Point point, Size strip) {
    const Exclusive lock(m_lock);
    m_detector.Select(point, strip);
}

}  // namespace trevisant
