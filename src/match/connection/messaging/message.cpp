/*
 * Turns a message record into its MessagePack body and back, and into JSON text for the log.
 */
#include "match/connection/messaging/message.h"

#include "engine/io/base64.h"
#include "engine/io/message_pack.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kovar::Messaging {

Bytes WriteBody(const Message& message) {
    return ToMessagePack(message);
}

Message ReadBody(ByteView body) {
    constexpr std::uint8_t Nil = 0xC0;
    // A body that starts with MessagePack's nil byte is refused with its own error, while an empty
    // body goes on to FromMessagePack.
    if (!body.empty() && body[0] == Nil) {
        throw std::runtime_error("typecode is null, struct not supported");
    }
    return FromMessagePack<Message>(body);
}

std::string Dump(const Message& message) {
    const nlohmann::ordered_json json{
        {"Type", message.Type},
        {"Data", message.Data ? nlohmann::ordered_json(ToBase64(*message.Data)) : nlohmann::ordered_json(nullptr)},
        {"Tag", message.Tag},
        {"Answer", message.Answer}};
    return json.dump();
}

} // namespace kovar::Messaging
