#pragma once

#include "engine/core/bytes.h"
#include "engine/core/ticks.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovar::chat {

enum class CommandType : std::int32_t {
    Message = 0,
    ClientLoginInform = 1,
    ClientLogOffInform = 2,
    SendClientList = 3,
    SendHistory = 4,
    JoinChannel = 5,
    LeaveChannel = 6,
    SendPrivateHistory = 7,
    MessageFilterReport = 8,
    ListChannels = 9,
    LoginResult = 100,
    StopFlood = 101,
    ClientsChanged = 102,
    JoinedChannel = 103,
    LeftChannel = 104,
    BanGranted = 105,
    ServiceMessage = 106,
    BanUser = 200,
};

enum class BanReason : std::int32_t {
    None = 0,
    Flood = 1,
    BadWord = 2,
    UserReported = 3,
    AdminBan = 4,
    RichText = 5,
    Links = 6
};

std::string_view NameOf(BanReason reason);

/// Who sent a packet, or whom it concerns. Equal when the tokens are, whatever else they hold.
struct ClientInfo {
    /// The authentication bytes, as servers of the first version know a client.
    std::optional<Bytes> Id;
    std::optional<std::string> Name;
    std::optional<std::string> Token;
    /// Only the login carries these.
    std::optional<Bytes> AuthData;

    /// Without AuthData.
    ClientInfo Copy() const { return {Id, Name, Token, std::nullopt}; }
    static ClientInfo Create(std::string token, std::string name) {
        return {std::nullopt, std::move(name), std::move(token), std::nullopt};
    }

    bool operator==(const ClientInfo& other) const { return Token == other.Token; }
    std::size_t Hash() const { return Token ? std::hash<std::string>{}(*Token) : 0; }
};

/// The one record that the chat client and server exchange, whatever the command.
struct ChatProtocol {
    chat::CommandType CommandType = chat::CommandType::Message;
    std::int32_t Version = 0;
    /// UTC.
    Ticks Time = 0;
    std::optional<std::string> ChannelName;
    std::optional<std::string> Body;
    std::optional<chat::ClientInfo> ClientInfo;
    std::optional<std::vector<chat::ClientInfo>> Clients;
    std::optional<std::vector<ChatProtocol>> MessageHistory;
    /// The recipient's token: a packet with it is private.
    std::optional<std::string> SendTo;
    chat::BanReason BanReason = chat::BanReason::None;
    std::int32_t Tag = 0;
    /// Opaque to the chat: the game puts the sender's avatar name here.
    std::optional<Bytes> BodyMetadata;

    /// A Message built now.
    static ChatProtocol Now();
};

/// The constants that client and server share.
namespace Consts {
inline constexpr std::string_view ChatAppId = "ZethChat";
inline constexpr int ChatPort = 8001;
inline constexpr int ChatChannelHistorySize = 20;
inline constexpr std::size_t MaxMessageLength = 1000;
} // namespace Consts

/// ISO 8601 in UTC with as many fraction digits as it needs: "2024-01-01T00:00:00Z", "...:12.5Z".
std::string FormatUtc(Ticks time);
std::optional<Ticks> ParseUtc(std::string_view text);

/// Every member, in order, nulls included: what the reliable-UDP transport carries.
std::string WriteFull(const ChatProtocol& packet);
/// Members at their type's default are left out.
std::string WriteCompact(const ChatProtocol& packet);
/// Either form; names in any case and order, missing members at their defaults. Throws std::exception on text that is
/// not such a packet.
ChatProtocol Read(std::string_view json);
/// The full form with Id and AuthData masked, for logs.
std::string Dump(const ChatProtocol& packet);

/// Turns packets into bytes for a transport and back; errors are logged and give nullopt.
class IChatProtocolSerializer {
public:
    virtual ~IChatProtocolSerializer() = default;
    virtual std::optional<Bytes> Serialize(const ChatProtocol& message) const = 0;
    virtual std::optional<ChatProtocol> Deserialize(ByteView data) const = 0;
};

/// The compact form as UTF-8 bytes.
class ChatProtocolJsonSerializer final : public IChatProtocolSerializer {
public:
    std::optional<Bytes> Serialize(const ChatProtocol& message) const override;
    std::optional<ChatProtocol> Deserialize(ByteView data) const override;
};

} // namespace kovar::chat
