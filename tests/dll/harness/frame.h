#pragma once

#include <windows.h>

#include <vector>

#include <orbilens/orbilens.h>

#include "dll/harness/picture.h"

namespace harness {

// One of the four ways in which a host can hand over a picture.
struct Form {
    int format = FE_FMT_YUV;
    bool bottomUp = false;
};
std::ostream& operator<<(std::ostream& out, Form form);

constexpr Form kYuy2 = {FE_FMT_YUV, false};
constexpr Form kYuy2BottomUp = {FE_FMT_YUV, true};
constexpr Form kRgb24 = {FE_FMT_RGB24, false};
constexpr Form kRgb24BottomUp = {FE_FMT_RGB24, true};
constexpr Form kForms[] = {kYuy2, kYuy2BottomUp, kRgb24, kRgb24BottomUp};

// A picture as a host's decoder delivers it.
struct Frame {
    explicit Frame(const Picture& picture, Form inForm = kYuy2);
    Frame(Size ofSize, Color color, Form inForm = kYuy2);

    // The interface does not say const, but the library only reads.
    BYTE* Data() const { return const_cast<BYTE*>(bytes.data()); }

    // The upright picture that the bytes stand for.
    Picture Decode() const;

    Size size;
    Form form;
    std::vector<BYTE> bytes;
};

}  // namespace harness
