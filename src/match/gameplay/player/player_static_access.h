#pragma once

#include "engine/net/entity_behaviour.h"
#include "match/gameplay/player/player_team.h"
#include "match/net/player_state.h"

namespace kovar {

class PlayerAccessPoint;

/// Makes the local human player known process-wide: the one whose entity this peer controls. Bots, which the server
/// controls, never are. Read the properties on LocalPlayer(); each reads false or 0 until the player is attached.
class PlayerStaticAccess final : public net::EntityBehaviour<ITutorialPlayerState> {
public:
    Handle<PlayerAccessPoint> accessPoint;

    /// Null while there is none.
    static Handle<PlayerStaticAccess> LocalPlayer();

    const Handle<PlayerAccessPoint>& AccessPoint() const { return accessPoint; }
    bool Exist() const;
    bool IsAlive() const { return Exist() && !State().Dead.Get(); }
    bool IsDead() const { return !IsAlive(); }
    PlayerTeam Team() const;
    bool HasBomb() const { return Exist() && State().HasBomb.Get(); }

private:
    void ControlGained() override;
    void ControlLost() override { Forget(); }
    void OnDestroy() override { Forget(); }
    void Forget();
};

/// Lists the attached player entities, humans and bots, on this peer.
class PlayerRegistry final : public net::EntityBehaviour<ITutorialPlayerState> {
public:
    /// Oldest first.
    static const std::vector<PlayerRegistry*>& Instances();

private:
    void Attached() override;
    void Detached() override;
    void OnDestroy() override;
};

} // namespace kovar
