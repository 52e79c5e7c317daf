// Runs the example host as its user would.
#include <windows.h>

#include <objidl.h>
// GDI+ needs the declarations of COM before its own.
#include <gdiplus.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "scene/camera.h"

namespace {

using scene::Surface;

// A test runs the host with a command line, then checks the exit code, m_errors or the walls in
// the screenshot. Files are named without a directory and meet in the temporary directory, which
// the host inherits as its working directory.
class ExampleHost : public testing::Test {
protected:
    // GDI+ has to be running before the first Bitmap is made, and the token it hands back is what
    // the destructor needs to shut it down.
    ExampleHost() {
        const Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_gdiPlus, &input, nullptr);
        std::filesystem::current_path(std::filesystem::temp_directory_path());
    }
    ~ExampleHost() override { Gdiplus::GdiplusShutdown(m_gdiPlus); }

    // Returns the exit code, and leaves what the host wrote to standard error in m_errors.
    int Run(const std::wstring& arguments) {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const auto program = std::filesystem::path(self).replace_filename("ExampleHost.exe");
        // The shell may strip the outer quotes of a command that begins with one, so call comes
        // first and those round the path survive. The arguments stay unquoted so that a
        // redirection among them, such as <room.yuv, takes effect.
        const int code =
            _wsystem((L"call \"" + program.native() + L"\" " + arguments + L" 2>errors.txt").c_str());
        // The redirection empties the file at the start of each run, so no message of an earlier
        // run is left in it.
        m_errors = (std::ostringstream() << std::ifstream("errors.txt").rdbuf()).str();
        return code;
    }

    std::string m_errors;

private:
    ULONG_PTR m_gdiPlus = 0;
};

// Binary mode keeps a byte of value 10 from being written as two. The temporary stream closes the
// file when the statement ends, so the host can open it at once.
void WriteBytes(const char* path, std::span<const uint8_t> bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The wall that fills most of each quarter of a picture, in reading order.
std::string WallsOfQuarters(const wchar_t* path) {
    constexpr int kSamples = 20;
    Gdiplus::Bitmap bitmap(path);
    std::string walls;
    for (int quarter = 0; quarter < 4; ++quarter) {
        // The entry for None keeps the map from being empty, so a quarter without any wall sample
        // still yields a name.
        std::map<Surface, int> counts = {{Surface::None, 0}};
        for (int i = 0; i < kSamples * kSamples; ++i) {
            Gdiplus::Color pixel;
            // For quarter 3 and i = 45 in a picture of 800 x 600, the column is 20 + 5 and the row
            // 20 + 2 of 40, which gives pixel (500, 330). Indices end at 39, so a sample stays
            // inside the picture.
            bitmap.GetPixel((quarter % 2 * kSamples + i % kSamples) * bitmap.GetWidth() / (2 * kSamples),
                            (quarter / 2 * kSamples + i / kSamples) * bitmap.GetHeight() / (2 * kSamples),
                            &pixel);
            const Surface surface = scene::Classify({pixel.GetR(), pixel.GetG(), pixel.GetB()});
            if (scene::IsWall(surface)) ++counts[surface];
        }
        const auto most =
            std::ranges::max_element(counts, {}, [](const auto& count) { return count.second; });
        walls += std::string(quarter ? " " : "") + scene::NameOf(most->first);
    }
    return walls;
}

TEST_F(ExampleHost, SaysWhatIsWrongAndFails) {
    // These bytes serve twice: as a file that is no picture, and as input far shorter than a frame
    // of 1280 x 960.
    const uint8_t junk[100] = {};
    WriteBytes("junk.bin", junk);
    // A command line that cannot be accepted ends with 2, and a file or an input that fails ends
    // with 1.
    const struct {
        const wchar_t* arguments;
        int code;
        const char* message;
    } cases[] = {
        {L"--colour", 2, "unknown option '--colour'"},
        {L"--view", 2, "--view needs a value"},
        {L"--mount roof", 2, "one of ceiling, wall, ground, not 'roof'"},
        {L"--cameras 2x", 2, "a number from 1 to 64"},
        {L"--size 640x480", 2, "a width from 1200"},
        {L"--stdin", 2, "--stdin needs --size"},
        {L"--picture absent.png", 1, "cannot find 'absent.png'"},
        {L"--picture junk.bin", 1, "cannot read 'junk.bin' as a picture"},
        {L"--stdin --size 1280x960 <junk.bin", 1, "ended before one whole frame"},
        {L"--size 1280x960 --screenshot absent\\shot.png", 1, "cannot write 'absent\\shot.png'"},
    };
    for (const auto& [arguments, code, message] : cases) {
        EXPECT_EQ(Run(arguments), code) << message;
        EXPECT_PRED_FORMAT2(testing::IsSubstring, message, m_errors);
    }
}

TEST_F(ExampleHost, TurnsTheQuadViewToTheFourWallsWhateverTheSource) {
    WriteBytes("room.yuv", scene::Camera({}).Frame(0));

    // Too small for the library, so the host has to enlarge it.
    scene::Camera small({.width = 800, .height = 600, .format = scene::Format::Rgb24});
    CLSID png;
    CLSIDFromString(L"{557cf406-1a04-11d3-9a73-0000f81ef32e}", &png);
    // The bitmap borrows the pixels instead of copying them, so it is saved within the statement
    // that obtains them. The row length of 2400 bytes is a multiple of 4, as GDI+ demands.
    Gdiplus::Bitmap(800, 600, 800 * 3, PixelFormat24bppRGB, small.Frame(0).data())
        .Save(L"room.png", &png, nullptr);

    // The last run finds the views that the one before it saved for another mount.
    for (const std::wstring source : {L"--picture room.png", L"--stdin --size 1280x960 <room.yuv",
                                      L"--lens panomorph", L"--mount ceiling", L"--mount ground"}) {
        SCOPED_TRACE(testing::PrintToString(source));
        // A failed run has to end the test here, because shot.png may still be there from the
        // source before it.
        ASSERT_EQ(Run(L"--view quad --screenshot shot.png " + source), 0) << m_errors;
        EXPECT_EQ(WallsOfQuarters(L"shot.png"), "north east west south");
    }
}

TEST_F(ExampleHost, ShowsAWideAngleCameraInAWindowOfItsOwn) {
    ASSERT_EQ(Run(L"--lens wide-angle --mount wall --size 1280x960 --screenshot shot.png"), 0) << m_errors;
    // West fills the left half and east the right, so the upper and the lower pair of quarters
    // read the same.
    EXPECT_EQ(WallsOfQuarters(L"shot.png"), "west east west east");
}

}  // namespace
