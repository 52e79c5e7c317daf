// Pictures for a camera to film.
#pragma once

#include <optional>

#include <orbilens/orbilens.h>

#include "dll/harness/frame.h"
#include "scene/camera.h"

namespace harness {

constexpr Size kSourceSize = {1280, 960};

// The circle that the room fills and that a Camera stores: centred, and a little smaller than the frame.
FELensCircle LensCircle(Size source);

// The lettered room as a camera with this FE_MOUNT_* sees it, and that camera, for a film of it.
Picture RoomPicture(int mount = FE_MOUNT_CEILING, Size size = kSourceSize);
scene::Camera RoomCamera(int mount = FE_MOUNT_CEILING, Size size = kSourceSize, Form form = kYuy2);

// The part of a picture's pixels, from 0 to 1, that show a surface of the room, and their middle.
struct Patch {
    double share = 0;
    Point centre;
};
Patch FindSurface(const Picture& picture, scene::Surface surface);

// A picture whose colours tell their place: red grows with x, green with y, and blue is the same all over.
Picture CodedPicture(Size size = kSourceSize);

// The place in the CodedPicture that is shown at a point, on either path, good to about a hundredth of its
// size. There is none if something else is shown there.
std::optional<Point> SourcePointAt(const Picture& shown, Point point, Size source = kSourceSize);

}  // namespace harness
