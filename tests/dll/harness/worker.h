#pragma once

#include <windows.h>

#include <functional>

namespace harness {

// Runs a task on a thread of its own. The destructor waits for it and dispatches messages meanwhile.
class Worker {
public:
    explicit Worker(std::function<void()> task);
    Worker(const Worker&) = delete;
    ~Worker();

    bool IsDone() const { return WaitForSingleObject(m_thread, 0) == WAIT_OBJECT_0; }

private:
    static DWORD WINAPI Run(void* worker);

    const std::function<void()> m_task;
    const HANDLE m_thread;
};

}  // namespace harness
