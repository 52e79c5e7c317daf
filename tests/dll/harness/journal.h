#pragma once

#include <windows.h>

#include <mutex>
#include <vector>

namespace harness {

// Unlike std::mutex, this never opens a kernel handle, which would look like a leak of the library.
class Mutex {
public:
    void lock() { AcquireSRWLockExclusive(&m_lock); }
    void unlock() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
};

// A list that any thread may add to and read.
template <typename Entry>
class Journal {
public:
    void Add(Entry entry) {
        const std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }

    void Clear() {
        const std::lock_guard lock(m_mutex);
        m_entries.clear();
    }

    template <typename Predicate>
    std::vector<Entry> Where(Predicate wanted) const {
        const std::lock_guard lock(m_mutex);
        std::vector<Entry> found;
        for (const Entry& entry : m_entries) {
            if (wanted(entry)) found.push_back(entry);
        }
        return found;
    }

    std::vector<Entry> All() const {
        return Where([](const Entry&) { return true; });
    }

private:
    mutable Mutex m_mutex;
    std::vector<Entry> m_entries;
};

}  // namespace harness
