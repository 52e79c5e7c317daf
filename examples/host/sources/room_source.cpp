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

std::unique_ptr<FrameSource> MakeRoomSource(int mount, Size size) {
    return std::make_unique<RoomSource>(scene::CameraSetup{
        .mount = static_cast<scene::Mount>(mount), .width = size.width, .height = size.height});
}

}  // namespace host
