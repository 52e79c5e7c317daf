// What a steady VideoInput costs the host's thread, measured through the DLL while the frames are drawn.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "allocation_counter.h"
#include "bench.h"
#include "dll/harness/harness.h"

namespace orbilens::bench {
namespace {

// An odd number, so the median is one measured value: index 75, with 75 values on either side.
constexpr int kRuns = 151;
constexpr harness::Duration kFrameInterval(33);

template <typename Work>
double Milliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy to sort, so the caller's list keeps its order. The list must not be empty.
double Median(std::vector<double> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

// The two take turns at a camera's pace, so that they meet the same caches and the same load.
void CompareWithMemcpy(const harness::Camera& camera, const harness::Frame& frame) {
    // Starting as a full copy means that the destination's memory has been written before the
    // first timed memcpy.
    std::vector<BYTE> copy = frame.bytes;
    std::vector<double> inputs;
    std::vector<double> copies;
    for (int i = 0; i < kRuns; ++i) {
        harness::PumpFor(kFrameInterval);
        inputs.push_back(Milliseconds([&] { camera.Push(frame); }));
        harness::PumpFor(kFrameInterval);
        copies.push_back(Milliseconds([&] { std::memcpy(copy.data(), frame.Data(), copy.size()); }));
        // Reading a byte back gives the copy a visible use. The frame must hold at least kRuns
        // bytes.
        Require(copy[i] == frame.bytes[i], "memcpy");
    }
    std::printf("%-36s %8.3f ms median %8.3f ms slowest\n", "memcpy of the frame", Median(copies),
                std::ranges::max(copies));
    std::printf("%-36s %8.3f ms median %8.3f ms slowest\n", "VideoInput", Median(inputs),
                std::ranges::max(inputs));
    std::printf("%-36s %8.2f (target: at most 2)\n", "VideoInput / memcpy", Median(inputs) / Median(copies));
}

// The two flags form a handshake between the pushing thread and the rendering pass: the first asks
// the pass to stop and later lets it go, the second reports that it has stopped.
std::atomic<bool> g_holdPass = false;
std::atomic<bool> g_passIsHeld = false;

// Once a second a rendering pass traces its frame rate. That is the chance to stop it where it stands.
LONG WINAPI HoldPass(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    // OutputDebugString raises this exception, with the text's address as its second parameter.
    // The code is tested first because other exceptions give that parameter another meaning.
    if (record.ExceptionCode == DBG_PRINTEXCEPTION_C &&
        std::strstr(reinterpret_cast<const char*>(record.ExceptionInformation[1]), "FPS")) {
        g_passIsHeld = true;
        Require(harness::WaitUntil([] { return !g_holdPass; }), "VideoInput during a rendering pass");
    }
    // The exception is only observed, so it goes on to whoever normally handles it.
    return EXCEPTION_CONTINUE_SEARCH;
}

void PushDuringOnePass(const harness::Camera& camera, const harness::Frame& frame) {
    const harness::Frame last(frame.size, harness::kGreen);
    g_holdPass = true;
    void* handler = AddVectoredExceptionHandler(TRUE, HoldPass);
    // Frames keep coming while waiting, because a rate is traced only by a pass that is drawing.
    Require(harness::WaitUntil([&] {
                camera.Push(frame);
                return g_passIsHeld.load();
            }),
            "stopping a rendering pass");

    std::vector<double> inputs;
    for (int i = 0; i < kRuns; ++i) inputs.push_back(Milliseconds([&] { camera.Push(frame); }));
    // Pushed while the pass is still held, so the check below shows that a frame handed over
    // during a pass reaches the screen.
    camera.Push(last);
    g_holdPass = false;
    // Comes after the release: a trace that arrives in between finds g_holdPass false and does not
    // wait.
    RemoveVectoredExceptionHandler(handler);
    // A call that dropped its frame would be quick too.
    const auto showsLast = harness::IsMostly(harness::kGreen);
    Require(harness::WaitUntil([&] { return showsLast(harness::Capture(camera.Window())); }),
            "the last frame");
    std::printf("%-36s %8.3f ms median %8.3f ms slowest\n", "VideoInput while a pass stands still",
                Median(inputs), std::ranges::max(inputs));
}

void Run() {
    constexpr harness::Size kSize = {kFrame.width, kFrame.height};
    const harness::Frame frame(harness::CodedPicture(kSize));
    harness::EmptySettingsFolder();
    const harness::Library library;
    const harness::HostWindow window;
    // The module must be loaded before its imports can be redirected, and Create comes afterwards
    // so that its allocations are counted too.
    const AllocationCounter allocations(library.Module());
    IFishEye* fisheye = library.Create();
    {
        const harness::Camera camera(*fisheye, {.identifier = ""}, window.Handle(), {.source = kSize});
        camera.Show(frame);
        // Proves that the redirection works; otherwise the zero demanded below would mean nothing.
        Require(allocations.Count() > 0, "seeing the allocations of the set-up");

        int allocated = 0;
        for (int i = 0; i < kRuns; ++i) {
            harness::PumpFor(kFrameInterval);
            // Only the difference across Push counts, which leaves out what the module allocates
            // on this thread during PumpFor.
            const int before = allocations.Count();
            camera.Push(frame);
            allocated += allocations.Count() - before;
        }
        std::printf("%-36s %8d in %d calls\n", "allocations", allocated, kRuns);
        Require(allocated == 0, "VideoInput without allocating");

        CompareWithMemcpy(camera, frame);
        PushDuringOnePass(camera, frame);
    }
    // The inner scope has closed the camera by now, as it refers to this object.
    library.Release(fisheye);
}

}  // namespace
}  // namespace orbilens::bench

int main() {
    orbilens::bench::Run();
}
