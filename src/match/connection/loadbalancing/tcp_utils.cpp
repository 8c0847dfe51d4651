/*
 * Converts records to length-prefixed JSON frames and back. Writing runs from Serialize through
 * Frame to the stream. Reading collects bytes in the caller's pending buffer until TakeFrame can
 * cut out a whole frame, then Parse picks the record by its "$type", checks the nested types and
 * fills the fields. The two tables, Kinds and NestedRecords, decide which names are accepted and
 * where, so a new record has to be entered there. Each stream needs its own pending buffer, kept
 * from one read to the next.
 */
#include "match/connection/loadbalancing/tcp_utils.h"

#include "engine/core/strings.h"
#include "engine/io/json_record.h"
#include "engine/sockets/tcp_stream.h"

#include <fmt/format.h>

#include <functional>
#include <map>

namespace kovar::NetMasterServer::TcpUtilsAsync {
namespace {

using namespace MasterServerProtocol;

// Five groups of 7 bits give 35, enough for any 32-bit length.
constexpr int MaxLengthBytes = 5;
constexpr std::string_view Namespace = "MasterServerProtocol.";

struct Kind {
    /// Null for the records that only travel inside another.
    std::function<MessagePtr()> Make;
};

// Whether T derives from Message is settled at compile time. GameInfo, for one, gets an entry
// without Make: its name is known, yet Parse refuses it as a whole frame.
template <class T>
std::pair<const std::string_view, Kind> KindOf() {
    if constexpr (std::is_base_of_v<Message, T>) {
        return {TypeId::Of<T>().Name(), Kind{[] { return std::make_shared<T>(); }}};
    } else {
        return {TypeId::Of<T>().Name(), Kind{}};
    }
}

const std::map<std::string_view, Kind>& Kinds() {
    // Message is entered by hand under its literal name. The keys are views, so the names behind
    // them must live as long as this map.
    static const std::map<std::string_view, Kind> kinds{
        {"Message", Kind{[] { return std::make_shared<Message>(); }}},
        KindOf<Error>(),
        KindOf<ReportIdentifier>(),
        KindOf<GameInfo>(),
        KindOf<JoinInfo>(),
        KindOf<RequestServer>(),
        KindOf<RequestServerResponse>(),
        KindOf<InitializeGameServer>(),
        KindOf<GameServerStateReport>(),
        KindOf<SlotReservation>(),
        KindOf<ReserveSlotRequest>(),
        KindOf<ReserveSlotResponse>(),
        KindOf<ShutdownServer>(),
        KindOf<Received>(),
        KindOf<RemoveGameServerFromMaster>(),
        KindOf<MasterServerReport>(),
        KindOf<CreateGameRequest>(),
        KindOf<CreateGameResponse>(),
        KindOf<MasterConfigurationRequest>(),
        KindOf<MasterConfigurationResponse>(),
    };
    return kinds;
}

/// The record that a nested member holds, by the member's name; its "$type" must name that one.
const std::map<std::string, std::string_view>& NestedRecords() {
    // The keys are in lower case because CheckNested lowers a member's name before the lookup; a
    // key with a capital would never match.
    static const std::map<std::string, std::string_view> nested{
        {"gameinfo", "GameInfo"},
        {"joininfo", "JoinInfo"},
        {"reservedslots", "SlotReservation"},
        {"gameservers", "GameServerStateReport"},
        {"report", "MasterServerReport"},
    };
    return nested;
}

std::string WireTypeName(TypeId type) {
    return fmt::format("{}{}, {}", Namespace, type.Name(), ModuleName);
}

/// The class name in a "$type", or empty if the text is not of this protocol's form.
std::string_view RecordName(std::string_view wireName) {
    const std::string suffix = fmt::format(", {}", ModuleName);
    if (!wireName.starts_with(Namespace) || !wireName.ends_with(suffix)) {
        return {};
    }
    // For "MasterServerProtocol.Error, NetProtocol" this is 39 - 21 - 13 = 5 characters, "Error".
    // The prefix holds no comma, so it cannot overlap the suffix and the length cannot wrap below
    // zero.
    return wireName.substr(Namespace.size(), wireName.size() - Namespace.size() - suffix.size());
}

/// The record named by an object's leading "$type", if it has one.
std::optional<std::string_view> DeclaredType(const JsonNode& object) {
    if (object.Kind != JsonNode::Kinds::Object || object.Children.empty() || object.Children[0].Name != "$type") {
        return std::nullopt;
    }
    // The name is a view into the node's text and is good only while the document lives.
    const std::string_view name = RecordName(object.Children[0].Text);
    // A malformed name has come back empty, which is no key of the table, so it is refused here
    // along with unknown ones.
    if (object.Children[0].Kind != JsonNode::Kinds::String || !Kinds().contains(name)) {
        throw ProtocolError(fmt::format("Unknown record type \"{}\"", object.Children[0].Text));
    }
    return name;
}

/// Every nested record that declares a type must declare the one its member holds.
void CheckNested(const JsonNode& node, std::string_view expected) {
    // Parse passes an empty expectation for the root, whose type it has already settled. A nested
    // object without a "$type" is let through.
    if (node.Kind == JsonNode::Kinds::Object && !expected.empty()) {
        if (const auto declared = DeclaredType(node); declared && *declared != expected) {
            throw ProtocolError(fmt::format("A {} stands where a {} belongs", *declared, expected));
        }
    }
    for (const JsonNode& child : node.Children) {
        const auto nested = NestedRecords().find(Strings::ToLower(child.Name));
        // An array passes its own expectation on, so each object in "ReservedSlots" is checked as
        // a SlotReservation. Members that are not in the table are not descended into.
        if (node.Kind == JsonNode::Kinds::Array) {
            CheckNested(child, expected);
        } else if (nested != NestedRecords().end()) {
            CheckNested(child, nested->second);
        }
    }
}

} // namespace

std::string Frame(std::string_view text) {
    if (text.size() > MaxFrameSize) {
        throw ProtocolError(fmt::format("A frame of {} bytes is over the limit", text.size()));
    }
    std::string frame;
    auto length = static_cast<std::uint32_t>(text.size());
    // 300 becomes AC 02: the low seven bits, 2C, with the high bit set, then 300 >> 7 = 2. An
    // empty text skips the loop and gets the single byte 00.
    while (length >= 0x80) {
        frame += static_cast<char>((length & 0x7F) | 0x80);
        length >>= 7;
    }
    frame += static_cast<char>(length);
    frame += text;
    return frame;
}

std::optional<std::string> TakeFrame(std::string& buffer) {
    std::uint64_t length = 0;
    std::size_t header = 0;
    for (;; ++header) {
        // Tested before the end of the buffer, so five continuation bytes fail at once instead of
        // waiting for a sixth.
        if (header == MaxLengthBytes) {
            throw ProtocolError("A frame's length runs over 5 bytes");
        }
        if (header == buffer.size()) {
            // Nothing has been removed yet; the next call reads the length again from the first
            // byte.
            return std::nullopt;
        }
        const auto byte = static_cast<std::uint8_t>(buffer[header]);
        // AC 02 gives 44 + (2 << 7) = 300. The fifth group is shifted by 28, which would overflow
        // 32 bits, hence the 64-bit sum.
        length |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * header);
        if ((byte & 0x80) == 0) {
            ++header;
            break;
        }
    }
    // Checked before the body is complete, so an oversized frame is refused on its length alone
    // and never buffered in full.
    if (length > MaxFrameSize) {
        throw ProtocolError(fmt::format("A frame of {} bytes is over the limit", length));
    }
    if (buffer.size() - header < length) {
        return std::nullopt;
    }
    std::string text = buffer.substr(header, length);
    // What follows the frame stays as the start of the next one.
    buffer.erase(0, header + length);
    return text;
}

std::string Serialize(const Message& message) {
    // The local module is called as the wire calls it, so no text has to be rewritten on the way in or out.
    return ToJson(message.Value(), {.Indented = true, .TypeName = &WireTypeName});
}

MessagePtr Parse(std::string_view text) {
    JsonNode document;
    try {
        document = JsonNode::Parse(text);
    } catch (const SerializationError& error) {
        throw ProtocolError(std::string("Not a JSON document: ") + error.what());
    }
    if (document.Kind != JsonNode::Kinds::Object) {
        throw ProtocolError("A frame holds no record");
    }
    // A root without a "$type" is read as a plain Message. The lookup cannot fail, because
    // DeclaredType returns only names found in the table.
    const auto& kind = Kinds().at(DeclaredType(document).value_or("Message"));
    if (!kind.Make) {
        throw ProtocolError(fmt::format("A {} cannot stand alone", document.Children[0].Text));
    }
    CheckNested(document, {});
    MessagePtr message = kind.Make();
    try {
        PopulateFromJson(document, message->Value());
    } catch (const SerializationError& error) {
        // Rethrown as ProtocolError, so callers have one type to catch for bad input.
        throw ProtocolError(error.what());
    }
    return message;
}

void WriteUTF8StringAsync(TcpStream& stream, std::string_view text, const CancellationToken& cancel) {
    stream.WriteAll(Frame(text), cancel);
}

std::string ReadUTF8StringAsync(TcpStream& stream, std::string& pending, const CancellationToken& cancel) {
    char chunk[4096];
    for (;;) {
        // The buffer comes first: one read may have brought several frames, and reading again
        // would block while a complete one is waiting.
        if (std::optional<std::string> text = TakeFrame(pending)) {
            return std::move(*text);
        }
        pending.append(chunk, stream.ReadSome(chunk, sizeof chunk, cancel));
    }
}

void WriteMessageAsync(TcpStream& stream, const Message& message, const CancellationToken& cancel) {
    WriteUTF8StringAsync(stream, Serialize(message), cancel);
}

MessagePtr ReadMessageAsync(TcpStream& stream, std::string& pending, const CancellationToken& cancel) {
    return Parse(ReadUTF8StringAsync(stream, pending, cancel));
}

} // namespace kovar::NetMasterServer::TcpUtilsAsync
