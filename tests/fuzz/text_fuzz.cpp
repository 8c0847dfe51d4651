/*
 * Feeds raw bytes to the text, time, guid and format helpers, and aborts when a conversion yields
 * invalid UTF-8 or a round trip changes its value.
 */
#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/core/guid.h"
#include "engine/core/utf8.h"

#include <cstdlib>

using namespace kovar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText({data, size});
    // The cut may fall inside a character: in a four-byte "aéb" the limit of 2 splits the é.
    const bool sound = Utf8::IsValid(Utf8::TruncateToBytes(text, size / 2)) &&
                       Utf8::IsValid(Utf8::FromUtf16Bytes({data, size})) &&
                       Utf8::FromUtf16(Utf8::ToUtf16(text)) == Utf8::Repair(text);
    const std::optional<DateTime> time = DateTime::Parse(text);
    if (!sound || (time && DateTime::FromTicks(time->ToTicks()) != *time)) {
        std::abort();
    }
    Guid::Parse(text);
    try {
        FormatText(text, -7, 2.5f, "text");
    } catch (const FormatError&) {
    }
    return 0;
}
