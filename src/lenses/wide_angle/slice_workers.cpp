/*
 * Splits a frame's rows among worker threads that sleep on events between frames. Run starts all
 * workers before it waits for the first, and returns only when each has finished, so the task it
 * passes by pointer need only outlive the call.
 */
#include "lenses/wide_angle/slice_workers.h"

#include <iterator>

#include "support/trace.h"

namespace orbilens {

void SliceWorkers::Run(int height, const Task& task) {
    for (int index = 0; index < kSliceCount; ++index) {
        if (!m_workers[index]) m_workers[index] = std::make_unique<Worker>(index);
    }
    for (const auto& worker : m_workers) worker->Begin(height, task);
    for (const auto& worker : m_workers) worker->Finish();
}

void SliceWorkers::Worker::Begin(int height, const Task& task) {
    // Height and task must be in place before the start event, which lets the thread read them.
    m_nHeight = height;
    m_pTask = &task;
    if (m_bRunning) {
        SetEvent(m_hStart.get());
    } else {
        RunSlice();
    }
}

void SliceWorkers::Worker::Finish() {
    if (m_bRunning) WaitForSingleObject(m_hDone.get(), INFINITE);
}

DWORD WINAPI SliceWorkers::Worker::WaldSliceThread(void* self) {
    static_cast<Worker*>(self)->WaldSliceWorker();
    return 0;
}

void SliceWorkers::Worker::WaldSliceWorker() {
    const HANDLE events[] = {m_thread.StopEvent(), m_hStart.get()};
    while (WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        RunSlice();
        SetEvent(m_hDone.get());
    }
    Trace("Zorim_W%d", m_nIndex + 1);
}

void SliceWorkers::Worker::RunSlice() {
    Contain("a slice of a wide-angle frame", [this] { (*m_pTask)(Slice::Of(m_nHeight, m_nIndex)); });
}

}  // namespace orbilens
