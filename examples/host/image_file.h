// Pictures in files and on the screen, through GDI+. Failures are thrown.
#pragma once

#include <windows.h>

#include <string>

#include "picture.h"

namespace host {

// Reads a picture, scaled to the size that `chooseSize` makes of its own.
Picture LoadPicture(const std::string& path, Size (*chooseSize)(Size own));

void SavePng(const Picture& picture, const std::string& path);

// A window's own device context does not show what Direct3D presented; the screen does.
Picture CaptureScreen(RECT area);

}  // namespace host
