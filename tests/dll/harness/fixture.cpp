/*
 * Surrounds each test with a full life of the library: load, create the object, connect callback
 * and names, and later take it all down in reverse. SetUp and TearDown rest on Start and Stop,
 * which a test may also call itself to restart, reinstall or hand over to another process. The
 * settings folder is emptied in SetUp alone, so settings survive a restart within a test. An
 * environment variable carries that choice into a child process.
 */
#include "dll/harness/fixture.h"

#include <cstdlib>
#include <fstream>

#include "dll/harness/wait.h"

namespace harness {
namespace {

constexpr char kKeepSettings[] = "ORBILENS_TEST_KEEP_SETTINGS";

}  // namespace

void DllTest::SetUp() {
    // The mere presence of the variable counts, whatever its value.
    if (!std::getenv(kKeepSettings)) EmptySettingsFolder();
    Start();
}

void DllTest::TearDown() {
    // The hooks may refer to variables of the test, which are gone.
    m_callback.onEvent = nullptr;
    m_callback.onMenuCommand = nullptr;
    m_callback.onModeChange = nullptr;
    m_callback.onHostMenu = nullptr;
    Stop();
    // This comes after Stop, so that traces written while closing and unloading count as well.
    for (const char* complaint : {"Zorim_LockOrder", "Zorim_Exception"}) {
        const std::vector<std::string> lines = m_traces.Containing(complaint);
        EXPECT_TRUE(lines.empty()) << lines.size() << " such traces, the first: " << lines.front();
    }
}

void DllTest::Start() {
    m_library.emplace(m_installation ? m_installation->Folder() : BinFolder());
    m_fisheye = m_library->Create();
    // A failed assertion leaves only Start, not its caller.
    ASSERT_NE(m_fisheye, nullptr);
    m_fisheye->SetCallBack(&m_callback);

    FEHostNames names = {};
    // The copy adds no terminator. The zeroed structure supplies it, because the last byte is left
    // alone; longer names are cut.
    m_names.identifier.copy(names.szFirst, sizeof names.szFirst - 1);
    m_names.suffix.copy(names.szSecond, sizeof names.szSecond - 1);
    m_fisheye->SetInfo(0, FE_CMD_SET_APNAME_GUID, 0, &names);
}

// Cameras close through the object, and the object's code lives in the library, so the order is
// cameras, object, library. A second call returns at once, which lets TearDown follow a test that
// has already stopped.
void DllTest::Stop() {
    if (!m_library) return;
    m_cameras.clear();
    if (m_fisheye) m_library->Release(m_fisheye);
    m_fisheye = nullptr;
    m_library.reset();
    EXPECT_FALSE(Library::IsLoaded()) << "Something holds on to the library";
    // A window or a timer that outlived the library would now call into nothing.
    PumpMessages();
}

void DllTest::Restart() {
    Stop();
    Start();
}

const Installation& DllTest::Reinstall() {
    Stop();
    return m_installation.emplace();
}

Camera& DllTest::Open(const CameraOptions& options, HWND parent) {
    // A list never moves its elements, so references from earlier calls stay valid as more cameras
    // open.
    return m_cameras.emplace_back(*m_fisheye, m_names, parent ? parent : m_window.Handle(), options);
}

testing::AssertionResult DllTest::PassesInNewProcess(const std::string& test) {
    Stop();
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    // GoogleTest passes when its filter matches nothing, so the report is checked for the one test.
    const std::filesystem::path report = std::filesystem::temp_directory_path() / (test + ".json");
    std::string command = "test --gtest_also_run_disabled_tests --gtest_filter=" + test +
                          " \"--gtest_output=json:" + report.string() + '"';

    STARTUPINFOA startup = {.cb = sizeof startup};
    PROCESS_INFORMATION child = {};
    // The child copies the environment when it is created. Removing the variable straight
    // afterwards keeps it from affecting later tests in this process.
    SetEnvironmentVariableA(kKeepSettings, "1");
    const BOOL started = CreateProcessA(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &child);
    SetEnvironmentVariableA(kKeepSettings, nullptr);
    if (!started) return testing::AssertionFailure() << "The process did not start";

    DWORD exitCode = STILL_ACTIVE;
    const auto hasEnded = [&] {
        return GetExitCodeProcess(child.hProcess, &exitCode) && exitCode != STILL_ACTIVE;
    };
    // After a timeout exitCode still holds STILL_ACTIVE, which is not 0, so the terminated test is
    // reported as failed below.
    if (!WaitUntil(hasEnded, 2 * kPatience)) TerminateProcess(child.hProcess, EXIT_FAILURE);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    if (exitCode != 0) return testing::AssertionFailure() << test << " ended with " << exitCode;

    std::string json;
    // Reading up to a null character takes in the whole report. If there is none, the text stays
    // empty and the search fails.
    std::getline(std::ifstream(report), json, '\0');
    std::filesystem::remove(report);
    return testing::AssertionResult(json.find("\"COMPLETED\"") != json.npos) << "There is no test " << test;
}

}  // namespace harness
