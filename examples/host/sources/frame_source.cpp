/*
 * Chooses the frame source: a picture path wins over standard input, and the synthetic room is the
 * fallback.
 */
#include "sources/frame_source.h"

namespace host {

std::unique_ptr<FrameSource> MakeSource(const Options& options) {
    constexpr Size kDefaultRoomSize = {1920, 1440};
    if (!options.picturePath.empty()) return MakePictureSource(options.picturePath);
    // The options must hold a frame size here, as raw input carries none.
    if (options.fromStdin) return MakeStdinSource(*options.frameSize);
    return MakeRoomSource(options.kind, options.mount, options.frameSize.value_or(kDefaultRoomSize));
}

}  // namespace host
