#include "support/host_identity.h"

#include <algorithm>

#include "support/text.h"

namespace orbilens {

bool IsPlaybackHost(std::string_view identifier) {
    return identifier.starts_with("Pontu") || identifier.starts_with("Korve") ||
           identifier.starts_with("Wimbo");
}

bool IsSafeHostName(std::string_view identifier) {
    // As the file system will see it: in some code pages a backslash's byte is half of a harmless letter.
    return std::ranges::none_of(Widen(identifier), [](wchar_t c) {
        return c == L'\\' || c == L'/' || c == L':' || c < L' ' || c == 0x7F;
    });
}

}  // namespace orbilens
