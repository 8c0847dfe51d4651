#pragma once

// The events that belong to no entity: the server's announcements, and the requests that any peer may make of it.
// A handler of a request must check that the player it names is the raiser's own.

#include "engine/core/guid.h"
#include "engine/net/network_event.h"

namespace kovar {

struct KillLogEvent final : net::EventOf<KillLogEvent> {
    static constexpr net::EventType Type{.Id = 3, .Name = "KillLogEvent", .Global = net::Raiser::Server};

    /// Zero when nobody did it.
    net::NetworkId Killer;
    net::NetworkId Victim;
    /// The weapon's id number; -1 for a suicide, -2 for the bomb.
    int WeaponId = 0;
    bool CriticalHit = false;

    void Fields(net::FieldVisitor& field) override {
        field("Killer", Killer);
        field("Victim", Victim);
        field("WeaponId", WeaponId);
        field("CriticalHit", CriticalHit);
    }
};

struct JoinPlayerLog final : net::EventOf<JoinPlayerLog> {
    static constexpr net::EventType Type{.Id = 4, .Name = "JoinPlayerLog", .Global = net::Raiser::Server};

    net::NetworkId Player;
    std::string Name;

    void Fields(net::FieldVisitor& field) override {
        field("Player", Player);
        field("Name", Name);
    }
};

struct PlayerLeave final : net::EventOf<PlayerLeave> {
    static constexpr net::EventType Type{.Id = 5, .Name = "PlayerLeave", .Global = net::Raiser::Server};

    std::string PlayerNickname;
    net::NetworkId Player;

    void Fields(net::FieldVisitor& field) override {
        field("PlayerNickname", PlayerNickname);
        field("Player", Player);
    }
};

/// A client has taken the slot that the load balancer reserved for it.
struct RemoveSlotReservation final : net::EventOf<RemoveSlotReservation> {
    static constexpr net::EventType Type{.Id = 6, .Name = "RemoveSlotReservation", .Global = net::Raiser::AnyPeer};

    Guid ReservationId;

    void Fields(net::FieldVisitor& field) override { field("ReservationId", ReservationId); }
};

/// Asks the server for a player.
struct SetPlayerTeam final : net::EventOf<SetPlayerTeam> {
    static constexpr net::EventType Type{.Id = 8, .Name = "SetPlayerTeam", .Global = net::Raiser::AnyPeer};

    int Team = 0;
    bool AutoSelect = false;
    bool HideTillRespawn = false;

    void Fields(net::FieldVisitor& field) override {
        field("Team", Team, {0, 15});
        field("AutoSelect", AutoSelect);
        field("HideTillRespawn", HideTillRespawn);
    }
};

struct BombExploded final : net::EventOf<BombExploded> {
    static constexpr net::EventType Type{.Id = 15, .Name = "BombExploded", .Global = net::Raiser::Server};
};

struct RespawnSignal final : net::EventOf<RespawnSignal> {
    static constexpr net::EventType Type{.Id = 16, .Name = "RespawnSignal", .Global = net::Raiser::Server};

    Vec3 RespawnPosition;
    /// Yaw.
    float RespawnRotation = 0;
    bool ResetWeapons = false;
    net::NetworkId PlayerId;
    int Team = 0;

    void Fields(net::FieldVisitor& field) override {
        field("RespawnPosition", RespawnPosition);
        field("RespawnRotation", RespawnRotation);
        field("ResetWeapons", ResetWeapons);
        field("PlayerId", PlayerId);
        field("Team", Team, {0, 1});
    }
};

struct BuyWeapon final : net::EventOf<BuyWeapon> {
    static constexpr net::EventType Type{.Id = 17, .Name = "BuyWeapon", .Global = net::Raiser::AnyPeer};

    int WeaponId = 0;
    net::NetworkId PlayerNetworkId;
    /// The skin item's id number, or -1.
    int ItemId = 0;
    bool Free = false;

    void Fields(net::FieldVisitor& field) override {
        field("WeaponId", WeaponId);
        field("PlayerNetworkId", PlayerNetworkId);
        field("ItemId", ItemId);
        field("Free", Free);
    }
};

/// The server's answer, to the buyer's client alone, to a purchase of his that it refused: why, and the weapon's place
/// in his kit as the server has it, for the client to take back what it gave him at once.
struct PurchaseRefused final : net::EventOf<PurchaseRefused> {
    static constexpr net::EventType Type{.Id = 31, .Name = "PurchaseRefused", .Global = net::Raiser::Server};

    enum Reasons { Other = 0, NotInShoppingZone = 1, NotEnoughMoney = 2 };

    int WeaponId = 0;
    net::NetworkId PlayerNetworkId;
    /// One of Reasons.
    int Reason = Other;
    /// For a primary or secondary weapon, the skin item's id number in its slot, -1 when the slot is empty; for a
    /// grenade, the id number of the grenade held, 0 for none.
    int ItemId = -1;
    int AmmoInClip = 0;
    /// The weapon in hand: 0 primary, 1 secondary.
    int WeaponIndex = 1;

    void Fields(net::FieldVisitor& field) override {
        field("WeaponId", WeaponId);
        field("PlayerNetworkId", PlayerNetworkId);
        field("Reason", Reason, {0, 3});
        field("ItemId", ItemId, {-1, 511});
        field("AmmoInClip", AmmoInClip, {0, 127});
        field("WeaponIndex", WeaponIndex, {0, 3});
    }
};

struct PlayerCreated final : net::EventOf<PlayerCreated> {
    static constexpr net::EventType Type{.Id = 19, .Name = "PlayerCreated", .Global = net::Raiser::Server};

    net::NetworkId Player;
    int Team = 0;

    void Fields(net::FieldVisitor& field) override {
        field("Player", Player);
        field("Team", Team, {0, 2});
    }
};

struct SwitchPlayerTeam final : net::EventOf<SwitchPlayerTeam> {
    static constexpr net::EventType Type{.Id = 21, .Name = "SwitchPlayerTeam", .Global = net::Raiser::AnyPeer};

    net::NetworkId Player;
    bool KeepInventory = false;
    bool ForceRespawn = false;

    void Fields(net::FieldVisitor& field) override {
        field("Player", Player);
        field("KeepInventory", KeepInventory);
        field("ForceRespawn", ForceRespawn);
    }
};

/// The player has been moved to even out the teams.
struct RebalanceNotifyEvent final : net::EventOf<RebalanceNotifyEvent> {
    static constexpr net::EventType Type{.Id = 26, .Name = "RebalanceNotifyEvent", .Global = net::Raiser::Server};

    net::NetworkId PlayerId;

    void Fields(net::FieldVisitor& field) override { field("PlayerId", PlayerId); }
};

/// Asks for the advertisement's bonus on the round money.
struct RequireBonusEvent final : net::EventOf<RequireBonusEvent> {
    static constexpr net::EventType Type{.Id = 27, .Name = "RequireBonusEvent", .Global = net::Raiser::AnyPeer};

    net::NetworkId PlayerId;

    void Fields(net::FieldVisitor& field) override { field("PlayerId", PlayerId); }
};

/// The player is not idle.
struct PlayerActivityEvent final : net::EventOf<PlayerActivityEvent> {
    static constexpr net::EventType Type{.Id = 28, .Name = "PlayerActivityEvent", .Global = net::Raiser::AnyPeer};

    net::NetworkId PlayerId;

    void Fields(net::FieldVisitor& field) override { field("PlayerId", PlayerId); }
};

struct RoundEndEvent final : net::EventOf<RoundEndEvent> {
    static constexpr net::EventType Type{.Id = 29, .Name = "RoundEndEvent", .Global = net::Raiser::Server};

    /// A RoundFinaleTypes value.
    int RoundEndType = 0;

    void Fields(net::FieldVisitor& field) override { field("RoundEndType", RoundEndType, {0, 7}); }
};

} // namespace kovar
