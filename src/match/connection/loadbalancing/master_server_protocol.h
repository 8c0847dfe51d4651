/*
 * Declares plain records whose field lists, given once per struct through the KOVAR macros, let
 * generic JSON code write and fill them. Code that holds only a Message reaches the whole record
 * through the virtual TypeName and Value, which MessageOf supplies for each derived struct by
 * casting to Self. Reading goes the other way: an empty record is made by its name and then filled
 * through the mutable Value. An answer copies its request's MessageId over the fresh one it was
 * constructed with.
 */
#pragma once

// The records of the load balancer's and the master service's protocol. Every record that travels as a frame derives
// from Message; GameInfo, JoinInfo and SlotReservation only travel inside one. Field names are the wire's.

#include "engine/core/guid.h"
#include "engine/core/type_id.h"
#include "engine/io/codec.h"
#include "engine/io/record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovar::MasterServerProtocol {

// The fixed underlying type lets a variable hold a number that no enumerator has, so code that
// switches on it must allow for others.
enum class ErrorCode : std::int32_t { SERVERS_ARE_FULL = 0, COMPATIBLE_MASTER_NOT_FOUND = 1 };

/// "SERVERS_ARE_FULL", or the number of a code without a name.
std::string ErrorCodeName(ErrorCode code);

struct Message {
    Message() = default;
    // A copy keeps the source's MessageId, since the initializer that draws a new Guid runs only
    // in default construction.
    Message(const Message&) = default;
    Message& operator=(const Message&) = default;
    // Records are owned and told apart through MessagePtr, and dynamic_pointer_cast needs a
    // polymorphic base.
    virtual ~Message() = default;

    /// A fresh one for every record made; an answer repeats its request's.
    Guid MessageId = Guid::New();

    /// The record's class name, "RequestServer".
    virtual std::string_view TypeName() const { return "Message"; }
    // Here only the base's own field is in view. A record that derives from Message without
    // MessageOf would have to override both overloads, or its other fields would be lost.
    virtual ConstValueRef Value() const { return *this; }
    virtual ValueRef Value() { return *this; }

    KOVAR_FIELDS(MessageId)
};

/// Gives a record its name and its type-erased self.
template <class Self>
struct MessageOf : Message {
    // The struct's own name goes into "$type" and is the key for parsing, so renaming a record
    // changes the wire format.
    std::string_view TypeName() const override { return TypeId::Of<Self>().Name(); }
    // The cast holds only if Self is the very struct that derives from this base, as in Error :
    // MessageOf<Error>.
    ConstValueRef Value() const override { return static_cast<const Self&>(*this); }
    ValueRef Value() override { return static_cast<Self&>(*this); }
};

struct GameInfo {
    NullableString GameName;
    NullableString GameVersion;

    bool operator==(const GameInfo&) const = default;
    KOVAR_FIELDS(GameName, GameVersion)
};

// A game server fills this when it grants a slot: ReservedSlot is the new reservation's id, Map
// its active scene.
struct JoinInfo {
    NullableString IpAddress;
    std::int32_t Port = 0;
    Guid ReservedSlot;
    NullableString Map;

    KOVAR_FIELDS(IpAddress, Port, ReservedSlot, Map)
};

struct SlotReservation {
    Guid ReservationId;
    /// UTC, in ticks since the start of the year 1.
    std::int64_t Timestamp = 0;

    KOVAR_FIELDS(ReservationId, Timestamp)
};

struct Error : MessageOf<Error> {
    ErrorCode Code = ErrorCode::SERVERS_ARE_FULL;
    KOVAR_DERIVED_FIELDS(Message, Code)
};

struct ReportIdentifier : MessageOf<ReportIdentifier> {
    NullableString Identifier;
    KOVAR_DERIVED_FIELDS(Message, Identifier)
};

struct RequestServer : MessageOf<RequestServer> {
    // The member shares its type's name, so the type must be qualified. TcpUtilsAsync also looks
    // nested records up by member name: a new member of this sort needs an entry in NestedRecords,
    // or its "$type" goes unchecked.
    std::optional<MasterServerProtocol::GameInfo> GameInfo;
    NullableString MatchmakingData;
    KOVAR_DERIVED_FIELDS(Message, GameInfo, MatchmakingData)
};

struct RequestServerResponse : MessageOf<RequestServerResponse> {
    std::optional<MasterServerProtocol::JoinInfo> JoinInfo;
    KOVAR_DERIVED_FIELDS(Message, JoinInfo)
};

struct InitializeGameServer : MessageOf<InitializeGameServer> {
    NullableString MatchmakingData;
    KOVAR_DERIVED_FIELDS(Message, MatchmakingData)
};

// Both a frame of its own and an element of MasterServerReport. The sending loop overwrites
// GameServerId just before each send.
struct GameServerStateReport : MessageOf<GameServerStateReport> {
    std::int32_t Players = 0;
    std::int32_t MaxPlayers = 0;
    NullableString MatchmakingData;
    Guid GameServerId;
    /// UTC, in ticks since the start of the year 1.
    std::int64_t NoAnyPlayersTimestamp = 0;
    std::vector<SlotReservation> ReservedSlots;
    KOVAR_DERIVED_FIELDS(Message, Players, MaxPlayers, MatchmakingData, GameServerId, NoAnyPlayersTimestamp,
                         ReservedSlots)
};

struct ReserveSlotRequest : MessageOf<ReserveSlotRequest> {
    Guid GameServerId;
    KOVAR_DERIVED_FIELDS(Message, GameServerId)
};

// A refusal is the default state, Succeed false and no JoinInfo; only a granted slot sets both.
struct ReserveSlotResponse : MessageOf<ReserveSlotResponse> {
    bool Succeed = false;
    std::optional<MasterServerProtocol::JoinInfo> JoinInfo;
    KOVAR_DERIVED_FIELDS(Message, Succeed, JoinInfo)
};

struct ShutdownServer : MessageOf<ShutdownServer> {
    KOVAR_DERIVED_FIELDS(Message)
};

struct Received : MessageOf<Received> {
    KOVAR_DERIVED_FIELDS(Message)
};

struct RemoveGameServerFromMaster : MessageOf<RemoveGameServerFromMaster> {
    Guid GameServerId;
    KOVAR_DERIVED_FIELDS(Message, GameServerId)
};

struct MasterServerReport : MessageOf<MasterServerReport> {
    std::optional<std::vector<GameServerStateReport>> GameServers;
    float CPUUsage = 0;
    Guid InstanceId;
    std::optional<MasterServerProtocol::GameInfo> GameInfo;
    std::int32_t MasterListenerPort = 0;
    KOVAR_DERIVED_FIELDS(Message, GameServers, CPUUsage, InstanceId, GameInfo, MasterListenerPort)
};

struct CreateGameRequest : MessageOf<CreateGameRequest> {
    NullableString MatchmakingData;
    KOVAR_DERIVED_FIELDS(Message, MatchmakingData)
};

struct CreateGameResponse : MessageOf<CreateGameResponse> {
    std::optional<MasterServerProtocol::JoinInfo> JoinInfo;
    KOVAR_DERIVED_FIELDS(Message, JoinInfo)
};

struct MasterConfigurationRequest : MessageOf<MasterConfigurationRequest> {
    // This spelling is the wire's, so it has to stay as it is.
    NullableString IPAdress;
    // Held by value, which needs the complete type: MasterServerReport must stay declared above.
    std::optional<MasterServerReport> Report;
    KOVAR_DERIVED_FIELDS(Message, IPAdress, Report)
};

struct MasterConfigurationResponse : MessageOf<MasterConfigurationResponse> {
    std::int32_t FirstGameServerPort = 0;
    std::int32_t MasterListenerPort = 0;
    KOVAR_DERIVED_FIELDS(Message, FirstGameServerPort, MasterListenerPort)
};

using MessagePtr = std::shared_ptr<Message>;

} // namespace kovar::MasterServerProtocol
