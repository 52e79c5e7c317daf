#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "dll/harness/camera.h"
#include "dll/harness/wait.h"
#include "dll/harness/worker.h"

namespace harness {

// The host's frame thread, which runs for as long as this lives.
class Feeder {
public:
    static constexpr Duration kInterval{40};

    // Pushes the frames in turn, over and over.
    Feeder(const Camera& camera, std::vector<Frame> frames, Duration interval = kInterval)
        : Feeder([&camera, all = std::move(frames)](int count) { camera.Push(all[count % all.size()]); },
                 interval) {}

    // Calls `push` with 0, 1, 2 and so on.
    explicit Feeder(std::function<void(int)> push, Duration interval = kInterval)
        : m_push(std::move(push)), m_worker([this, interval] {
              for (; !m_stop; ++m_count) {
                  m_push(m_count);
                  PumpFor(interval);
              }
          }) {}

    ~Feeder() { m_stop = true; }

    int Count() const { return m_count; }

    // Waits until so many more calls have returned.
    [[nodiscard]] bool WaitForMore(int calls) const {
        const int target = m_count + calls;
        return WaitUntil([&] { return m_count >= target; });
    }

private:
    const std::function<void(int)> m_push;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_count = 0;
    Worker m_worker;
};

}  // namespace harness
