#include <map>
#include <string>

#include <gtest/gtest.h>

#include "support/text.h"
#include "unit/temp_file.h"
#include "viewer/tour/tour_keys.h"
#include "viewer/tour/tour_plan.h"

namespace orbilens {
namespace {

using Visits = std::map<int, std::string>;  // by the tick, from 1

Visits Walk(const std::vector<FEGTPItem>& tour, int ticks, TourPosition position = {}) {
    const std::vector<FEGTPParams> presets = {{"Home", {}}, {"A", {}}, {"B", {}}};
    Visits visits;
    for (int tick = 1; tick <= ticks; ++tick) {
        if (const auto preset = StepTour(position, tour, presets)) visits[tick] = presets.at(*preset).name;
    }
    return visits;
}

TEST(TourStep, AnEntryTakesItsDwellTimeAndOneTickMore) {
    EXPECT_EQ(Walk({{3, "A"}, {5, "B"}}, 15), (Visits{{1, "A"}, {5, "B"}, {11, "A"}, {15, "B"}}));
    EXPECT_EQ(Walk({{65535, "B"}, {1, "A"}}, 65538), (Visits{{1, "B"}, {65537, "A"}}));
}

TEST(TourStep, AFirstEntryThatWasShownLastOnlyCounts) {
    EXPECT_EQ(Walk({{3, "A"}, {5, "B"}}, 10, {.m_nGTPApplied = 0}), (Visits{{4, "B"}, {10, "A"}}));
}

TEST(TourStep, StaysWhereItCannotGoOn) {
    EXPECT_EQ(Walk({}, 20), Visits{});
    EXPECT_EQ(Walk({{1, "A"}}, 20), (Visits{{1, "A"}}));
    EXPECT_EQ(Walk({{0, "A"}, {1, "B"}}, 20), (Visits{{1, "A"}}));
    EXPECT_EQ(Walk({{1, "A"}, {1, "b"}, {1, "Home"}}, 20), (Visits{{1, "A"}}));
}

class TourKeys : public testing::Test {
protected:
    const test::TempFile m_file{L"tour.ini"};
    const IniSection m_section{m_file.Path(), "Cam0"};
};

TEST_F(TourKeys, EveryNameThatIsAcceptedComesBackWithItsPosition) {
    for (const std::wstring& name : {std::wstring(), std::wstring(260, L'x')})
        EXPECT_FALSE(IsStorablePresetName(name));
    for (const wchar_t* name :
         {L"a=b", L"a\nb", L"a\rb", L" a", L"a ", L"a\t", L"\"a\"", L"'a'", L"\U0001F6AA"})
        EXPECT_FALSE(IsStorablePresetName(name)) << name;

    ViewState view;
    view.m_nSrcW = 1280;
    for (const std::wstring& name :
         std::vector<std::wstring>{L"Front door", L";a", L"[a]", L"a\"b\"", L"%d", std::wstring(259, L'x')}) {
        ASSERT_TRUE(IsStorablePresetName(name)) << name;
        WritePresetList(m_section, {{7, Narrow(name)}});
        EXPECT_EQ(ReadPresetList(m_section, "").at(0).name, Narrow(name));
        m_section.SetInt("GTP_" + Narrow(name) + "_1MGPU_PTZPan", 450);
        EXPECT_EQ(ReadPresetPosition(m_section, Narrow(name), view).pan, 450) << name;
    }
}

TEST_F(TourKeys, APositionIsKeptUnderTheWidthAlone) {
    const std::map<int, std::string> prefixes = {
        {1280, ""}, {1440, "2M_"}, {2048, "3M_"}, {2560, "5M_"}, {1920, "1920_"}};
    for (const auto& [width, prefix] : prefixes) {
        ViewState view;
        view.m_nSrcW = width;
        view.m_nSrcH = 1536;
        view.m_nLensType = 2;
        view.m_bGpuPath = false;
        view.Cpu(SubView::Single) = {.sita = -1500.7f, .VP_Move = 12, .Y = width, .G_Img_scale = 30};
        WritePresetPosition(m_section, "Door", view);

        const std::string start = "GTP_Door_" + prefix;
        EXPECT_EQ(m_section.GetString(start + "M5_M5_Ru_sita"), "-60") << width;
        EXPECT_EQ(m_section.GetString(start + "M5_VP_Move_Ru"), "12") << width;
        EXPECT_EQ(m_section.GetInt(start + "M5_viewRct_Ru_Y", 0), width);
        EXPECT_EQ(m_section.GetInt(start + "M5_G_Img_scale_RU", 0), 30) << width;
    }
}

TEST_F(TourKeys, ASmallerStreamFindsTheMainStreamsPosition) {
    ViewState view;
    view.m_nSrcW = 640;
    view.m_nMainStreamW = 2560;
    // As after a circle was fitted in the smaller stream, whose settings are then kept under its size.
    view.m_nLastSettingW = 640;
    m_section.SetInt("GTP_Door_640_GPU_PTZPan", 100);
    EXPECT_EQ(ReadPresetPosition(m_section, "Door", view).pan, 100);
    m_section.SetInt("GTP_Door_5MGPU_PTZPan", 200);
    EXPECT_EQ(ReadPresetPosition(m_section, "Door", view).pan, 200);

    view.m_bGpuPath = false;
    view.Cpu(SubView::Single).G_Img_scale = 30;
    WritePresetPosition(m_section, "Window", view);
    for (const char* prefix : {"640_", "5M_"})
        EXPECT_EQ(m_section.GetInt("GTP_Window_" + std::string(prefix) + "M5_G_Img_scale_RU", 0), 30)
            << prefix;
}

TEST_F(TourKeys, ADamagedFileGivesListsWithinBounds) {
    m_section.SetInt("GTP_PresetCount", -5);
    m_section.SetInt("GTP_Count", 2'000'000'000);
    m_section.SetInt("GTP_0_DTime", 70000);
    EXPECT_TRUE(ReadPresetList(m_section, "Home").empty());
    const auto tour = ReadTourList(m_section);
    ASSERT_EQ(tour.size(), kMaxTourItems);
    EXPECT_EQ(tour[0].dwellSeconds, 65535);
}

}  // namespace
}  // namespace orbilens
