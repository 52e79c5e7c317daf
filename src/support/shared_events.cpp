#include "support/shared_events.h"

#include <initializer_list>
#include <string_view>

#include "support/named_event.h"

namespace orbilens {
namespace {

// Opens `names` and the events that component objects and viewers both hold.
std::vector<UniqueHandle> Hold(std::initializer_list<const char*> names) {
    const auto common = {"Fisheye_Event_ShareMemOut1_",
                         "Fisheye_Event_ShareMemOut2_",
                         "Fisheye_Event_ShareMemOut3_",
                         "Fisheye_Event_ShareMemOut4_",
                         kUpperHalfDrawnEvent,
                         kLowerHalfDrawnEvent,
                         kSnapshotDoneEvent};
    std::vector<UniqueHandle> events;
    for (const auto& list : {names, common}) {
        for (const char* name : list) {
            events.push_back(OpenOrCreateEvent(name, std::string_view(name) == kShareMemEvent));
        }
    }
    return events;
}

}  // namespace

std::vector<UniqueHandle> HoldComponentEvents() {
    return Hold({kShareMemEvent, "Fisheye_Event_CallBackShareMem_", "Fisheye_Event_CreateShareMem_",
                 kPartnerReadyEvent, "Fisheye_Event_DrawImage_"});
}

std::vector<UniqueHandle> HoldViewerEvents() {
    return Hold({"Fisheye_Event_ShareMemIOEventDW_", "Fisheye_Event_ShareMemIOEventUP_",
                 "Fisheye_Event_ShareMemIOEventWheel_", "Fisheye_Event_ShareMemIOEventMove_",
                 "Fisheye_Event_ShareMemAlignmennt_", kPptzDoubleClickEvent});
}

}  // namespace orbilens
