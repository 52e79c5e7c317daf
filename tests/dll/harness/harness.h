// Everything a test needs to play the host of the built Orbilens.dll, and its user.
//
//     TEST_F(DllTest, TheWheelZooms) {
//         Camera& camera = Open({.path = Path::Processor, .mode = FE_VIEW_SINGLE});
//         const Frame room(RoomPicture());
//         const Picture before = camera.Show(room);
//         mouse::Wheel(camera.Window(), {320, 240}, 5);
//         EXPECT_GT(Difference(camera.Show(room), before), 10);
//     }
//
// Pictures of failed waits and comparisons are saved in build/PRESET/pictures.
#pragma once

#include "dll/harness/camera.h"
#include "dll/harness/dialog.h"
#include "dll/harness/emulation.h"
#include "dll/harness/feeder.h"
#include "dll/harness/fixture.h"
#include "dll/harness/frame.h"
#include "dll/harness/graphics_model.h"
#include "dll/harness/menu.h"
#include "dll/harness/mouse.h"
#include "dll/harness/pane.h"
#include "dll/harness/patterns.h"
#include "dll/harness/picture.h"
#include "dll/harness/screen.h"
#include "dll/harness/usage.h"
#include "dll/harness/user.h"
#include "dll/harness/video_range.h"
#include "dll/harness/wait.h"
#include "dll/harness/window_search.h"
