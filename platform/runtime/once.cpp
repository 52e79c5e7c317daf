// The 32-bit runtime calls pthread_once whenever a module is loaded, to register its unwind tables. MinGW's
// own version takes a TLS slot and two kernel handles for that and never gives them back, so a host that
// loaded the library a few hundred times would run out of slots. The linker puts this one in its place.
#include <windows.h>

extern "C" int __wrap_pthread_once(long* state, void (*initialise)()) {
    enum : long { kNotRun, kDone, kRunning };
    long found;
    while ((found = InterlockedCompareExchange(state, kRunning, kNotRun)) == kRunning) SwitchToThread();
    if (found == kNotRun) {
        initialise();
        InterlockedExchange(state, kDone);
    }
    return 0;
}
