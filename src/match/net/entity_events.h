/*
 * Defines the messages about one player as structs, each tied to its own type through
 * net::EventOf. The static Type gives a number, a name and who may raise the event, and Fields
 * hands the data members to a visitor. The visitor gets references to the members themselves, so
 * one list can serve both to write an event and to fill it in, and its order and ranges are part
 * of what both ends must agree on. The numbers share one sequence with global_events.h, 2 to 31
 * without a repeat, so a new event needs one that neither uses.
 */
#pragma once

// The events that are raised on a player's entity.

#include "engine/net/network_event.h"

namespace kovar {

struct SetPlayerProfile final : net::EventOf<SetPlayerProfile> {
    // ServerOrController lets the player's own client raise this as well as the server, so the
    // values may be a client's choice.
    static constexpr net::EventType Type{
        .Id = 2, .Name = "SetPlayerProfile", .OnEntity = net::Raiser::ServerOrController};

    std::string Name;
    int AvatarIdNumber = 0;
    int FlagIdNumber = 0;
    bool Autoshooting = false;

    void Fields(net::FieldVisitor& field) override {
        field("Name", Name);
        // Both id numbers are given bounds of 0 and 64, so an id beyond 64 needs a wider range
        // here first.
        field("AvatarIdNumber", AvatarIdNumber, {0, 64});
        field("FlagIdNumber", FlagIdNumber, {0, 64});
        field("Autoshooting", Autoshooting);
    }
};

/// Puts the player where a recording of its input begins.
struct DebugTeleport final : net::EventOf<DebugTeleport> {
    static constexpr net::EventType Type{
        .Id = 7, .Name = "DebugTeleport", .OnEntity = net::Raiser::DebuggingController};

    Vec3 Position;
    float Yaw = 0;

    void Fields(net::FieldVisitor& field) override {
        field("Position", Position);
        field("Yaw", Yaw);
    }
};

// The start time travels with the event, so progress can be measured from it and not from the
// moment of arrival.
struct PlantingStarted final : net::EventOf<PlantingStarted> {
    static constexpr net::EventType Type{.Id = 9, .Name = "PlantingStarted", .OnEntity = net::Raiser::Server};

    /// Server time.
    float Timestamp = 0;

    void Fields(net::FieldVisitor& field) override { field("Timestamp", Timestamp); }
};

// With no data to send, the event leaves Fields as inherited; its type is the whole message.
struct PlantingFinished final : net::EventOf<PlantingFinished> {
    static constexpr net::EventType Type{.Id = 10, .Name = "PlantingFinished", .OnEntity = net::Raiser::Server};
};

struct PlantingAborted final : net::EventOf<PlantingAborted> {
    static constexpr net::EventType Type{.Id = 11, .Name = "PlantingAborted", .OnEntity = net::Raiser::Server};
};

struct DefusingAborted final : net::EventOf<DefusingAborted> {
    static constexpr net::EventType Type{.Id = 12, .Name = "DefusingAborted", .OnEntity = net::Raiser::Server};
};

/// Raised on the defuser, and then as a global event too.
struct DefusingFinished final : net::EventOf<DefusingFinished> {
    // This is the only type here with both Global and OnEntity set, which is what allows it to be
    // raised each way.
    static constexpr net::EventType Type{
        .Id = 13, .Name = "DefusingFinished", .Global = net::Raiser::Server, .OnEntity = net::Raiser::Server};
};

struct DefusingStarted final : net::EventOf<DefusingStarted> {
    static constexpr net::EventType Type{.Id = 14, .Name = "DefusingStarted", .OnEntity = net::Raiser::Server};

    /// Server time.
    float Timestamp = 0;

    void Fields(net::FieldVisitor& field) override { field("Timestamp", Timestamp); }
};

struct SetPlayerCharacterSkin final : net::EventOf<SetPlayerCharacterSkin> {
    static constexpr net::EventType Type{
        .Id = 18, .Name = "SetPlayerCharacterSkin", .OnEntity = net::Raiser::ServerOrController};

    int ItemId0 = 0;
    int ItemId1 = 0;
    int ItemId2 = 0;

    void Fields(net::FieldVisitor& field) override {
        field("ItemId0", ItemId0);
        field("ItemId1", ItemId1);
        field("ItemId2", ItemId2);
    }
};

struct DamageEvent final : net::EventOf<DamageEvent> {
    static constexpr net::EventType Type{.Id = 20, .Name = "DamageEvent", .OnEntity = net::Raiser::Server};

    /// Zero when there is no attacker.
    net::NetworkId DamageSourceId;
    net::NetworkId DamageTargetId;
    /// The server's critical roll for a shot; the shooter's client plays its hit sound by it.
    bool CriticalHit = false;

    void Fields(net::FieldVisitor& field) override {
        field("DamageSourceId", DamageSourceId);
        field("DamageTargetId", DamageTargetId);
        field("CriticalHit", CriticalHit);
    }
};

struct SuicideEvent final : net::EventOf<SuicideEvent> {
    static constexpr net::EventType Type{.Id = 22, .Name = "SuicideEvent", .OnEntity = net::Raiser::ServerOrController};
};

struct FlashbangEvent final : net::EventOf<FlashbangEvent> {
    static constexpr net::EventType Type{.Id = 23, .Name = "FlashbangEvent", .OnEntity = net::Raiser::Server};

    float Power = 0;

    // Power is bounded by 0 and 1, so a flash's strength has to be scaled into that span before
    // the event is raised.
    void Fields(net::FieldVisitor& field) override { field("Power", Power, {0, 1, 100}); }
};

/// Tells a player of money that the server has paid.
struct LogRewardEvent final : net::EventOf<LogRewardEvent> {
    static constexpr net::EventType Type{.Id = 24, .Name = "LogRewardEvent", .OnEntity = net::Raiser::Server};

    int Amount = 0;
    /// A localisation key.
    std::string Message;

    void Fields(net::FieldVisitor& field) override {
        // Amounts run from 0 to 10000: a reward of 300 fits, but a charge, being negative, does
        // not.
        field("Amount", Amount, {0, 10000});
        // Ascii is enough for a key; the text that the player reads, which may need other letters,
        // is not what is sent.
        field("Message", Message, net::TextEncoding::Ascii);
    }
};

/// Raised on the picker. The ids are as the client sent them.
struct PickDropEvent final : net::EventOf<PickDropEvent> {
    static constexpr net::EventType Type{
        .Id = 25, .Name = "PickDropEvent", .OnEntity = net::Raiser::ServerOrController};

    // The event is raised on the picker, so this id repeats what the receiver can already tell
    // from the entity.
    net::NetworkId PickerEntity;
    net::NetworkId DropperEntity;

    void Fields(net::FieldVisitor& field) override {
        field("PickerEntity", PickerEntity);
        field("DropperEntity", DropperEntity);
    }
};

struct SetPlayerShootingMode final : net::EventOf<SetPlayerShootingMode> {
    static constexpr net::EventType Type{
        .Id = 30, .Name = "SetPlayerShootingMode", .OnEntity = net::Raiser::ServerOrController};

    bool AutoShooting = false;

    void Fields(net::FieldVisitor& field) override { field("AutoShooting", AutoShooting); }
};

} // namespace kovar
