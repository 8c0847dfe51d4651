#pragma once

#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

namespace kovar {

class AdvertisementBonusModule;
class PlayerAccessPoint;
class PlayerStaticAccess;
class SignalBus;
class TutorialPlayerObject;

/// The hub of one player object on every peer. It hands the network's attach and control on to the player's other
/// parts in a fixed order: first onPreAttached, then onPostAttached. A part that wakes after the attach has happened
/// is not called by the event, and must test IsAttached (or IsControlGained) itself.
class PlayerEntity final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    Event<> onPreAttached;
    Event<> onPostAttached;
    Event<> onControlGained;

    Handle<PlayerAccessPoint> AccessPoint;

    /// The entity on the root object.
    net::Entity& NetEntity() const { return GetEntity(); }
    /// The server's record of this player; null on a peer without the registry.
    Handle<TutorialPlayerObject> PlayerObject();

    bool IsAttached() const { return _isAttached; }
    bool IsControlGained() const { return _isControlGained; }
    /// Set by the server's record just before the entity goes, so that who holds on to the player skips it. Never
    /// cleared.
    bool IsDestroyed = false;

    static Handle<PlayerStaticAccess> LocalPlayer();
    /// A human player that this peer controls.
    bool EntityIsLocalPlayer() const;
    /// Debug lines about who controls the entity.
    void LogState() const;

private:
    void Wake() override { BuildUp(); }
    void Attached() override;
    void Detached() override { _isAttached = false; }
    void ControlGained() override;
    void ControlLost() override { _isControlGained = false; }
    void OnEvent(const LogRewardEvent& event) override;

    void OnHiddenChanged();
    void OnNickNameChanged();
    /// A server makes a joining human's record before his profile brings the name: the line then waits for it.
    void LogHidden();
    void OnTeamChanged();
    void RequireBonusCash();

    Dependency<SignalBus> _signalBus{this};
    Dependency<AdvertisementBonusModule> _advertisementBonusModule{this};

    Handle<TutorialPlayerObject> _playerObject;
    bool _isAttached = false;
    bool _isControlGained = false;
    bool _hiddenLogWaitsForName = false;
};

} // namespace kovar
