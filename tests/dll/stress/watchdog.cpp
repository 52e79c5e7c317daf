#include "dll/stress/watchdog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "dll/harness/wait.h"

namespace stress {
namespace {

constexpr size_t kCallsKept = 12;
constexpr harness::Duration kLongestCall = 2 * harness::kPatience;

const Watchdog* g_watchdog = nullptr;

// As module and offset, which addr2line turns into a line.
void PrintAddress(const void* address) {
    HMODULE module = nullptr;
    char file[MAX_PATH] = "?";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<const char*>(address),
                           &module))
        GetModuleFileNameA(module, file, MAX_PATH);
    const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(module);
    std::printf("    %s + %#llx\n", file, static_cast<unsigned long long>(offset));
}

}  // namespace

Actor::Call::Call(Actor& actor, const char* what, std::initializer_list<int> arguments) : m_actor(actor) {
    if (actor.m_depth == 0) actor.m_outermostCallBegan = GetTickCount64();
    std::string line = std::to_string(GetTickCount()) + std::string(2 + 2 * actor.m_depth++, ' ') + what;
    for (const int argument : arguments) line.append(" ").append(std::to_string(argument));

    const std::lock_guard lock(actor.m_mutex);
    if (actor.m_lastCalls.size() == kCallsKept) actor.m_lastCalls.pop_front();
    actor.m_lastCalls.push_back(std::move(line));
}

Actor::Call::~Call() {
    --m_actor.m_depth;
}

void Actor::Begin(const char* name, unsigned seed) {
    m_name = name;
    m_thread = GetCurrentThreadId();
    dice = Dice(seed);
}

bool Actor::IsStuck() const {
    if (m_depth == 0) return false;
    const ULONGLONG began = m_outermostCallBegan;
    return harness::Duration(GetTickCount64() - began) > kLongestCall;
}

void Actor::PrintLastCalls() const {
    const std::lock_guard lock(m_mutex);
    std::printf("%s%s, %d calls deep:\n", m_name.load(), IsThisThread() ? " (this one)" : "", Depth());
    for (const std::string& line : m_lastCalls) std::printf("    %s\n", line.c_str());
}

Watchdog::Watchdog(unsigned seed) : m_seed(seed) {
    g_watchdog = this;
    m_handler = AddVectoredExceptionHandler(TRUE, OnException);
    m_thread.emplace([this] { Watch(); });
}

Watchdog::~Watchdog() {
    m_stopping = true;
    m_thread.reset();
    RemoveVectoredExceptionHandler(m_handler);
}

Actor* Watchdog::OfThisThread() {
    const auto found = std::ranges::find_if(m_actors, &Actor::IsThisThread);
    return found != m_actors.end() ? &*found : nullptr;
}

LONG WINAPI Watchdog::OnException(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    constexpr DWORD kSeverityError = 0xC0000000;
    if (record.ExceptionCode < kSeverityError) return EXCEPTION_CONTINUE_SEARCH;

    std::printf("Exception %#lx at\n", record.ExceptionCode);
    PrintAddress(record.ExceptionAddress);
    std::printf("with the stack\n");
    void* stack[32];
    for (const void* caller : std::span(stack, CaptureStackBackTrace(0, std::size(stack), stack, nullptr)))
        PrintAddress(caller);
    g_watchdog->Fail("A thread faulted");
    return EXCEPTION_CONTINUE_SEARCH;
}

void Watchdog::Watch() const {
    for (; !m_stopping; harness::PumpFor(harness::Duration(100))) {
        if (std::ranges::any_of(m_actors, &Actor::IsStuck)) Fail("A call does not return");
    }
}

void Watchdog::Fail(const char* reason) const {
    std::printf("FAILED: %s, with ORBILENS_STRESS_SEED=%u. The last calls, after their ticks:\n", reason,
                m_seed);
    for (const Actor& actor : m_actors) actor.PrintLastCalls();
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

}  // namespace stress
