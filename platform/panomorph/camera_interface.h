// The panomorph engine, IMV1.dll. It dewarps the picture of a 180-degree lens that is a lit circle or
// ellipse on a dark surround, taking equal angles to cover equal distances along each radius.
//
// Nothing throws. One thread at a time may use an object.
#pragma once

#include <cstdint>

#include "panomorph/view_types.h"

#ifdef IMV1_EXPORTS
#define IMV1_API __declspec(dllexport)
#else
#define IMV1_API __declspec(dllimport)
#endif

namespace panomorph {

class Engine;

enum Status : uint32_t { kSuccess = 0, kRefused = 1, kUnknownLens = 10 };

// The one pixel format: blue, green, red, and no gaps between the rows.
constexpr uint32_t kRgb24 = 1;

enum PositionMode : uint32_t { kAbsolute = 0, kRelative = 1 };

}  // namespace panomorph

// An image that fills its frame: the offsets are 0 and the two sizes equal. An input has its bottom row
// first, an output its top row. The engine uses the pixels until it is given others.
struct IMV_Buffer {
    uint32_t width;
    uint32_t height;
    uint32_t xOffset;
    uint32_t yOffset;
    uint32_t frameWidth;
    uint32_t frameHeight;
    uint8_t* pixels;
};
static_assert(sizeof(void*) != 4 || sizeof(IMV_Buffer) == 28);

class IMV1_API IMV_CameraInterface {
public:
    IMV_CameraInterface();
    IMV_CameraInterface(const IMV_CameraInterface&) = delete;
    IMV_CameraInterface& operator=(const IMV_CameraInterface&) = delete;
    ~IMV_CameraInterface();

    // Looks for the lens in the picture. Whatever it finds, SetVideoParams must follow.
    uint32_t CheckCameraType(const IMV_Buffer* input, uint32_t format);

    // Another camera position turns all views back to where they start, and keeps their zoom.
    uint32_t SetVideoParams(const IMV_Buffer* input, const IMV_Buffer* output, uint32_t format,
                            panomorph::ViewType type, panomorph::CameraPosition position);
    uint32_t SetOutputVideoParams(const IMV_Buffer* output);

    uint32_t SetZoomLimits(float least, float most);

    // Views count from 1 and stay inside the lens: the three angles come back as they ended up.
    uint32_t SetPosition(float* pan, float* tilt, float* zoom, panomorph::PositionMode mode, int view);
    uint32_t GetPosition(float* pan, float* tilt, float* zoom, int view) const;

    // Draws the input's present pixels into the output.
    uint32_t Update();

private:
    panomorph::Engine* const m_pEngine;  // null when memory was short; then every call is refused
};
