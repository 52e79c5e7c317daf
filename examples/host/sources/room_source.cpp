// The synthetic room.
#include "scene/camera.h"
#include "sources/frame_source.h"

namespace host {
namespace {

// Each camera sees the room this much later than the one before, so that their pictures differ.
constexpr double kSecondsBetweenCameras = 2.5;

class RoomSource : public FrameSource {
public:
    explicit RoomSource(const scene::CameraSetup& setup) : m_camera(setup) {}

    std::string Name() const override { return "Room"; }
    Size FrameSize() const override { return {m_camera.Setup().width, m_camera.Setup().height}; }

    Frame FrameAt(int64_t tick, int camera) override {
        const std::chrono::duration<double> time = Ticks(tick);
        return {m_camera.Frame(time.count() + camera * kSecondsBetweenCameras).data(), FrameSize(),
                FE_FMT_YUV};
    }

private:
    scene::Camera m_camera;
};

}  // namespace

std::unique_ptr<FrameSource> MakeRoomSource(int kind, int mount, Size size) {
    // A wide-angle lens shows only the middle of the circle: 120 of its 180 degrees from top to bottom.
    const int radius = kind == FE_CAM_WIDE_ANGLE ? size.height / 2 * 180 / 120 : 0;
    return std::make_unique<RoomSource>(
        scene::CameraSetup{.mount = static_cast<scene::Mount>(mount),
                           .width = size.width,
                           .height = size.height,
                           .circle = {size.width / 2, size.height / 2, radius}});
}

}  // namespace host
