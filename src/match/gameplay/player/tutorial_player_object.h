#pragma once

#include "engine/core/handle.h"
#include "engine/net/ids.h"

namespace kovar {

class PlayerDamageController;
class PlayerEntity;
class PlayerInputController;
struct ITutorialPlayerState;

namespace net {
class Connection;
class Entity;
} // namespace net

/// The server's record of one player in the match, human or bot. It owns the player's entity from construction to
/// Destroy. Only TutorialPlayerObjectRegistry makes these.
class TutorialPlayerObject final : public Tracked {
public:
    static constexpr int MoneyOnJoin = 1000;

    /// Creates the entity at a spawn point of the team, gives control to the connection (or takes it, for the host's
    /// own player and bots), and spawns it. A player created hidden stays dead and out of sight, and may not switch
    /// teams, until the next respawn. Throws if the map has no spawn point for the team.
    TutorialPlayerObject(net::Connection* connection, net::TemplateId templateId, int team, bool hideTillRespawn);
    ~TutorialPlayerObject();
    TutorialPlayerObject(const TutorialPlayerObject&) = delete;
    TutorialPlayerObject& operator=(const TutorialPlayerObject&) = delete;

    bool bonusMoneyGiven = false;

    const Handle<net::Entity>& Entity() const { return _entity; }
    /// Null for the host's own player and for bots.
    const Handle<net::Connection>& Connection() const { return _connection; }
    bool IsBot() const { return _isBot; }
    const Handle<kovar::PlayerEntity>& PlayerEntity() const { return _playerEntity; }
    const Handle<PlayerDamageController>& DamageController() const { return _playerDamageController; }
    const Handle<kovar::PlayerInputController>& PlayerInputController() const { return _playerInputController; }

    /// Throws once the entity is gone.
    ITutorialPlayerState& State() const;
    bool IsServer() const { return !_connection; }
    bool IsClient() const { return static_cast<bool>(_connection); }
    int Team() const;
    /// Alive and in play.
    bool IsLiving() const;

    void Spawn(bool limitTeamSwitch, bool forceReset);
    void Hide() {}
    /// Hands a carried bomb to another living attacker, or drops it where the player stood, and destroys the entity.
    void Destroy();

private:
    Handle<net::Entity> _entity;
    Handle<net::Connection> _connection;
    bool _isBot = false;
    Handle<kovar::PlayerEntity> _playerEntity;
    Handle<PlayerDamageController> _playerDamageController;
    Handle<kovar::PlayerInputController> _playerInputController;
};

} // namespace kovar
