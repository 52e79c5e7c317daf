// Walls of 1, 4 and 16 cameras on the processor, through the built library: the frames that reach the screen,
// and what a camera takes of the address space. The host offers each camera about 30 frames a second.
#include <cstdio>
#include <list>
#include <string>

#include "dll/harness/harness.h"

namespace harness {
namespace {

constexpr Size kSource = {2560, 1920};
constexpr Size kWall = {1920, 1080};
constexpr char kRateTrace[] = "Fisheye FPS M1= ";

// Every camera traces its rate once a second. Its first trace covers its start-up.
double FramesPerSecond(const Traces& traces, int cameras) {
    constexpr int kSeconds = 4;
    if (!traces.WaitFor(kRateTrace, 2 * cameras)) return 0;
    const int skipped = traces.Count(kRateTrace);
    const auto start = std::chrono::steady_clock::now();
    if (!traces.WaitFor(kRateTrace, skipped + kSeconds * cameras)) return 0;
    const std::vector<std::string> lines = traces.Containing(kRateTrace);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    int frames = 0;
    for (size_t i = skipped; i < lines.size(); ++i)
        frames += std::stoi(lines[i].substr(lines[i].find('=') + 1));
    return frames / elapsed.count() / cameras;
}

void MeasureWall(IFishEye& fisheye, HWND parent, const Frame& frame, int side) {
    const int count = side * side, width = kWall.width / side, height = kWall.height / side;
    const Traces traces;
    const int mbBefore = Usage::Now().addressSpaceMb;
    std::list<Camera> cameras;
    std::list<Feeder> feeders;
    for (int i = 0; i < count; ++i) {
        const int x = i % side * width, y = i / side * height;
        const Camera& camera = cameras.emplace_back(fisheye, HostNames{}, parent,
                                                    CameraOptions{.number = i,
                                                                  .place = {x, y, x + width, y + height},
                                                                  .path = Path::Processor,
                                                                  .source = kSource});
        feeders.emplace_back([&](int) { camera.Push(frame); }, Duration(30));
    }
    const double rate = FramesPerSecond(traces, count);
    std::printf("%2d x %4dx%-4d %5.1f frames a second and %4d MB a camera\n", count, width, height, rate,
                (Usage::Now().addressSpaceMb - mbBefore) / count);
    std::fflush(stdout);
}

}  // namespace
}  // namespace harness

int main() {
    using namespace harness;
    EmptySettingsFolder();
    const HostWindow window(Rect::Of(kWall));
    const Library library;
    IFishEye* const fisheye = library.Create();
    FEHostNames names = {};
    HostNames{}.identifier.copy(names.szFirst, sizeof names.szFirst - 1);
    fisheye->SetInfo(0, FE_CMD_SET_APNAME_GUID, 0, &names);

    // The first camera brings the Direct3D device, which all share.
    Camera(*fisheye, {}, window.Handle(), {}).Close();
    const Frame frame(RoomPicture(FE_MOUNT_CEILING, kSource));
    for (const int side : {1, 2, 4}) MeasureWall(*fisheye, window.Handle(), frame, side);
    library.Release(fisheye);
}
