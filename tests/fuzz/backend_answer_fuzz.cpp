// The input as an answer's body, as its header, as an update file and as the JSON of an update's page, each read as
// the client reads it.

#include "engine/core/console.h"
#include "engine/io/json_record.h"
#include "engine/io/message_pack.h"
#include "metaclient/backend/definitions_updater.h"
#include "sharedlogic/definitions/definitions.h"

using namespace kovar;

namespace {

void Apply(const S::DefsData& update) {
    Definitions definitions;
    DefinitionsUtils::UpdateDefinitions(update, definitions);
}

void Read(ByteView header) {
    const auto read = FromMessagePack<std::optional<S::Response>>(header);
    if (!read) {
        return;
    }
    const S::Response& response = *read;
    ToJson(response);
    EnumName(response.ResponseCode);
    Apply(response.DefsData.value_or(S::DefsData()));
    FromJson<S::HashMismatchInfo>(response.DebugInfo.value_or(""));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> pages = Definitions().PageNames();
    Console::SetPrinting(false);
    if (size == 0) {
        return 0;
    }
    const ByteView input(data + 1, size - 1);
    try {
        switch (data[0] % 4) {
        case 0: Read(FromMessagePack<S::DataCollection>(input).Response.value_or(Bytes())); break;
        case 1: Read(input); break;
        case 2:
            if (const auto update = FromMessagePack<std::optional<S::DefsData>>(input)) {
                Apply(*update);
            }
            break;
        default: Apply({std::vector{pages[data[0] / 4 % pages.size()]}, std::vector{std::string(AsText(input))}});
        }
    } catch (const std::exception&) { // refusing is right; crashing is not
    }
    return 0;
}
