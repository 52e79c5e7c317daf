#pragma once

#include <windows.h>

#include "tracker/motion_detector.h"
#include "tracker/trevisant.h"

namespace trevisant {

// The detector of one camera. May be used on any thread.
class ProcessUnit {
public:
    ProcessUnit(int number, int sensitivity) : m_nNumber(number), m_detector(sensitivity) {}

    Report Process(const Strip& strip);
    void Select(Point point, Size strip);

private:
    const int m_nNumber;
    SRWLOCK m_lock = SRWLOCK_INIT;
    MotionDetector m_detector;
};

}  // namespace trevisant
