#include "support/trace.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace orbilens {

void Trace(const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    OutputDebugStringA(line);
}

}  // namespace orbilens
