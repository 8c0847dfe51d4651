/*
 * Turns a LocalizedMessage into JSON bytes in a labelled inbox message, and back.
 */
#include "metaclient/contract/localized_message.h"

#include "engine/io/json_record.h"

namespace kovar::LocalizedMessageHelper {

S::ServerMessage ToServerMessage(const LocalizedMessage& message) {
    const std::string json = ToJson(message);
    return {.Data = Bytes(json.begin(), json.end()), .MessageType = "LocalizedMessage"};
}

LocalizedMessage FromServerMessage(const S::ServerMessage& message) {
    // Absent Data goes to the parser as an empty text instead of being dereferenced.
    return FromJson<LocalizedMessage>(message.Data ? AsText(*message.Data) : std::string_view());
}

} // namespace kovar::LocalizedMessageHelper
