#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>

#include "support/handles.h"
#include "support/zr_thread.h"

namespace orbilens {

constexpr int kSliceCount = 4;

// One of the bands of whole rows that together cover a picture once.
struct Slice {
    int index;
    int firstRow;
    int rows;

    static constexpr Slice Of(int height, int index) {
        const int first = height * index / kSliceCount;
        return {index, first, height * (index + 1) / kSliceCount - first};
    }
};

// The threads that share the work on a wide-angle frame. They start with the first frame, so a component
// object that sees none has none, and they end with this object.
class SliceWorkers {
public:
    using Task = std::function<void(Slice)>;

    // Runs `task` on every slice side by side and returns when all are done. One thread at a time may call
    // it. The task must take no lock, since the caller waits with its own held.
    void Run(int height, const Task& task);

private:
    class Worker {
    public:
        explicit Worker(int index) : m_nIndex(index) {}

        // Without a thread, Begin does the work itself.
        void Begin(int height, const Task& task);
        void Finish();

    private:
        static DWORD WINAPI WaldSliceThread(void* self);
        void WaldSliceWorker();
        void RunSlice();

        const int m_nIndex;
        int m_nHeight = 0;
        const Task* m_pTask = nullptr;
        const UniqueHandle m_hStart{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
        const UniqueHandle m_hDone{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
        ZR_Thread m_thread;  // ends before the events go
        const bool m_bRunning = m_hStart && m_hDone && m_thread.Start(&WaldSliceThread, this, 0, false);
    };

    std::array<std::unique_ptr<Worker>, kSliceCount> m_workers;
};

}  // namespace orbilens
