#include <orbilens/orbilens.h>

#include "interface/orbilens_app.h"
#include "interface/zan_ifisheye.h"
#include "support/trace.h"
#include "ui/window.h"

using namespace orbilens;

IFishEye* __cdecl IFishEye_Create() {
    IFishEye* object = nullptr;
    Contain("IFishEye_Create", [&] {
        theApp.AddObject();
        Trace("Zorim__FECreate__");
        object = new ZanIFishEye;
    });
    return object;
}

BYTE __cdecl IFishEye_Release(IFishEye* pFishEye) {
    Contain("IFishEye_Release", [&] {
        // The object goes first: its cameras may still be using what the last one takes with it.
        delete static_cast<ZanIFishEye*>(pFishEye);
        // Nor may a camera stay whose Close left its window to a thread that ended before destroying it.
        ui::Window::LetGoOfWindowsGoneWithTheirThreads();
        theApp.RemoveObject();
        Trace("Zorim__FERelease__OBJOK");
        if (pFishEye) Trace("Zorim__FERelease__ptrOK");
    });
    return pFishEye != nullptr;
}
