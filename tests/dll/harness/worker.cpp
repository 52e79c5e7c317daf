#include "dll/harness/worker.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "dll/harness/wait.h"

namespace harness {

Worker::Worker(std::function<void()> task)
    : m_task(std::move(task)), m_thread(CreateThread(nullptr, 0, Run, this, 0, nullptr)) {}

Worker::~Worker() {
    const auto done = [this] { return IsDone(); };
    if (!WaitUntil(done)) {
        ADD_FAILURE() << "A thread of the host hangs";
        // It refers to the test's variables, so the test cannot go on without it.
        if (!WaitUntil(done)) {
            std::fflush(stdout);
            TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
        }
    }
    CloseHandle(m_thread);
}

DWORD WINAPI Worker::Run(void* worker) {
    static_cast<Worker*>(worker)->m_task();
    return 0;
}

}  // namespace harness
