#pragma once

#include <string>

#include "host.h"

namespace host {

// Runs the window until every camera shows a picture, and saves it as a PNG. Returns false if the window was
// closed before that, and throws if no picture comes.
bool SaveScreenshot(Host& host, const std::string& path);

}  // namespace host
