#pragma once

#include <windows.h>

#include <mutex>
#include <vector>

#include <orbilens/orbilens.h>

#include "picture.h"
#include "sources/frame_source.h"

namespace host {

// A wide-angle camera has no window in the library: the host gets each frame back, and shows it itself.
class WideAngleView {
public:
    explicit WideAngleView(HWND parent);
    ~WideAngleView() { DestroyWindow(m_window); }
    WideAngleView(const WideAngleView&) = delete;
    WideAngleView& operator=(const WideAngleView&) = delete;

    HWND Handle() const { return m_window; }

    // For the frame thread.
    void DewarpAndShow(IFishEye& fishEye, int camera, const Frame& frame);

    Picture LastPicture() const;

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;

    HWND m_window = nullptr;
    std::vector<uint8_t> m_dewarped;  // the frame thread's

    mutable std::mutex m_mutex;
    Picture m_picture;
};

}  // namespace host
