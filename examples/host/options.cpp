/*
 * Turns the command line into Options by means of one table, kOptions, which also supplies the
 * help text. ParseOptions finds each argument in the table and hands its value to the entry's
 * function. A parser that dislikes a value throws Expected, which ParseOptions completes with the
 * option's name and the value and rethrows as UsageError. Combinations are checked after the last
 * argument, so the order of options does not matter to them.
 */
#include "options.h"

#include <algorithm>
#include <charconv>

#include "view_modes.h"

namespace host {
namespace {

// Camera numbers thus run from 0 to 63 and stay clear of the motorised ones, which ShowInPanes
// counts from 100.
constexpr int kMaxCameras = 64;

// Ties a word of the command line to its constant; the value is an int so that one parser serves
// constants and booleans alike.
struct Choice {
    int value;
    const char* name;
};

constexpr Choice kMounts[] = {
    {FE_MOUNT_CEILING, "ceiling"}, {FE_MOUNT_WALL, "wall"}, {FE_MOUNT_GROUND, "ground"}};
constexpr Choice kLenses[] = {
    {FE_CAM_FISHEYE, "fisheye"}, {FE_CAM_IMV1, "panomorph"}, {FE_CAM_WIDE_ANGLE, "wide-angle"}};
constexpr Choice kPaths[] = {{true, "graphics"}, {false, "processor"}};

// The parsers of values throw what they had expected.
struct Expected {
    // The end of a sentence that starts with the option's name and "expects".
    std::string what;
};

// Only an exact match counts, case included. The names gathered on the way serve the error alone:
// "one of ceiling, wall, ground".
int ParseChoice(std::string_view text, const auto& choices) {
    std::string names;
    for (const auto& choice : choices) {
        if (text == choice.name) return choice.value;
        names += (names.empty() ? "" : ", ") + std::string(choice.name);
    }
    throw Expected{"one of " + names};
}

int ParseNumber(std::string_view text, const std::string& what, int least, int most) {
    int number = 0;
    // from_chars takes neither leading spaces nor a plus sign, and it stops at the first character
    // that does not fit. Comparing `end` with the end of the text therefore rejects "12a", while
    // empty or overflowing text sets `error`.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < least || number > most) {
        throw Expected{what + " from " + std::to_string(least) + " to " + std::to_string(most)};
    }
    return number;
}

Size ParseFrameSize(std::string_view text) {
    // Splits at the first x; a second one, as in "1280x960x2", lands in the height and is rejected
    // there.
    const size_t cross = text.find('x');
    if (cross == text.npos) throw Expected{"a size such as 1280x960"};
    const Size size = {ParseNumber(text.substr(0, cross), "a width", kMinFrameWidth, kMaxFrameSide),
                       ParseNumber(text.substr(cross + 1), "a height", kMinFrameHeight, kMaxFrameSide)};
    // YUY2 stores pixels in pairs that share their colour, so a row cannot end in half a pair.
    if (size.width % 2) throw Expected{"an even width"};
    return size;
}

struct Option {
    std::string_view name;
    std::string_view valueName;  // empty for a switch
    std::string_view help;
    // `value` is empty for a switch. The lambdas below capture nothing, which lets them become
    // plain function pointers in a constexpr table.
    void (*apply)(Options& options, std::string_view value);
};

// A new option needs an entry here and a field in Options; parsing and help follow from the table.
// When an option is repeated, its last value stands.
constexpr Option kOptions[] = {
    {"--picture", "FILE", "show a fisheye picture (PNG, JPEG, BMP, ...) in place of the room",
     [](Options& options, std::string_view value) { options.picturePath = value; }},
    {"--stdin", "", "play raw YUY2 frames of --size from standard input, 30 a second",
     [](Options& options, std::string_view) { options.fromStdin = true; }},
    {"--size", "WxH", "the frame size, at least 1200x200 (the room's default: 1920x1440)",
     [](Options& options, std::string_view value) { options.frameSize = ParseFrameSize(value); }},
    {"--lens", "LENS", "fisheye (default), panomorph or wide-angle",
     [](Options& options, std::string_view value) { options.kind = ParseChoice(value, kLenses); }},
    {"--mount", "MOUNT", "ceiling (default), wall or ground",
     [](Options& options, std::string_view value) { options.mount = ParseChoice(value, kMounts); }},
    {"--view", "MODE", "quad, 360, 180 or single (default: as last time, at first quad)",
     [](Options& options, std::string_view value) { options.viewMode = ParseChoice(value, kViewModes); }},
    {"--path", "PATH",
     "dewarp on the graphics card or the processor: graphics or processor\n"
     "(default: as last time, at first graphics)",
     [](Options& options, std::string_view value) { options.useGraphics = ParseChoice(value, kPaths); }},
    {"--cameras", "N", "how many cameras to open (default: 1)",
     [](Options& options, std::string_view value) {
         options.cameraCount = ParseNumber(value, "a number", 1, kMaxCameras);
     }},
    {"--panes", "", "show each camera in node panes: one for the whole picture, one for each view",
     [](Options& options, std::string_view) { options.inPanes = true; }},
    {"--pair", "", "pair each camera with a simulated motorised one, which clicks steer",
     [](Options& options, std::string_view) { options.inPanes = options.paired = true; }},
    {"--short-of-memory", "",
     "use up the address space, so that partner processes render the cameras\n"
     "(only where D3DX9_40.dll is missing: the graphics card comes first)",
     [](Options& options, std::string_view) { options.shortOfMemory = true; }},
    {"--screenshot", "FILE", "save the window as a PNG once every camera shows a picture, and exit",
     [](Options& options, std::string_view value) { options.screenshotPath = value; }},
    {"--help", "", "show this text", [](Options& options, std::string_view) { options.help = true; }},
};

// Expects all options to have been applied. Since --pair sets inPanes as well, its own test comes
// first and gives a wide-angle camera the message that names --pair.
void CheckCombination(const Options& options) {
    if (options.paired && options.kind != FE_CAM_FISHEYE) throw UsageError("--pair needs a fisheye camera");
    if (options.inPanes && options.kind == FE_CAM_WIDE_ANGLE)
        throw UsageError("a wide-angle camera has no panes");
    // Raw frames carry no header that could tell their size.
    if (options.fromStdin && !options.frameSize) throw UsageError("--stdin needs --size");
    if (!options.picturePath.empty() && (options.fromStdin || options.frameSize)) {
        throw UsageError("--picture goes with neither --stdin nor --size");
    }
}

}  // namespace

Options ParseOptions(std::span<const std::string> arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& name = *next++;
        const auto option = std::ranges::find(kOptions, name, &Option::name);
        if (option == std::end(kOptions)) throw UsageError("unknown option '" + name + "'");

        std::string value;
        if (!option->valueName.empty()) {
            // An empty value is refused too, because an empty path in Options means that the
            // option was not given. Otherwise the next argument is taken as it stands, even if it
            // begins with dashes.
            if (next == arguments.end() || next->empty()) throw UsageError(name + " needs a value");
            value = *next++;
        }
        try {
            option->apply(options, value);
        } catch (const Expected& expected) {
            throw UsageError(name + " expects " + expected.what + ", not '" + value + "'");
        }
    }
    CheckCombination(options);
    return options;
}

std::string HelpText() {
    constexpr size_t kHelpColumn = 22;
    std::string text =
        "Usage: ExampleHost [OPTION]...\n"
        "Shows fisheye cameras dewarped by Orbilens.dll. By default they film a synthetic room.\n";
    for (const Option& option : kOptions) {
        std::string line = "  " + std::string(option.name) + ' ' + std::string(option.valueName);
        // Pads the left column, but would also cut a longer one. The longest entry,
        // --short-of-memory, takes 20 of the 22 characters with its spaces, so a longer name needs
        // a wider column.
        line.resize(kHelpColumn, ' ');
        for (const char letter : option.help) {
            line += letter;
            // Continuation lines of a help text start under its first line.
            if (letter == '\n') line.append(kHelpColumn, ' ');
        }
        text += '\n' + line;
    }
    return text;
}

}  // namespace host
