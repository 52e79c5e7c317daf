#pragma once

#include <windows.h>

namespace orbilens {

// What the library needs once in a process. It starts with the first component object and ends with the
// last, not when the DLL is loaded and unloaded: loading libraries and ending threads is not safe under
// the loader lock. A host creates and releases objects from one thread at a time.
class COrbilensApp {
public:
    void AddObject();
    void RemoveObject();

private:
    void InitInstance();
    void ExitInstance();

    ULONG_PTR m_gdiplusToken = 0;
};

extern COrbilensApp theApp;

}  // namespace orbilens
