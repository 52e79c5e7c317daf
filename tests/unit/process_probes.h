// What a test can see of its own process: traces, and the resources in use.
#pragma once

#include <windows.h>

#include <tlhelp32.h>

#include <cstdint>
#include <string>

#include "support/handles.h"

namespace orbilens::test {

// Collects the debugger's output while it lives. For one tracing thread at a time.
class TraceLog {
public:
    TraceLog() { s_text.clear(); }
    TraceLog(const TraceLog&) = delete;
    ~TraceLog() { RemoveVectoredExceptionHandler(m_handler); }

    const std::string& Text() const { return s_text; }

private:
    static LONG WINAPI Collect(EXCEPTION_POINTERS* exception) {
        const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
        if (record.ExceptionCode == DBG_PRINTEXCEPTION_C) {
            s_text += reinterpret_cast<const char*>(record.ExceptionInformation[1]);
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }

    static inline std::string s_text;
    void* const m_handler = AddVectoredExceptionHandler(TRUE, &Collect);
};

// Wine does not keep count of handles, so these two try every value.
inline int CountKernelHandles() {
    int count = 0;
    DWORD flags = 0;
    for (uintptr_t value = 4; value < 0x2000; value += 4) {
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != FALSE;
    }
    return count;
}

inline int CountGdiObjects() {
    int count = 0;
    for (uintptr_t index = 1; index <= 0xFFFF; ++index) {
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    }
    return count;
}

inline int CountThreads() {
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry{sizeof entry};
    int count = 0;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more;
         more = Thread32Next(snapshot.get(), &entry)) {
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    }
    return count;
}

}  // namespace orbilens::test
