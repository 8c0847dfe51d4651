/*
 * Turns chat packets into JSON text and back. Writing goes through one pair of ToJson functions,
 * whose Form decides what is left out or masked, so the wire text and the log text share names and
 * order. Reading goes from Read through ReadPacket and ReadClient, which throw on bad input; the
 * serializer at the end catches this and answers nullopt. Absent and empty values stay distinct in
 * both directions.
 */
#include "social/chat/chat_protocol.h"

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/date_time.h"
#include "engine/core/utf8.h"
#include "engine/io/base64.h"

#include <nlohmann/json.hpp>

namespace kovar::chat {
namespace {

using Json = nlohmann::ordered_json;

// Full writes every member, absent ones as null. Compact leaves out null, zero and false. Masked
// is Full with Id and AuthData hidden.
enum class Form { Full, Compact, Masked };

// Repaired first, because dump() throws on a string that is not valid UTF-8.
Json Text(const std::optional<std::string>& text) {
    return text ? Json(Utf8::Repair(*text)) : Json(nullptr);
}

Json Binary(const std::optional<Bytes>& bytes) {
    return bytes ? Json(ToBase64(*bytes)) : Json(nullptr);
}

void Put(Json& object, const char* name, Json value, Form form) {
    // Only null, integer zero and false count as defaults. In the compact form a Tag of 0 is
    // dropped and a Tag of 7 is written; an empty string or an empty array is written too, so the
    // reader can tell it from an absent one.
    const bool isDefault = value.is_null() || (value.is_number_integer() && value.get<std::int64_t>() == 0) ||
                           (value.is_boolean() && !value.get<bool>());
    if (form != Form::Compact || !isDefault) {
        object[name] = std::move(value);
    }
}

Json ToJson(const ClientInfo& info, Form form) {
    Json object = Json::object();
    // Masked only when present, so a log still shows whether the client had an Id; an absent one
    // stays null.
    Put(object, "Id", form == Form::Masked && info.Id ? Json("***") : Binary(info.Id), form);
    Put(object, "Name", Text(info.Name), form);
    Put(object, "Token", Text(info.Token), form);
    Put(object, "AuthData", form == Form::Masked && info.AuthData ? Json("***") : Binary(info.AuthData), form);
    return object;
}

// Json is an ordered_json, so the order of the Put calls is the order of the names in the text.
// Nested clients and history entries are written in the same form as the packet.
Json ToJson(const ChatProtocol& packet, Form form) {
    Json object = Json::object();
    Put(object, "CommandType", static_cast<std::int32_t>(packet.CommandType), form);
    Put(object, "Version", packet.Version, form);
    Put(object, "Time", packet.Time == 0 ? Json(nullptr) : Json(FormatUtc(packet.Time)), form);
    // A zero time went to Put as null so that the compact form drops it. The other forms carry a
    // date even then, so the null is replaced here, and the name keeps its place in the order.
    if (form != Form::Compact && packet.Time == 0) {
        object["Time"] = FormatUtc(0);
    }
    Put(object, "ChannelName", Text(packet.ChannelName), form);
    Put(object, "Body", Text(packet.Body), form);
    Put(object, "ClientInfo", packet.ClientInfo ? ToJson(*packet.ClientInfo, form) : Json(nullptr), form);
    Json clients = nullptr;
    if (packet.Clients) {
        clients = Json::array();
        for (const ClientInfo& client : *packet.Clients) {
            clients.push_back(ToJson(client, form));
        }
    }
    Put(object, "Clients", std::move(clients), form);
    Json history = nullptr;
    if (packet.MessageHistory) {
        history = Json::array();
        for (const ChatProtocol& entry : *packet.MessageHistory) {
            history.push_back(ToJson(entry, form));
        }
    }
    Put(object, "MessageHistory", std::move(history), form);
    Put(object, "SendTo", Text(packet.SendTo), form);
    Put(object, "BanReason", static_cast<std::int32_t>(packet.BanReason), form);
    Put(object, "Tag", packet.Tag, form);
    Put(object, "BodyMetadata", Binary(packet.BodyMetadata), form);
    return object;
}

// Lets the readers match names in any case, so ChannelName and channelname fill the same member.
std::string Lower(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// Null means absent, while an empty string is kept as a text. A value of another type makes get
// throw.
std::optional<std::string> ReadText(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

std::optional<Bytes> ReadBinary(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    std::optional<Bytes> bytes = FromBase64(value.get<std::string>());
    // Text that is not Base64 fails the whole packet, so it is not mistaken for an absent value.
    if (!bytes) {
        throw std::invalid_argument("not Base64");
    }
    return bytes;
}

std::int32_t ReadInt(const Json& value) {
    if (value.is_null()) {
        return 0;
    }
    // Read as 64 bits first, so that 2147483648 is seen to be out of range and throws, where a
    // direct 32-bit read would change its value.
    const auto number = value.get<std::int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) {
        throw std::out_of_range("not a 32-bit number");
    }
    return static_cast<std::int32_t>(number);
}

// Unknown names are skipped and missing ones leave their member unset. If two spellings of one
// name occur, the later one wins.
ClientInfo ReadClient(const Json& object) {
    if (!object.is_object()) {
        throw std::invalid_argument("a client is an object");
    }
    ClientInfo info;
    for (const auto& [name, value] : object.items()) {
        const std::string key = Lower(name);
        if (key == "id") {
            info.Id = ReadBinary(value);
        } else if (key == "name") {
            info.Name = ReadText(value);
        } else if (key == "token") {
            info.Token = ReadText(value);
        } else if (key == "authdata") {
            info.AuthData = ReadBinary(value);
        }
    }
    return info;
}

ChatProtocol ReadPacket(const Json& object, int depth) {
    // The depth bounds the recursion through MessageHistory. The packet itself is at 0, its
    // history entries at 1 and their own entries at 2; an entry below that has depth 3 and throws.
    if (!object.is_object() || depth > 2) {
        throw std::invalid_argument("a packet is an object");
    }
    ChatProtocol packet;
    for (const auto& [name, value] : object.items()) {
        const std::string key = Lower(name);
        if (key == "commandtype") {
            // The number is not checked against the known commands, so a value without a name
            // passes through here.
            packet.CommandType = static_cast<CommandType>(ReadInt(value));
        } else if (key == "version") {
            packet.Version = ReadInt(value);
        } else if (key == "time") {
            // Null reads as time 0, which is also what the compact writer leaves out.
            const std::optional<Ticks> time = value.is_null() ? Ticks{0} : ParseUtc(value.get<std::string>());
            if (!time) {
                throw std::invalid_argument("not a date-time");
            }
            packet.Time = *time;
        } else if (key == "channelname") {
            packet.ChannelName = ReadText(value);
        } else if (key == "body") {
            packet.Body = ReadText(value);
        } else if (key == "clientinfo") {
            if (!value.is_null()) {
                packet.ClientInfo = ReadClient(value);
            }
        } else if (key == "clients") {
            if (!value.is_null()) {
                // Made before the loop, so an empty array gives an empty list while null gives
                // none. A value that is not an array makes get_ref throw.
                packet.Clients.emplace();
                for (const Json& client : value.get_ref<const Json::array_t&>()) {
                    packet.Clients->push_back(ReadClient(client));
                }
            }
        } else if (key == "messagehistory") {
            if (!value.is_null()) {
                packet.MessageHistory.emplace();
                for (const Json& entry : value.get_ref<const Json::array_t&>()) {
                    packet.MessageHistory->push_back(ReadPacket(entry, depth + 1));
                }
            }
        } else if (key == "sendto") {
            packet.SendTo = ReadText(value);
        } else if (key == "banreason") {
            packet.BanReason = static_cast<BanReason>(ReadInt(value));
        } else if (key == "tag") {
            packet.Tag = ReadInt(value);
        } else if (key == "bodymetadata") {
            packet.BodyMetadata = ReadBinary(value);
        }
    }
    return packet;
}

} // namespace

std::string_view NameOf(BanReason reason) {
    switch (reason) {
    case BanReason::None: return "None";
    case BanReason::Flood: return "Flood";
    case BanReason::BadWord: return "BadWord";
    case BanReason::UserReported: return "UserReported";
    case BanReason::AdminBan: return "AdminBan";
    case BanReason::RichText: return "RichText";
    case BanReason::Links: return "Links";
    }
    // Reached by a value outside the named reasons, which ReadPacket can produce since it casts
    // the number unchecked.
    return "None";
}

ChatProtocol ChatProtocol::Now() {
    ChatProtocol packet;
    packet.Time = SystemClock{}.UtcNow();
    return packet;
}

std::string FormatUtc(Ticks time) {
    const DateTime parts = DateTime::FromTicks(time);
    std::string text = parts.ToString("yyyy-MM-ddTHH:mm:ss");
    if (parts.Fraction != 0) {
        // Padded to seven digits, since leading zeros carry the value: a Fraction of 50 becomes
        // 0000050 and, trimmed, .000005, while 1500000 becomes .15. The trimming stops because a
        // Fraction other than 0 has a digit that is not 0.
        std::string fraction = fmt::format("{:07}", parts.Fraction);
        while (fraction.back() == '0') {
            fraction.pop_back();
        }
        text += "." + fraction;
    }
    return text + "Z";
}

std::optional<Ticks> ParseUtc(std::string_view text) {
    const std::optional<DateTime> parts = DateTime::Parse(text);
    if (!parts) {
        return std::nullopt;
    }
    return parts->ToTicks();
}

std::string WriteFull(const ChatProtocol& packet) {
    return ToJson(packet, Form::Full).dump();
}

std::string WriteCompact(const ChatProtocol& packet) {
    return ToJson(packet, Form::Compact).dump();
}

std::string Dump(const ChatProtocol& packet) {
    return ToJson(packet, Form::Masked).dump();
}

// Throws on anything it cannot read: bad UTF-8, malformed JSON, a wrong type, a number out of
// range. These exceptions all derive from std::exception, which Deserialize relies on.
ChatProtocol Read(std::string_view json) {
    if (!Utf8::IsValid(json)) {
        throw std::invalid_argument("not UTF-8");
    }
    return ReadPacket(Json::parse(json), 0);
}

std::optional<Bytes> ChatProtocolJsonSerializer::Serialize(const ChatProtocol& message) const {
    try {
        const std::string text = WriteCompact(message);
        // The bytes are the text alone, with no terminator or length.
        return Bytes(text.begin(), text.end());
    } catch (const std::exception& error) {
        Console::Error("Serialization error: {}", error.what());
        return std::nullopt;
    }
}

std::optional<ChatProtocol> ChatProtocolJsonSerializer::Deserialize(ByteView data) const {
    try {
        return Read(AsText(data));
    } catch (const std::exception&) {
        // The text may hold authentication data: only its size goes to the log.
        Console::Error("Deserialization error: size={}", data.size());
        return std::nullopt;
    }
}

} // namespace kovar::chat
