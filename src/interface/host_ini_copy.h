#pragma once

#include <string>

namespace orbilens {

// FE_CMD_COPY_HOST_INI: gives a playback program the views of the live one. Each section of the source
// host's file goes into the destination host's, under that host's name and with 512 added to its camera
// number. Without `overwrite`, a camera that the destination knows at the same stream size is left alone.
void CopyHostIniSections(const std::string& srcHost, const std::string& dstHost, bool overwrite);

}  // namespace orbilens
