// What a camera saves, what it makes of what it finds, and the commands that work on the settings files.
#include <fstream>
#include <set>

#include "dll/harness/harness.h"

namespace harness {
namespace {

using Keys = std::map<std::string, std::string>;

// The 32-bit build may run under an emulator, so it takes a sample of the cases.
constexpr bool kAllCases = sizeof(void*) == 8;

// The saved CurWin_nW and CurWin_nH are expected to be 400 and 300, and the mouse positions start
// at the centre {200, 150}, so a change here must be carried over to both.
constexpr Rect kPlace = {0, 0, 400, 300};

// The zeroed struct supplies the terminators, because std::string::copy writes none. A string must
// therefore be shorter than its field, and a longer one is cut at the field's size.
FEHostNames Names(const std::string& first, const std::string& second) {
    FEHostNames names = {};
    first.copy(names.szFirst, sizeof names.szFirst);
    second.copy(names.szSecond, sizeof names.szSecond);
    return names;
}

void SetAll(const Section& section, const Keys& keys) {
    for (const auto& [key, value] : keys) section.Set(key, value);
}

// Looks at the listed keys alone, so further keys in the section pass unnoticed. Compare the whole
// of Keys() where an extra key should fail the test.
void ExpectKeys(const Section& section, const Keys& keys) {
    for (const auto& [key, value] : keys) EXPECT_EQ(section.Text(key), value) << key;
}

// Some of these tests let cameras write the settings and others write the file by hand. The
// helpers therefore take plain camera numbers where no open camera is needed.
class Settings : public DllTest {
protected:
    // One camera for each family and path. They stay open, so that the device is made only once.
    void ForEachFamily(bool keepSettings, const auto& visit) {
        // The order matters: camera numbers count up through the sources and paths that run. The
        // process that steers and the one that looks afterwards must walk the same list, or a
        // number would lead to another camera's settings and picture.
        constexpr Size kSources[] = {{1280, 960},  {1440, 1376}, {2048, 1944},
                                     {2048, 1536}, {2560, 1920}, {1920, 1080}};
        // Number 99 lies clear of the numbers counted up from 1 below.
        Open({.number = 99, .place = {}});
        int number = 0;
        for (const Size source : kSources) {
            if (!kAllCases && source != kSourceSize) continue;
            const Frame frame(CodedPicture(source));
            for (const Path path : kPaths) {
                SCOPED_TRACE(testing::Message() << source << " on " << path);
                Camera& camera = Open({.number = ++number,
                                       .place = kPlace,
                                       .path = path,
                                       .mode = FE_VIEW_SINGLE,
                                       .source = source,
                                       .keepSettings = keepSettings});
                // The frame goes in before the visit, so a visitor finds a camera that has already
                // restored its settings and can be asked for a picture.
                camera.Push(frame);
                visit(camera, frame, path);
                // A visitor may have closed the camera already, as the steering test does to get
                // its settings saved, so Close must bear a second call.
                camera.Close();
            }
        }
    }

    // The camera number is the link between the two processes: both build the same name from it.
    // The file holds bare pixels without a size, so the reader has to know the extent.
    static std::filesystem::path PictureFile(const Camera& camera) {
        return SettingsFolder() / (std::to_string(camera.Number()) + ".rgb");
    }

    // The camera need not be open. The list starts zeroed, so a command that fills in nothing
    // gives an empty vector.
    std::vector<std::string> ViewNames(int camera) {
        FEViewList list = {};
        m_fisheye->SetInfo(camera, FE_CMD_GET_FE_INFO, 0, &list);
        return {list.szNames, list.szNames + list.nCount};
    }

    // The source host goes into the first name and the target into the second. The overwrite flag
    // travels as the command's number, 0 or 1.
    void CopyHost(const std::string& from, const std::string& to, bool overwrite = false) {
        FEHostNames names = Names(from, to);
        m_fisheye->SetInfo(0, FE_CMD_COPY_HOST_INI, overwrite, &names);
    }
};

// The first half of a round trip: it steers each view, leaves a picture and the saved settings on
// disk, and then has a new process compare what it restores with that picture.
TEST_F(Settings, ASteeredViewReturnsInANewProcess) {
    ForEachFamily(false, [](Camera& camera, const Frame& frame, Path path) {
        // Far more than the picture in the new process may differ from the steered one. The view turns a
        // step a pass, so on a busy machine it takes long to turn much further.
        constexpr double kSteered = 5;
        const Picture before = camera.Snapshot();
        mouse::Wheel(camera.Window(), {200, 150}, 3);
        mouse::PressAndMove(camera.Window(), {200, 150}, {300, 150});
        // The button is still down during the wait, and each try pushes another frame, which gives
        // the view a further pass in which to turn.
        EXPECT_TRUE(WaitUntil([&] {
            camera.Push(frame);
            return Difference(camera.Snapshot(), before) > kSteered;
        }));
        // This has to come before the picture is taken. With the button down the view could turn
        // on, and the picture would no longer match the angle saved at closing.
        mouse::Release();

        const Picture steered = camera.Snapshot();
        // The pixel count times three gives the bytes of an RGB picture. The stream is a
        // temporary, so the file is complete at the end of the statement, before another process
        // opens it.
        std::ofstream(PictureFile(camera), std::ios::binary)
            .write(reinterpret_cast<const char*>(steered.Pixels().data()), std::ssize(steered.Pixels()) * 3);
        // Closing is what saves the settings here, as no write command is sent. The key below can
        // be read only after it.
        camera.Close();
        const KeyPrefixes prefixes = PrefixesFor(frame.size);
        const std::string pan =
            path == Path::Graphics ? prefixes.graphics + "PTZPan" : prefixes.processor + "M5_M5_Ru_sita";
        // A missing key counts as zero and fails too. Without this check a lost angle would show
        // up only as a differing picture in the other process.
        EXPECT_NE(camera.Settings().Number(pan).value_or(0), 0) << pan;
    });
    // Runs after the loop, when the settings and pictures of the last camera are on disk too. The
    // text must follow the name of the test below if that changes.
    EXPECT_TRUE(PassesInNewProcess("Settings.DISABLED_TheSteeredViewsAreThere"));
}

// The prefix keeps the test out of ordinary runs, where the pictures would be missing. It keeps
// the settings that it finds and touches no mouse, so any steering it shows was restored.
TEST_F(Settings, DISABLED_TheSteeredViewsAreThere) {
    ForEachFamily(true, [](Camera& camera, const Frame&, Path) {
        const Picture shown = camera.Snapshot();
        std::vector<uint8_t> steered(std::filesystem::file_size(PictureFile(camera)));
        // The comparison reads as many bytes as the shown extent needs, so a file of another size
        // must stop here. For 400 by 300 pixels that is 360000 bytes. The assertion leaves this
        // visit alone, and the loop goes on with the next camera.
        ASSERT_EQ(steered.size(), shown.Pixels().size() * 3);
        std::ifstream(PictureFile(camera), std::ios::binary)
            .read(reinterpret_cast<char*>(steered.data()), std::ssize(steered));
        // The tolerance of 1 lies well below the difference of 5 that the steering had to reach,
        // so a view that came back unsteered would not pass.
        EXPECT_TRUE(LooksLike(shown, Picture::FromRgb24(steered.data(), shown.Extent()), 1));
    });
}

// The keys go through the viewer into another camera's section, so none of them is there unless written.
TEST_F(Settings, EveryKeyComesBackInItsFormat) {
    // Both paths share these. The last four are the sizes of the frame and the window, so they
    // must agree with kSourceSize and kPlace, or the viewer would write other values than the test
    // put in.
    const Keys options = {{"1M_u", "470"},
                          {"1M_v", "650"},
                          {"1M_Lr", "460"},
                          {"1M_Sr", "450"},
                          {"M1", "0"},
                          {"M2", "0"},
                          {"M3", "1"},
                          {"M4", "0"},
                          {"M5", "0"},
                          {"M6PPTZ", "0"},
                          {"AutoPan_On", "0"},
                          {"AntiClockWise", "0"},
                          {"AutoPan_Speed_flag", "-1"},
                          {"Show_Src_Img_flag", "2"},
                          {"ShowSrcflag_LowRes", "1"},
                          {"CameraPos_Flag", "2"},
                          {"Fish_ObjectTracking", "0"},
                          {"Fish_IsOnSchedule", "0"},
                          {"DisablePTZPIP", "1"},
                          {"LastSettingnW", "1280"},
                          {"LastSettingnH", "960"},
                          {"CurWin_nW", "400"},
                          {"CurWin_nH", "300"}};
    int value = 0;
    // Running numbers give the keys distinct values, so two fields swapped on the way in or out
    // are noticed.
    const auto next = [&value] { return std::to_string(++value); };

    Keys processor = {{"Pan_angle", "-300"}};
    for (const std::string view :
         {"M1 RU Ru", "M1 LU Lu", "M1 RD Rd", "M1 LD Ld", "M2 RU Ru", "M2 LU Lu", "M5 RU Ru"}) {
        // Each string packs three spellings at fixed positions. "M1 RU Ru" gives the mode "M1_",
        // the letters "RU" and the name "Ru", and so M1_G_Img_scale_RU=1, M1_VP_Move_Ru=2,
        // M1_viewRct_Ru_Y=3 and M1_M1_Ru_sita=-4.
        const std::string mode = view.substr(0, 3).replace(2, 1, "_"), name = view.substr(6);
        // These two views keep VP_Move with six decimals, so "M1 LU Lu" gets 6.000000 where the
        // others get a whole number. The comparison is on text, so the format counts.
        const bool fraction = view == "M1 LU Lu" || view == "M1 LD Ld";
        processor[mode + "G_Img_scale_" + view.substr(3, 2)] = next();
        processor[mode + "VP_Move_" + name] = next() + (fraction ? ".000000" : "");
        processor[mode + "viewRct_" + name + "_Y"] = next();
        processor[mode + mode + name + "_sita"] = "-" + next();
    }
    Keys graphics = {{"1MGPU_Top180Pan", "-100"}, {"1MGPU_Down180Pan", "1700"}};
    for (const std::string view : {"QuadLu", "QuadRu", "QuadLd", "QuadRd", "PTZ", "Lu360", "Ru360"}) {
        for (const char* field : {"Pan", "Tilt", "Zoom"}) graphics["1MGPU_" + view + field] = next();
    }

    for (const Path path : kPaths) {
        SCOPED_TRACE(path);
        Keys keys = path == Path::Graphics ? graphics : processor;
        keys.insert(options.begin(), options.end());
        const Camera& camera = Open({.number = 1 + (path == Path::Graphics), .place = kPlace, .path = path});
        // The keys must be in place before the first frame, because that is when the camera takes
        // them over.
        SetAll(camera.Settings(), keys);
        camera.Push(Frame(kSourceSize, kRed));

        // The processor's camera 1 writes to section 11 and the graphics camera 2 to section 12,
        // apart from the sections that the test filled itself.
        int target = camera.Number() + 10;
        camera.Command(FE_CMD_WRITE_TO_INI, 0, &target);
        Keys written = m_names.CameraSection(target).Keys();
        std::erase_if(written, [](const auto& key) { return key.first.starts_with("PIPPos"); });
        // Compares the whole section, so a key that was dropped, added or written in another
        // format fails.
        EXPECT_EQ(written, keys);
    }
    // The test sets none of these keys itself.
    ExpectKeys(m_names.GlobalSection(), {{"Global_R827_AutoPanVisible", "1"},
                                         {"Global_R827_CamWallGround_Visible", "1"},
                                         {"Global_IsD3DXGPUDeFE", "1"}});
}

TEST_F(Settings, AWriteLeavesOtherKeysAndTheViewersCircleAlone) {
    const Keys foreign = {
        {"FOV", "100"}, {"Local_FPS", "29"}, {"2M_u", "1"}, {"5M_Pan_angle", "7"}, {"Note", "text"}};
    Camera& camera = Open({.number = 4, .place = kPlace, .source = {2560, 1920}});
    SetAll(camera.Settings(), foreign);
    // Without a target number the command writes to the section of camera 0, not to that of camera
    // 4.
    camera.Command(FE_CMD_WRITE_TO_INI);
    EXPECT_TRUE(m_names.CameraSection(0).Keys().empty()) << "Nothing is saved before the first frame";

    camera.Push(Frame({2560, 1920}, kRed));
    // A smaller stream follows the large one. The settings must go on describing the large one, so
    // the keys expected below still carry 5M_ and the width 2560.
    camera.ShowUntil(Frame(kSourceSize, kGreen), IsMostly(kGreen));
    camera.Command(FE_CMD_WRITE_TO_INI);
    FEParams params;
    camera.Command(FE_CMD_GET_FE_PARAMS, 0, &params);
    // The circle is saved as 5M_v=1280 for a picture 2560 wide. For one 1280 wide that is halved
    // to 640.
    EXPECT_EQ(params.circle1M.v, 640);
    camera.Close();

    const Keys mainStream = {{"5M_u", "960"}, {"5M_v", "1280"}, {"5M_Lr", "940"}, {"LastSettingnW", "2560"}};
    ExpectKeys(m_names.CameraSection(0), mainStream);
    ExpectKeys(camera.Settings(), mainStream);
    ExpectKeys(camera.Settings(), foreign);
}

// The one-view mode's buttons show before the first frame restores the rest.
TEST_F(Settings, TheStoredSingleViewAppliesAtOnce) {
    constexpr int kDragBoxButton = 1044;
    // No frame is pushed in this test, so the button can come only from the mode that was stored.
    const Camera& camera = Open({.mode = FE_VIEW_SINGLE});
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(camera.Window(), kDragBoxButton)));
    WaitForStillScreen(camera.Window()).Save("before-the-first-frame");
}

TEST_F(Settings, GarbageDoesNoHarm) {
    const Frame red(kSourceSize, kRed);
    Open({.number = 99, .place = {}});
    // These four are added by hand. The rest is gathered below from what a camera on each path
    // saves when it closes.
    std::set<std::string> keys = {"Local_FPS", "PPTZPanShift", "PIPPos_x", "PIPPos_y"};
    for (const Path path : kPaths) {
        Camera& camera = Open({.place = {}, .path = path});
        camera.Push(red);
        camera.Close();
        for (const auto& [key, value] : camera.Settings().Keys()) keys.insert(key);
    }
    keys.erase("Local_HardWare_SpeedUp");
    // The tracker would be set to work on every frame.
    keys.erase("Fish_ObjectTracking");

    // The first is the largest 32-bit int, so adding one to it overflows. The second lies below
    // even the 64-bit range, and the third would act as directives if it reached a printf format.
    for (const char* garbage : {"2147483647", "-99999999999999999999", "%s%n"}) {
        for (const Path path : kPaths) {
            SCOPED_TRACE(testing::Message() << garbage << " on " << path);
            Camera& camera = Open({.place = kPlace, .path = path});
            // Written after opening but before the first push, so that the first frame restores
            // garbage for the whole set of keys at once.
            for (const std::string& key : keys) camera.Settings().Set(key, garbage);
            for (const char* key : {"Global_FPS", "Global_Screen_Resolution"})
                m_names.GlobalSection().Set(key, garbage);
            for (const int mode : kModes) {
                // A shader has no buffer to overrun, so one mode will do there.
                if (path == Path::Graphics && mode != FE_VIEW_360) continue;
                camera.Push(red);
                camera.SetMode(mode);
                const Picture shot = camera.Snapshot();
                EXPECT_EQ(shot.Extent(), kPlace.Extent());
                // The source is plain red, so these colours could only have come from memory
                // outside the picture. Black is let through.
                EXPECT_EQ(shot.Share(kGreen) + shot.Share(kBlue) + shot.Share(kWhite), 0);
            }
            camera.Close();
        }
    }

    // A file that is no settings file at all.
    std::string noise;
    // Unsigned arithmetic wraps, and the top byte is kept: i = 1 gives 0x9E. The 19999 bytes are
    // the same on every run, so a failure can be repeated.
    for (unsigned i = 1; i < 20000; ++i) noise += static_cast<char>(i * i * 2654435761u >> 24);
    std::ofstream(m_names.SettingsFile(), std::ios::binary) << noise;
    Open({.place = kPlace, .keepSettings = true}).ShowUntil(red, IsMostly(kRed));
}

TEST_F(Settings, EveryHostReadsWhereItWrites) {
    // The first and last hosts have identifier and suffix joined in front of "_Cam3", while the
    // two in between get the bare "_Cam3".
    const struct {
        HostNames host;
        const char* section;
    } kCases[] = {{{"Dovrenta", "A"}, "DovrentaA_Cam3"},
                  {{"Brakonel2", "A"}, "_Cam3"},
                  {{"Lumitrax", ""}, "_Cam3"},
                  {{std::string(40, 'x'), "y"}, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy_Cam3"}};
    const Picture coded = CodedPicture();
    Open({.number = 99, .place = {}});
    for (const auto& [host, name] : kCases) {
        SCOPED_TRACE(host.identifier);
        // The test's own names must change together with those sent to the viewer, or the flag set
        // below would land in the previous host's file.
        m_names = host;
        FEHostNames names = Names(host.identifier, host.suffix);
        m_fisheye->SetInfo(-1, FE_CMD_SET_APNAME_GUID, 0, &names);

        Camera& camera = Open({.number = 3, .place = {0, 0, 320, 240}, .path = Path::Processor});
        // Shows the reading side: the plain source appears only if the viewer looks in the section
        // that the test has just written.
        camera.Settings().Set("ShowSrcflag_LowRes", 1);
        camera.Push(Frame(coded));
        EXPECT_TRUE(LooksLike(camera.Snapshot(), coded.Scaled({320, 240})));
        camera.SetMode(FE_VIEW_SINGLE);
        camera.Close();

        // Shows the writing side. The section name is spelled out in the table, so a mistake
        // shared by the viewer and the test's own naming would not go unnoticed.
        ExpectKeys({host.SettingsFile(), name}, {{"M5", "1"}, {"ShowSrcflag_LowRes", "1"}});
        EXPECT_EQ(ViewNames(3), std::vector<std::string>{"PTZ View"});
        FEParams params;
        camera.Command(FE_CMD_GET_FE_PARAMS, 0, &params);
        EXPECT_EQ(params.circle1M.Lr, LensCircle(kSourceSize).Lr);
    }
}

TEST_F(Settings, AHostNameCannotLeaveTheFolder) {
    // Gives the current host a file, so that the copies from it have something to copy.
    m_names.CameraSection(1).Set("M1", 1);
    for (const char* name : {"..\\Out", "../Out", "Out:x", "Out\n"}) {
        FEHostNames names = Names(name, "");
        m_fisheye->SetInfo(0, FE_CMD_SET_APNAME_GUID, 0, &names);
        CopyHost(m_names.identifier, name);
        CopyHost(name, m_names.identifier);
    }
    // Four names, each refused three times: as the host's name, as the target of a copy and as its
    // source.
    EXPECT_EQ(m_traces.Count("HostName_Refused"), 12);
    EXPECT_FALSE(std::filesystem::exists(SettingsFolder() / "../Out_Fisheye.ini"));

    // The old name still holds, and the folder is made again.
    Camera& camera = Open({.number = 2, .place = {}});
    camera.Push(Frame(kSourceSize, kRed));
    // The folder vanishes while the camera is open, so the save at closing has to create it before
    // it can write.
    std::filesystem::remove_all(SettingsFolder());
    camera.Close();
    EXPECT_EQ(camera.Settings().Number("LastSettingnW"), 1280);
}

TEST_F(Settings, TheViewListFollowsTheSavedMode) {
    // No camera is opened, so the lists come from the file alone. A missing M1 counts as on, which
    // makes the quad view the default, and with both M2 and M5 set the list follows M2.
    const struct {
        Keys keys;
        std::vector<std::string> names;
    } kCases[] = {
        {{}, {"Quad View", "Quad_Left-Top", "Quad_Right-Top", "Quad_Left-Bottom", "Quad_Right-Bottom"}},
        {{{"M1", "0"}, {"M2", "1"}, {"M5", "1"}}, {"360 View", "360_Left-Top", "360_Right-Top", "Panorama"}},
        {{{"M1", "0"}, {"M3", "1"}}, {"180 View", "180_Top", "180_Down"}},
        {{{"M1", "0"}, {"M3", "1"}, {"CameraPos_Flag", "1"}}, {"180 View"}},
        {{{"M1", "0"}}, {}},
    };
    for (int camera = 0; const auto& [keys, names] : kCases) {
        SetAll(m_names.CameraSection(++camera), keys);
        EXPECT_EQ(ViewNames(camera), names);
    }

    const Keys single = {{"M1", "0"}, {"M5", "1"}};
    // This host is not announced to the viewer. A section that was not found would give the five
    // names of the default, so a single name proves that it was.
    SetAll(HostNames{"Korvelian"}.CameraSection(600), single);
    EXPECT_EQ(ViewNames(600).size(), 1u);

    SetAll(HostNames{"Dovrenta", "B"}.CameraSection(1), single);
    FEHostNames nameless = Names("", "B");
    // Camera 1 of the earlier host has no keys and lists five names. One name here means that the
    // suffix alone led to the Dovrenta section.
    m_fisheye->SetInfo(0, FE_CMD_SET_APNAME_GUID, 0, &nameless);
    EXPECT_EQ(ViewNames(1).size(), 1u);
}

// A viewer in the partner process draws for one of the host's, which tells it the modes.
TEST_F(Settings, OnlyAViewerOfTheHostStartsInTheStoredMode) {
    constexpr int kDragBoxButton = 1044;
    for (const int kind : {FE_CAM_FISHEYE, FE_CAM_FISHEYE_PARTNER}) {
        SCOPED_TRACE(kind);
        Camera& camera = Open({.kind = kind, .place = kPlace, .mode = FE_VIEW_SINGLE});
        // Only the one-view mode has it.
        EXPECT_EQ(IsWindowVisible(GetDlgItem(camera.Window(), kDragBoxButton)) != FALSE,
                  kind == FE_CAM_FISHEYE);
        camera.Close();
    }
}

// A careless host's file, whose sections the copy cannot all look at in a time that a host would wait.
TEST_F(Settings, ACopyFromAFileOfJunkEndsWithTheSectionsThatItCanLookAt) {
    constexpr int kJunk = 200000;
    // Every section that it copies is written on its own, which takes long: long names let fewer through.
    const std::string kJunkName = "Junk" + std::string(40, '_') + "Cam";
    const HostNames live{"Live"}, playback{"Play"};
    // Copying adds 512 to the camera number, so camera 5 of the source arrives as 517.
    const Section copy = playback.CameraSection(517);
    {
        std::filesystem::create_directories(SettingsFolder());
        std::ofstream source(live.SettingsFile());
        source << "[Live_Cam5]\nLastSettingnW=1280\nM1=1\n";
        for (int i = 0; i < kJunk; ++i) source << '[' << kJunkName << i << "]\nk=" << i << '\n';
        // The same width as in the source: a copy without overwriting then leaves this section as
        // it is, and Own tells whether it did.
        copy.Set("LastSettingnW", 1280);
        copy.Set("Own", 1);
    }
    const auto copied = [&](int junk) {
        return Section(playback.SettingsFile(), kJunkName + std::to_string(junk + 512)).Number("k");
    };
    // The gentle copy must come first, since the overwriting one removes Own.
    for (const bool overwrite : {false, true}) {
        CopyHost("Live", "Play", overwrite);
        EXPECT_EQ(copy.Number("Own").has_value(), !overwrite);
        EXPECT_EQ(copied(0), 0);
        // The last junk section is not reached, which shows that the copy stopped early. The real
        // section stands first in the file and still gets through.
        EXPECT_EQ(copied(kJunk - 1), std::nullopt);
    }
    EXPECT_EQ(copy.Keys(), (std::map<std::string, std::string>{{"LastSettingnW", "1280"}, {"M1", "1"}}));
}

TEST_F(Settings, CamerasAreCopiedToAnotherHost) {
    const HostNames live{"Live", "5"}, playback{"Play", "5"};
    {
        // Long section names, and a longer section than a buffer of a page would hold.
        std::filesystem::create_directories(SettingsFolder());
        std::ofstream file(live.SettingsFile());
        // The thirty names come to more than 27000 characters, so the list of sections is long as
        // well as its entries.
        for (int i = 0; i < 30; ++i) file << "[Live" << std::string(900, 'x') << "_Cam" << i << "]\nM1=1\n";
        file << "[Global Pars]\nGlobal_FPS=9\n[Live5_Cam0]\nM1=0\n[Live5_Cam5]\nLastSettingnW=1280\n";
        for (int i = 0; i < 500; ++i) file << "PIPPosv90_x" << i << '=' << i << '\n';
    }
    CopyHost("Missing", "Play");
    EXPECT_FALSE(std::filesystem::exists(playback.SettingsFile()));

    CopyHost("Live", "Play");
    const Section copy = playback.CameraSection(517), first = playback.CameraSection(512);
    // The command names the hosts without a suffix, yet Live5_Cam5 arrives under the suffix 5 of
    // the other host, with its keys complete.
    EXPECT_EQ(copy.Keys(), live.CameraSection(5).Keys());
    EXPECT_EQ(copy.Number("PIPPosv90_x499"), 499);
    // The global section of the source becomes a section named 512 in the target, so it does not
    // touch the target's own global settings.
    EXPECT_EQ(Section(playback.SettingsFile(), "512").Number("Global_FPS"), 9);

    copy.Set("Own", 1);
    first.Set("Own", 1);
    CopyHost("Live", "Play");
    EXPECT_TRUE(copy.Text("Own") && first.Text("Own"));

    // A changed width marks camera 5 as different, so its section is replaced and loses Own.
    // Camera 0 is unchanged and keeps it until a copy is told to overwrite.
    live.CameraSection(5).Set("LastSettingnW", 2560);
    CopyHost("Live", "Play");
    EXPECT_TRUE(!copy.Text("Own") && first.Text("Own"));

    CopyHost("Live", "Play", true);
    EXPECT_FALSE(first.Text("Own"));
}

}  // namespace
}  // namespace harness
