#pragma once

#include "types.h"

// What the library tells a host. Derive from it and override what you need.
//
// Calls arrive on a thread of the host: the one that is calling the library, or the one that owns the
// camera's window. The library holds none of its locks meanwhile, so the host may call back in, also to
// close the camera.
//
// The order of the operations is binding, and there is deliberately no virtual destructor.
class CFishEyeCallBack {
public:
    // The user chose one of the host's own items in the context menu.
    virtual void OnMenuCommand(int /*nCam*/, UINT /*nCmdId*/) {}

    // Returns a fresh popup menu for the viewer to append its own to, or null for no context menu.
    // The host's items are posted to *pHostWnd as WM_COMMAND. The menu stays the host's.
    virtual HMENU GetHostMenu(int /*nCam*/, int /*nReserved*/, HWND* /*pHostWnd*/) { return nullptr; }

    // nCode is an FE_EVT_* value. The data is valid during the call only.
    virtual void OnFishEyeEvent(int /*nCam*/, int /*nCode*/, int /*nSize*/, void* /*pData*/) {}

    // The user, not the host, switched the view to the FE_VIEW_* value nMode.
    virtual void OnViewModeChanged(int /*nCam*/, int /*nMode*/) {}
};
