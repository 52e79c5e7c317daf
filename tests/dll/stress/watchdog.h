#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <deque>
#include <optional>
#include <string>

#include "dll/harness/journal.h"
#include "dll/harness/worker.h"
#include "dll/stress/dice.h"

namespace stress {

// One thread of the host: its choices, and what it did last.
class Actor {
public:
    // Lives as long as a call into the library does. Calls nest, through callbacks and modal loops.
    class Call {
    public:
        Call(Actor& actor, const char* what, std::initializer_list<int> arguments = {});
        Call(const Call&) = delete;
        ~Call();

    private:
        Actor& m_actor;
    };

    // The calling thread takes the part.
    void Begin(const char* name, unsigned seed);

    bool IsThisThread() const { return m_thread == GetCurrentThreadId(); }
    int Depth() const { return m_depth; }
    bool IsStuck() const;
    void PrintLastCalls() const;

    Dice dice;

private:
    std::atomic<const char*> m_name = "";
    std::atomic<DWORD> m_thread = 0;
    std::atomic<int> m_depth = 0;
    std::atomic<ULONGLONG> m_outermostCallBegan = 0;
    mutable harness::Mutex m_mutex;
    std::deque<std::string> m_lastCalls;
};

// Ends the process with a report when a call does not return or any thread faults. It sees a fault before
// the system does, which would swallow one in a window procedure. There is one at a time.
class Watchdog {
public:
    static constexpr int kActors = 8;

    explicit Watchdog(unsigned seed);
    Watchdog(const Watchdog&) = delete;
    ~Watchdog();

    Actor& operator[](int index) { return m_actors.at(static_cast<size_t>(index)); }
    int IndexOf(const Actor& actor) const { return static_cast<int>(&actor - m_actors.data()); }
    // Null on a thread that is not the host's.
    Actor* OfThisThread();

private:
    static LONG WINAPI OnException(EXCEPTION_POINTERS* exception);
    void Watch() const;
    void Fail(const char* reason) const;

    const unsigned m_seed;
    std::array<Actor, kActors> m_actors;
    void* m_handler;
    std::atomic<bool> m_stopping = false;
    std::optional<harness::Worker> m_thread;
};

}  // namespace stress
