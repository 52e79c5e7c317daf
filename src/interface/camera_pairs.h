// A fisheye camera can be paired with a motorised one, whose frames then go into its panes.
#pragma once

#include <optional>

#include "interface/camera_list.h"
#include "render/input_frames.h"

namespace orbilens {

// Pairs camera nCam, open or not, with `partner`. -1 ends its pair.
void SetPptzGroup(CameraList& cameras, int nCam, int partner);

// Ends the pair that the camera is either half of.
void LeavePair(CameraList& cameras, int nCam);

// Whether the camera's record names a pair. That of a motorised camera still does once it is unpaired.
bool IsPaired(CameraList& cameras, int nCam);

// The motorised camera, if nCam is the fisheye half of a pair.
std::optional<int> PartnerOf(CameraList& cameras, int nCam);

// Tells the camera's viewer, if it has one, whether it is paired. Returns whether it has.
bool FollowPair(CameraList& cameras, int nCam);

// Returns whether the frame is a motorised camera's and has been dealt with.
bool RelayFrame(CameraList& cameras, int nCam, const HostFrame& frame);

}  // namespace orbilens
