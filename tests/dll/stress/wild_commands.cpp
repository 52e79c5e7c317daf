// Every command of SetInfo, with a record of the right size and any content.
#include <bit>
#include <cstring>
#include <string_view>

#include "dll/stress/rough_host.h"

namespace stress {
namespace {

constexpr int kHighestCommand = FE_CMD_SET_CAMERA_VALUES;

// Hosts for which the library behaves differently, and names that no host should have.
constexpr std::string_view kHostNames[] = {
    "Brakonel", "Lumitrax", "Korvelian",  "Korvel", "Dovrenta", "Fenwo",
    "TestHost", "",         "..\\..\\up", "a]\n[b", "%s%n",     "forty characters and no terminating zero"};

FEHostNames WildNames(Dice& dice) {
    FEHostNames names = {};
    dice.From(kHostNames).copy(names.szFirst, sizeof names.szFirst);
    dice.From(kHostNames).copy(names.szSecond, sizeof names.szSecond);
    return names;
}

// One wild word among plausible ones gets further than a record that is wild all over.
FEParams WildLens(Dice& dice) {
    const int wildness = dice.OneOf({1, 8, 1000});
    int words[sizeof(FEParams) / sizeof(int)];
    for (int& word : words) word = dice.OneIn(wildness) ? dice.Wild() : dice.Between(1, 700);
    auto lens = std::bit_cast<FEParams>(words);
    lens.FETYPE = dice.Mostly(0, 2);
    lens.nMount = dice.Mostly(0, 2);
    if (dice.OneIn(2)) lens.nW = 1280, lens.nH = 960;
    return lens;
}

HWND NoWindow(Dice& dice) {
    return reinterpret_cast<HWND>(dice.OneOf<intptr_t>({0, 0x7FFE7FFE, -7}));
}

}  // namespace

void RoughHost::SendWildCommand(Actor& actor, int camera) {
    Dice& dice = actor.dice;
    const int command = dice.OneIn(30) ? dice.Wild() : dice.Between(0, kHighestCommand);
    const int number =
        dice.OneIn(10) ? dice.OneOf<int>({-1, kCameras, FE_MAX_CAMERAS - 1, FE_MAX_CAMERAS, INT_MIN, INT_MAX})
                       : camera;
    const int value = dice.OneIn(2) ? dice.Wild() : 0;
    const auto send = [&]<typename Record>(const Record& record) {
        const FencedBytes memory(sizeof record);
        std::memcpy(memory.Data(), &record, sizeof record);
        SetInfo(actor, number, command, value, memory.Data());
    };
    if (dice.OneIn(10)) return SetInfo(actor, number, command, value, nullptr);

    switch (command) {
        case FE_CMD_SET_FE_PARAMS:
        case FE_CMD_GET_FE_PARAMS: return send(WildLens(dice));
        case FE_CMD_SET_VIEW_MODE:
        case FE_CMD_SET_WIDE_FOV:
        case FE_CMD_GET_WIDE_FOV: return send(dice.Mostly(0, 200));
        case FE_CMD_WRITE_TO_INI: return send(dice.OneOf({camera, dice.Below(kCameras), -1, INT_MAX}));
        case FE_CMD_SET_APNAME_GUID:
        case FE_CMD_COPY_HOST_INI: return send(WildNames(dice));
        case FE_CMD_GET_FE_INFO: return send(FEViewList{.nCount = dice.Wild()});
        case FE_CMD_NODE:
            return send(FENodeRequest{dice.OneIn(2), dice.Mostly(0, 4), NoWindow(dice), NoWindow(dice)});
        case FE_CMD_GET_CURRENT_IMAGE: return TakeSnapshot(actor, camera);
        case FE_CMD_SET_PPTZ_GROUP: {
            const int partner = dice.OneIn(2) ? -1 : dice.Mostly(0, kCameras);
            return SetInfo(actor, number, command, partner, nullptr);
        }
        case FE_CMD_WIDE_FRAME_IN: {
            const FencedFrame& frame = m_footage.Any(dice, camera, FE_FMT_YUV);
            const int height = dice.OneOf({frame.size.height, frame.size.height, 0, -1, INT_MAX});
            return send(FEWideFrame{dice.Wild(), frame.pixels.Data(), frame.size.width, height,
                                    dice.Mostly(0, 1), dice.OneIn(2)});
        }
        case FE_CMD_SET_HOST_MENU: {
            const HMENU menu = CreatePopupMenu();
            send(dice.OneIn(4) ? reinterpret_cast<HMENU>(NoWindow(dice)) : menu);
            DestroyMenu(menu);
            return;
        }
        default: {
            // These have no record, so they may read nothing.
            const FencedBytes nothing(0);
            return SetInfo(actor, number, command, value, nothing.Data());
        }
    }
}

}  // namespace stress
