// The lens records of a host, and what all commands have in common.
#include <array>
#include <climits>

#include "dll/harness/harness.h"

namespace harness {
namespace {

using Circle = std::array<int, 4>;

// Small enough to draw quickly, and the size that the model's pictures are rendered at for
// comparison.
constexpr Rect kPlace = {0, 0, 400, 300};

// Puts a circle into the order u, v, Lr, Sr, the same as Stored uses, so that records and settings
// compare directly.
Circle Of(const FELensCircle& circle) {
    return {circle.u, circle.v, circle.Lr, circle.Sr};
}

Circle Stored(const Section& section, const std::string& prefix) {
    // A missing key reads as -1, a value that none of the expected circles holds.
    const auto read = [&](const char* key) { return section.Number(prefix + key).value_or(-1); };
    return {read("u"), read("v"), read("Lr"), read("Sr")};
}

// Every circle in it is another.
FEParams FullRecord(Size source, int lensType = 0) {
    // The tens digit tells which circle came back: 40x is that of 1M, 42x that of 2M, and so on.
    // The generic fields share only u with the 1M circle. The designators follow the order in
    // which the structure declares its members, as C++ demands, hence V before U.
    return {.circle1M = {401, 402, 403, 404},
            .circle3M = {431, 432, 433, 434},
            .nW = source.width,
            .nH = source.height,
            .circle5M = {451, 452, 453, 454},
            .FETYPE = lensType,
            .circle2M = {421, 422, 423, 424},
            .circle2048 = {441, 442, 443, 444},
            .genericV = 602,
            .genericU = 401,
            .genericLr = 303};
}

// The generic fields repeat the circle because a generic circle that differs from it would win, as
// the cases of OddRecordsLeaveASoundCircle show.
FEParams RecordFor1M(const FELensCircle& circle) {
    return {.circle1M = circle,
            .nW = kSourceSize.width,
            .nH = kSourceSize.height,
            .genericV = circle.v,
            .genericU = circle.u,
            .genericLr = circle.Lr};
}

class Commands : public DllTest {
protected:
    // The record is taken by value, so whatever the library writes through the pointer stays out
    // of the callers' tables.
    void Send(int camera, FEParams record) { m_fisheye->SetInfo(camera, FE_CMD_SET_FE_PARAMS, 0, &record); }

    FEParams Ask(int camera) {
        // A number that no camera has. It is still there afterwards if the library did not fill in
        // the field.
        FEParams record{.nCam = -7};
        m_fisheye->SetInfo(camera, FE_CMD_GET_FE_PARAMS, 0, &record);
        return record;
    }

    const Frame m_red{kSourceSize, kRed};
};

TEST_F(Commands, ARecordGivesEachFamilyItsOwnCircle) {
    const struct {
        Size source;
        int lensType;
        const char* prefix;
        // Null for the families without a circle of their own in the record, which go by the
        // generic fields.
        FELensCircle FEParams::*place;
        // What comes back, which is not always what was sent: the 3M and 2048 families take Lr for
        // Sr as well, so 434 turns into 433, and the generic circle has a single radius for both.
        Circle circle;
    } kCases[] = {
        {{1280, 960}, 0, "1M_", &FEParams::circle1M, {401, 402, 403, 404}},
        {{1440, 1376}, 1, "2M_", &FEParams::circle2M, {421, 422, 423, 424}},
        {{2048, 1944}, 0, "3M_", &FEParams::circle3M, {431, 432, 433, 433}},
        {{2048, 1536}, 0, "2048_", &FEParams::circle2048, {441, 442, 443, 443}},
        {{2560, 1920}, 0, "5M_", &FEParams::circle5M, {451, 452, 453, 454}},
        {{1920, 1080}, 0, "1920_", nullptr, {401, 602, 303, 303}},
        {{1280, 960}, 2, "1280_", nullptr, {401, 602, 303, 303}},
    };
    // Stays open through the whole loop, so that no Close below ends the last camera.
    Open({.number = 99, .place = {}});
    for (int number = 0; const auto& [source, lensType, prefix, place, circle] : kCases) {
        const Frame frame(source, kRed);
        for (const bool beforeOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << prefix << (beforeOpen ? " before Open" : " after Open"));
            // A fresh number for each round, 1 to 14, so no round can pass on what an earlier one
            // stored.
            ++number;
            // The record must be kept for a camera that does not exist yet.
            if (beforeOpen) Send(number, FullRecord(source, lensType));
            Camera& camera = Open({.number = number, .place = {}, .source = source, .detectCircle = !place});
            camera.Push(frame);
            if (!beforeOpen) {
                Send(number, FullRecord(source, lensType));
                // An open camera has the record in its settings at once. For one sent before Open,
                // the settings are checked only after Close.
                EXPECT_EQ(Stored(camera.Settings(), prefix), circle);
            }

            const FEParams answer = Ask(number);
            EXPECT_EQ(place ? Of(answer.*place)
                            : (Circle{answer.genericU, answer.genericV, answer.genericLr, answer.genericLr}),
                      circle);
            // The camera number is filled in for the families with a circle of their own and left
            // alone for the generic ones.
            EXPECT_EQ(answer.nCam, place ? number : -7);
            EXPECT_EQ((Size{answer.nW, answer.nH}), source);
            camera.Close();
            EXPECT_EQ(Stored(camera.Settings(), prefix), circle);
        }
    }
}

TEST_F(Commands, ThePictureFollowsTheRecordOfItsOwnCamera) {
    GraphicsModel model{.source = WavePicture(kSourceSize), .circle = {500, 600, 400, 400}};
    const Frame frame(model.source);
    // The model is captured by reference, so a new circle in it changes what this check expects.
    const auto showsModel = [&](const Picture& shown) {
        return Difference(WithoutButtons(shown),
                          WithoutButtons(model.Window(FE_VIEW_SINGLE, kPlace.Extent()))) < 4;
    };
    Send(1, RecordFor1M(model.circle));
    // Sent last and for another camera, so a library that kept only the latest record would draw
    // the wrong circle.
    Send(2, RecordFor1M({300, 300, 200, 200}));
    const Camera& camera = Open({.number = 1, .place = kPlace, .mode = FE_VIEW_SINGLE});
    camera.ShowUntil(frame, showsModel);

    // It needs no further frame.
    model.circle = {450, 700, 430, 430};
    Send(1, RecordFor1M(model.circle));
    WaitForScreen(camera.Window(), showsModel);

    // A change of format sets the viewer up again.
    Send(2, RecordFor1M({310, 300, 200, 200}));
    // The set-up that follows must go back to camera 1's own record, not to the one that camera 2
    // has just been sent.
    camera.Show(Frame(model.source, kRgb24));
    EXPECT_TRUE(showsModel(camera.Snapshot()));
}

TEST_F(Commands, ARecordDoesNotUndoALaterAlignment) {
    Send(1, RecordFor1M({500, 600, 400, 400}));
    Camera& camera = Open({.number = 1, .place = {}});
    camera.Push(m_red);
    camera.Close();

    // Stands for an alignment made while the camera was closed. It is newer than the record sent
    // above, so the next opening must go by the settings.
    StoreCircle(camera.Settings(), kSourceSize, {470, 630, 450, 450});
    Open({.number = 1, .place = {}, .keepSettings = true}).Push(m_red);
    EXPECT_EQ(Of(Ask(1).circle1M), (Circle{470, 630, 450, 450}));

    // Nor does the settings dialog, which hands a record to its own viewer.
    constexpr int kViewArea = 1065;
    // The second function answers the dialog while the call that shows it is still running, and
    // finds it by a control that it holds.
    AsUserDuring([&] { m_fisheye->ShowSettingDialog(1, 1); },
                 [] { Dialog::AwaitWithControl(kViewArea).Close(IDOK); });
    EXPECT_EQ(Of(Ask(1).circle1M), (Circle{470, 630, 450, 450}));
}

TEST_F(Commands, TheGenericLensTypeReadsTheKeysItWrites) {
    // Lens type 2 gives a 1280 x 960 source the prefix 1280_ in place of 1M_.
    Send(1, FullRecord(kSourceSize, 2));
    Camera& camera = Open({.number = 1, .place = {}, .mode = FE_VIEW_SINGLE});
    camera.Settings().Set("1280_GPU_PTZPan", 123);
    // The record says 401 for this key. Finding 444 in the copy shows that the settings were read
    // after the record came.
    camera.Settings().Set("1280_u", 444);
    camera.Push(m_red);
    int target = 2;
    // Writes the settings of camera 1 into the section of the camera named by the target, here 2.
    camera.Command(FE_CMD_WRITE_TO_INI, 0, &target);

    const Section written = m_names.CameraSection(target);
    EXPECT_EQ(written.Number("1280_GPU_PTZPan"), 123);
    EXPECT_EQ(written.Number("1280_u"), 444);
    // No key of the 1M family may slip into the copy.
    EXPECT_FALSE(written.Text("1M_u"));
}

TEST_F(Commands, OddRecordsLeaveASoundCircle) {
    // The two radii differ, so the result shows which was used: the last case gives 400 for both,
    // which is Lr.
    constexpr FELensCircle kOwn = {500, 600, 400, 390};
    const Circle stored = Of(LensCircle(kSourceSize));
    const auto [u, v, Lr, Sr] = stored;
    const struct {
        const char* what;
        FEParams record;
        // The circle in force after the record. Without a usable size or a 1M circle a record is
        // ignored. A generic circle equal to the stored one changes nothing either, whatever the
        // 1M circle says, while one that differs replaces it.
        Circle circle;
    } kCases[] = {
        {"empty", {.circle1M = kOwn}, stored},
        {"the same",
         {.circle1M = kOwn,
          .nW = 1280,
          .nH = 960,
          .FETYPE = 2,
          .genericV = v,
          .genericU = u,
          .genericLr = Lr},
         stored},
        {"no 1M circle", {.nW = 1280, .nH = 960, .genericV = 1, .genericU = 100, .genericLr = 3}, stored},
        {"impossible size", {.circle1M = kOwn, .nW = INT_MAX, .nH = 960}, stored},
        {"another generic circle",
         {.circle1M = kOwn, .nW = 1280, .nH = 960, .genericV = 610, .genericU = 510, .genericLr = 410},
         {510, 610, 410, 410}},
        {"no generic circle", {.circle1M = kOwn, .nW = 1280, .nH = 960}, {500, 600, 400, 400}},
    };
    const Camera& camera = Open({.place = kPlace, .path = Path::Processor, .mode = FE_VIEW_SINGLE});
    camera.Push(m_red);
    const Frame green(kSourceSize, kGreen);
    // The cases share one camera and each starts from the circle that the last one left. Those
    // that expect the stored circle must therefore come before the two that change it.
    for (bool red = false; const auto& [what, record, circle] : kCases) {
        Send(0, record);
        // The colour alternates, so the wait can end only on a frame that was pushed after the
        // record.
        red = !red;
        camera.ShowUntil(red ? m_red : green, IsMostly(red ? kRed : kGreen));
        EXPECT_EQ(Of(Ask(0).circle1M), circle) << what;
    }

    Send(0, {.nW = 1280, .nH = 960, .FETYPE = 2, .genericV = 9, .genericU = 50, .genericLr = 9});
    camera.Show(green);
    // 500 is the u that the last case of the table left behind.
    EXPECT_EQ(Ask(0).genericU, 500) << "A placeholder changes nothing";

    Send(0, RecordFor1M({INT_MAX, INT_MAX, INT_MAX, INT_MIN}));
    camera.Push(m_red);
    // No circle is expected here, only that the camera still draws a view of its full size.
    EXPECT_EQ(camera.Snapshot().Extent(), kPlace.Extent());
}

TEST_F(Commands, WithoutARecordTheSettingsAreReadAgainWhileFramesArrive) {
    m_names.identifier = "Korvelian";
    // The library is started again so that it meets the host under the new name.
    Restart();
    const Camera& camera = Open({.place = kPlace});
    camera.Command(FE_CMD_SET_FE_PARAMS);
    // Before the first frame there is nothing to set up anew, so the command reads nothing.
    EXPECT_EQ(m_traces.Count("Zorim__Readini"), 0);

    camera.Push(m_red);
    {
        const Feeder feeder(camera, {m_red}, Duration(1));
        for (int i = 0; i < 5; ++i) {
            camera.Command(FE_CMD_SET_FE_PARAMS);
            // Waiting for further frames lets one set-up happen before the next command asks for
            // another; otherwise two commands could end in a single set-up and the count would
            // fall short.
            ASSERT_TRUE(feeder.WaitForMore(2));
        }
    }
    // One for the first frame and five for the commands.
    EXPECT_EQ(m_traces.Count("MemoryAllocated"), 6) << "The playback host's viewer is set up anew each time";

    // The viewer never writes this key, so the save that comes first leaves it.
    camera.Settings().Set("Local_HardWare_SpeedUp", 0);
    // The command saves the settings before it reads them, so a key that the viewer wrote itself
    // would lose the value just set.
    camera.Command(FE_CMD_SET_FE_PARAMS);
    camera.ShowUntil(Frame(kSourceSize, kGreen), IsMostly(kGreen));
    FEImageQuery query = {};
    camera.Command(FE_CMD_GET_CURRENT_IMAGE, 0, &query);
    // The query was zeroed, and no image in it is the sign that the 0 set above was read.
    EXPECT_EQ(query.pRGB24, nullptr);
}

TEST_F(Commands, AClosedCameraIsReportedFromTheFile) {
    const struct {
        Size stored;
        // The reported size is that of the family, not the stored one: 1440 x 1080 is answered as
        // 1440 x 1376, and a size that fits no family here, such as 0 x 0, as 1280 x 1024.
        Size reported;
        FELensCircle FEParams::*place;
        // Defaults, since no circle is stored. For 2M and 2048 u is half the height and v half the
        // width: 1376 / 2 is 688 and 1440 / 2 is 720.
        Circle circle;
    } kCases[] = {
        {{0, 0}, {1280, 1024}, &FEParams::circle1M, {640, 480, 480, 480}},
        {{1920, 1080}, {1280, 1024}, &FEParams::circle1M, {640, 480, 480, 480}},
        {{1440, 1080}, {1440, 1376}, &FEParams::circle2M, {688, 720, 688, 688}},
        {{2048, 1536}, {2048, 1536}, &FEParams::circle2048, {768, 1024, 768, 768}},
        {{2048, 2048}, {2048, 1944}, &FEParams::circle3M, {1024, 972, 972, 972}},
        {{2560, 1920}, {2560, 1920}, &FEParams::circle5M, {1280, 960, 900, 960}},
    };
    const Section section = m_names.CameraSection(8);
    // The one stored value. In the 5M case it appears as Lr beside three defaults, so each key
    // falls back by itself.
    section.Set("5M_Lr", 900);
    for (const auto& [stored, reported, place, circle] : kCases) {
        section.Set("LastSettingnW", stored.width);
        section.Set("LastSettingnH", stored.height);
        const FEParams answer = Ask(8);
        EXPECT_EQ(Of(answer.*place), circle) << stored;
        EXPECT_EQ((Size{answer.nW, answer.nH}), reported);
        // A camera that is not open leaves the number in the record alone.
        EXPECT_EQ(answer.nCam, -7);
    }
}

TEST_F(Commands, ModesAndALostConnectionReachTheirOwnCameraOnly) {
    const Frame coded(CodedPicture());
    const Camera& camera = Open({.number = 100, .place = kPlace});
    const Camera& other = Open({.number = 1, .place = {400, 0, 800, 300}});
    camera.Push(coded);
    other.Push(coded);
    // Frames keep coming to the other camera while the first one is given its commands.
    const Feeder feeder(other, {coded});

    camera.SetMode(FE_VIEW_360);
    // Codes that must leave the mode as it is, so that M2 below still stands for the 360 view.
    for (const int code : {0, 3, 8, 32, -1}) camera.SetMode(code);
    other.Command(FE_CMD_WRITE_TO_INI);
    EXPECT_EQ(camera.Settings().Number("M2"), 1);
    // Without a target the copy goes to the section of camera 0. It shows M1 where camera 100 has
    // M2, so the mode change did not reach camera 1.
    EXPECT_EQ(m_names.CameraSection(0).Number("M1"), 1);

    const Picture last = camera.Snapshot();
    camera.Command(FE_CMD_SET_CONNECTION_LOST, 1);
    camera.Push(m_red);
    // While the connection counts as lost, a pushed frame is ignored and the last picture stays,
    // pixel for pixel.
    EXPECT_EQ(camera.Snapshot(), last);
    camera.Command(FE_CMD_SET_CONNECTION_LOST, 0);
    camera.ShowUntil(m_red, IsMostly(kRed));
}

TEST_F(Commands, NoneMindsANullRecordOrAStrangeCamera) {
    const Camera& camera = Open({.place = kPlace});
    camera.Push(m_red);
    for (int command = -1; command < 30; ++command) {
        // The values that change nothing.
        const int value = command == FE_CMD_SET_WINDOWED ? 1 : command == FE_CMD_SET_PPTZ_GROUP ? -1 : 0;
        for (const int number : {0, 5, -1, 1024, INT_MAX, INT_MIN}) {
            // The answer is the camera number that was passed in, even if there is no such camera
            // or command.
            EXPECT_EQ(m_fisheye->SetInfo(number, command, value, nullptr), number);
        }
    }
    for (const int command : {0, 2, 6, 15, 19, 23, 25, 26, 27}) {
        std::array<int, 64> record = {1, 2};
        camera.Command(command, 1, record.data());
        // These commands must not write to the record that they are given.
        EXPECT_EQ(record, (std::array<int, 64>{1, 2})) << command;
    }
    // After all these calls the camera still has to show a new frame.
    camera.ShowUntil(Frame(kSourceSize, kGreen), IsMostly(kGreen));
}

}  // namespace
}  // namespace harness
