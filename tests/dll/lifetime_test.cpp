// Loading and unloading the library, and creating and releasing its objects.
#include "dll/harness/harness.h"

namespace harness {
namespace {

class Lifetime : public DllTest {
protected:
    // Some of the system's libraries leave handles behind each time they are unloaded, which is not for us
    // to mend. These stay loaded, as they do in most hosts.
    static void SetUpTestSuite() {
        for (const char* name :
             {"avifil32", "comctl32", "comdlg32", "gdiplus", "msvfw32", "oleaut32", "shell32"}) {
            LoadLibraryA(name);
        }
    }
};

TEST_F(Lifetime, ObjectsAreReleasedInEitherOrder) {
    Stop();
    const Library library;
    EXPECT_TRUE(LeaksNothing(100, [&] {
        for (const int first : {0, 1}) {
            IFishEye* const objects[] = {library.Create(), library.Create()};
            ASSERT_TRUE(objects[0] && objects[1] && objects[0] != objects[1]);
            EXPECT_TRUE(library.Release(objects[first]));
            EXPECT_TRUE(objects[1 - first]->SetCallBack(nullptr));
            EXPECT_TRUE(library.Release(objects[1 - first]));
        }
    }));
    EXPECT_FALSE(library.Release(nullptr));
}

TEST_F(Lifetime, TheLibraryIsLoadedAndUnloadedRepeatedly) {
    Stop();
    const auto freeTlsSlot = [] {
        const DWORD slot = TlsAlloc();
        TlsFree(slot);
        return slot;
    };
    const DWORD slotBefore = freeTlsSlot();
    EXPECT_TRUE(LeaksNothing(20, [&] {
        Library{};
        Start();
        Stop();
    }));
    EXPECT_EQ(freeTlsSlot(), slotBefore);
}

TEST_F(Lifetime, TheLibraryIsUnloadedAfterShowingACamera) {
    Stop();
    const Frame frame(kSourceSize, kGreen);
    EXPECT_TRUE(LeaksNothing(1, [&] {
        Start();
        Open({.place = {0, 0, 160, 120}, .mode = FE_VIEW_DUAL_180}).ShowUntil(frame, IsMostly(kGreen));
        Stop();
    }));
}

// The system ends the library's threads wherever they are, and then has it detach under the loader lock.
TEST_F(Lifetime, AProcessEndsWithACameraStillOpen) {
    EXPECT_TRUE(PassesInNewProcess("CarelessHost.DISABLED_NeverCleansUp"));
}

TEST(CarelessHost, DISABLED_NeverCleansUp) {
    const auto* library = new Library;
    const auto* window = new HostWindow;
    const auto* camera = new Camera(*library->Create(), {.identifier = ""}, window->Handle(),
                                    {.place = {0, 0, 160, 120}, .mode = FE_VIEW_DUAL_180});
    const Frame frame(kSourceSize, kGreen);
    camera->ShowUntil(frame, IsMostly(kGreen));
    camera->Push(frame);
}

}  // namespace
}  // namespace harness
