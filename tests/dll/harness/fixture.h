#pragma once

#include <list>
#include <optional>

#include <gtest/gtest.h>
#include <orbilens/orbilens.h>

#include "dll/harness/camera.h"
#include "dll/harness/host_window.h"
#include "dll/harness/library.h"
#include "dll/harness/recording_callback.h"
#include "dll/harness/settings.h"
#include "dll/harness/traces.h"

namespace harness {

// A host with a window, an empty settings folder and a freshly loaded library, of which it has created one
// object. The test fails if the library reports a lock out of order or an exception, or stays loaded.
//
// For both paths: class MyTest : public DllTest, public testing::WithParamInterface<Path> {};
class DllTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the library, creates the object and gives it m_callback and m_names.
    void Start();
    // Closes the cameras, releases the object and unloads the library. The settings stay.
    void Stop();
    void Restart();

    // Stops, and returns the scratch copy from which the library is loaded from now on:
    //     Reinstall().Remove("D3DX9_40.dll");
    //     Start();
    const Installation& Reinstall();

    // The camera lives until Stop. Its parent is m_window unless another is given.
    Camera& Open(const CameraOptions& options = {}, HWND parent = nullptr);

    // Stops, and runs "Suite.DISABLED_Name" of this program in a process that finds the settings as they are.
    testing::AssertionResult PassesInNewProcess(const std::string& test);

    Traces m_traces;
    HostNames m_names;  // change them in a derived constructor, or before Restart
    HostWindow m_window;
    RecordingCallback m_callback{m_window.Handle()};
    std::optional<Library> m_library;
    IFishEye* m_fisheye = nullptr;

private:
    std::optional<Installation> m_installation;
    std::list<Camera> m_cameras;
};

}  // namespace harness
