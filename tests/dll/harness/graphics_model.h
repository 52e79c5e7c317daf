// What the graphics path must draw, worked out pixel by pixel and without any of the library's code.
#pragma once

#include <string>
#include <vector>

#include <orbilens/orbilens.h>

#include "dll/harness/patterns.h"
#include "dll/harness/picture.h"
#include "dll/harness/settings.h"

namespace harness {

// In tenths of a degree, as in the settings file.
struct Aim {
    int pan = 0;
    int tilt = 0;
    int zoom = 0;
};

struct GraphicsModel {
    Picture source;
    FELensCircle circle;
    int mount = FE_MOUNT_CEILING;

    // The defaults are those of a camera without settings.
    Aim quad[4];  // row by row
    Aim single;
    Aim aboveStrip[2];
    int halfPans[2] = {0, 1800};
    bool tallWall180 = false;

    // Writes the circle and the views under the keys for the source's size.
    void Store(const Section& settings) const;

    Picture Window(int mode, Size size) const;
    Picture Perspective(Aim aim, Size size) const;
    Picture Panorama(int pan, int degreesAcross, int degreesDown, Size size) const;
};

// A guard-tour preset, and how long a tour stays there.
struct TourPreset {
    std::string name;
    Aim aim;
    int dwell = 1;
};

// Stores the presets of a source of that size, and an enabled tour through all of them but Home.
void StoreTour(const Section& tour, const std::vector<TourPreset>& presets, Size source = kSourceSize);

// Fine waves in red and green over a slope in blue: sampled a few pixels off, it is plainly another picture.
Picture WavePicture(Size size);

// Blacks out the corner where a viewer has its tool buttons.
Picture WithoutButtons(Picture picture);

}  // namespace harness
