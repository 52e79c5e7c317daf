// An example of a program that hosts Orbilens. To see how the library is used, read host.cpp, library.cpp,
// camera.cpp and callback.cpp, in this order.
#include <cstdio>
#include <vector>

#include "host.h"
#include "screenshot.h"
#include "text.h"

namespace host {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBadUsage = 2;

void Run(const Options& options) {
    if (options.help) return PrintLine(HelpText());

    Host host(options);
    bool done = true;
    if (options.screenshotPath.empty()) {
        host.window.Run();
    } else {
        done = SaveScreenshot(host, options.screenshotPath);
    }
    // If a source failed, that is why the window closed, and the better thing to report.
    host.frames->Stop();
    if (!done) throw std::runtime_error("the window was closed before a picture appeared");
}

}  // namespace
}  // namespace host

int wmain(int count, wchar_t* values[]) try {
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(host::Narrow(values[i]));
    host::Run(host::ParseOptions(arguments));
    return 0;
} catch (const host::UsageError& error) {
    std::fprintf(stderr, "ExampleHost: %s; see --help\n", error.what());
    return host::kExitBadUsage;
} catch (const std::exception& error) {
    std::fprintf(stderr, "ExampleHost: %s\n", error.what());
    return host::kExitFailure;
}
