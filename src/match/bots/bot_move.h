#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class BotState;
class KovarConfig;
class NavMeshAgent;

/// Turns a bot's navigation destination into stick values. A leading agent of its own walks the path a little ahead
/// of the bot: it runs while the bot is close behind, waits for a bot that has fallen 2 m behind, and is pulled back
/// onto a bot that is stuck. The bot steers straight at it.
class BotMove final : public Component, public Injectable {
public:
    Handle<BotState> _state;
    float _minDistToTarget = 1;
    /// Builds the leader: an object with a NavMeshAgent, whose stopping distance and acceleration are the template's.
    /// Without one the leader is a bare agent.
    Template _navMeshAgentTemplate;

    /// Puts the leader at `position` at once.
    void OnRespawn(Vec3 position);
    const Handle<NavMeshAgent>& Leader() const { return _targetNavmeshAgent; }

private:
    int ExecutionOrder() const override { return -30; }
    void Wake() override { BuildUp(); }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Dependency<KovarConfig> kovarConfig{this};
    Handle<NavMeshAgent> _targetNavmeshAgent;
    Vec2 _dirToTarget;
    float _distToTarget = 0;
};

} // namespace kovar
