/*
 * Gathers this process's debug output by watching the exceptions that announce it. The journal is
 * global because the handler is a plain function that gets no pointer to a Traces object; the
 * object's life only decides when the handler is installed and when the lines are dropped.
 */
#include "dll/harness/traces.h"

#include <cstdio>
#include <cstdlib>

#include "dll/harness/journal.h"
#include "dll/harness/wait.h"

namespace harness {
namespace {

Journal<std::string> g_lines;
const bool g_echo = std::getenv("ORBILENS_TEST_TRACES") != nullptr;

// OutputDebugString announces its text to a debugger by raising an exception, which it then catches itself.
LONG WINAPI OnException(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode == DBG_PRINTEXCEPTION_C && record.NumberParameters >= 2) {
        // The first parameter is the length of the text and the second its address.
        const auto* line = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
        g_lines.Add(line);
        if (g_echo) std::fprintf(stderr, "trace: %s\n", line);
    }
    // The search must go on, or OutputDebugString would not get to catch its own exception.
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

Traces::Traces() : m_handler(AddVectoredExceptionHandler(TRUE, OnException)) {}

Traces::~Traces() {
    // The handler goes first, so that output after this point does not enter the emptied journal.
    RemoveVectoredExceptionHandler(m_handler);
    g_lines.Clear();
}

std::vector<std::string> Traces::Containing(std::string_view text) const {
    return g_lines.Where([&](const std::string& line) { return line.find(text) != std::string::npos; });
}

bool Traces::WaitFor(std::string_view text, int count) const {
    return WaitUntil([&] { return Count(text) >= count; });
}

}  // namespace harness
