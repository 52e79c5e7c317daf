#pragma once

#include <windows.h>

#include <vfw.h>

#include "render/core/image.h"
#include "render/present/picture_sink.h"
#include "support/handles.h"

namespace orbilens {

// Stretches pictures into windows through DrawDib. One thread at a time may use it.
class DibPainter {
public:
    // Ignores an empty picture and a window that is gone.
    void Draw(HWND window, const Rect& destination, const Picture& picture);
    void Draw(HDC dc, const Rect& destination, const Picture& picture);

    void Release();

private:
    static void CloseDrawDib(HDRAWDIB handle);
    const uint8_t* AsDib(const Picture& picture);

    Unique<HDRAWDIB, &CloseDrawDib> m_hDrawDib;
    Buffer m_dib;
};

}  // namespace orbilens
