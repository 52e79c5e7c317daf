// The command line.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include <orbilens/commands.h>

#include "picture.h"

namespace host {

// The library takes a narrower frame for a camera's sub-stream, and waits for the main one.
constexpr int kMinFrameWidth = 1200;
constexpr int kMinFrameHeight = 200;
constexpr int kMaxFrameSide = 8192;

struct Options {
    bool help = false;
    std::string picturePath;
    bool fromStdin = false;
    std::optional<Size> frameSize;
    int kind = FE_CAM_FISHEYE;
    int mount = FE_MOUNT_CEILING;
    std::optional<int> viewMode;      // FE_VIEW_*; absent: as last time
    std::optional<bool> useGraphics;  // absent: as last time
    int cameraCount = 1;
    bool inPanes = false;
    bool paired = false;  // implies inPanes
    bool shortOfMemory = false;
    std::string screenshotPath;
};

struct UsageError : std::runtime_error {
    using runtime_error::runtime_error;
};

// Throws UsageError.
Options ParseOptions(std::span<const std::string> arguments);

std::string HelpText();

}  // namespace host
