#include "support/named_event.h"

namespace orbilens {

UniqueHandle OpenOrCreateEvent(const char* name, bool manualReset) {
    // Where the name is taken, CreateEvent opens that event with full access and leaves its state alone.
    return UniqueHandle(CreateEventA(nullptr, manualReset, FALSE, name && *name ? name : nullptr));
}

}  // namespace orbilens
