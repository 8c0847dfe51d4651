/*
 * Converts the flat way from the bot to its leading agent into stick values relative to the bot's
 * facing. Start builds the leader and ties it to the state's respawn event; Update sets the
 * leader's pace from the gap and writes the sticks once the bot is thinking. Update also publishes
 * the leader through the state, whose stuck test needs it, and acts on the resulting flag.
 */
#include "match/bots/bot_move.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "foundation/config/kovar_config.h"
#include "match/bots/bot_state.h"
#include "match/bots/debug_gizmo.h"
#include "match/gameplay/player/i_input.h"
#include "match/gameplay/player/player_input_controller.h"

#include <cmath>

namespace kovar {

void BotMove::Start() {
    SceneObject& leader = _navMeshAgentTemplate ? Instantiate(_navMeshAgentTemplate) : SceneObject::Create("Leader");
    leader.SetName(Object().Root().Name() + " leader");
    Handle<NavMeshAgent> agent = leader.GetComponent<NavMeshAgent>();
    if (!agent) {
        agent = leader.Add<NavMeshAgent>();
    }
    agent->Speed = 0;
    _targetNavmeshAgent = agent;
    auto& marker = leader.Add<DebugGizmo>();
    marker.Color = Color::Hex(0xFF00FF);
    marker.Radius = 0.2f;
    if (_state) {
        // A respawn raised before the subscription below would be missed, so the stored position
        // is applied by hand first.
        const Vec3 spawn = _state->spawnPosition;
        if (std::isfinite(spawn.x) && std::isfinite(spawn.y) && std::isfinite(spawn.z)) {
            OnRespawn(spawn);
        }
        _state->onRespawn.Subscribe(this, [this](Vec3 position) { OnRespawn(position); });
    }
}

void BotMove::OnRespawn(Vec3 position) {
    if (_targetNavmeshAgent) {
        _targetNavmeshAgent->Warp(position);
    }
}

void BotMove::Update() {
    if (!_state || !_targetNavmeshAgent) {
        return;
    }
    NavMeshAgent& leader = *_targetNavmeshAgent;
    SceneObject& root = Object().Root();
    const Vec3 way = leader.Object().Position() - root.Position();
    const Vec2 flat(way.x, way.z);
    const PlayerInputController* controller = _state->Controller();
    const float yaw = (controller ? controller->Yaw() : 0.0f) * DegToRad;
    const Vec2 unit = glm::length(flat) > 0 ? Normalized(flat) : Vec2();
    // Turns the world direction into the bot's own frame. At yaw 90 a leader due +x has unit (1,
    // 0), which becomes (0, 1): Vertical alone.
    _dirToTarget = {unit.x * std::cos(yaw) - unit.y * std::sin(yaw), unit.x * std::sin(yaw) + unit.y * std::cos(yaw)};
    _distToTarget = glm::length(flat);
    // A gap of 0.5 gives 12, 1.5 gives 6, and 2 or more stops the leader. With the default
    // _minDistToTarget the bot stands below 1, where the leader runs clear of it.
    leader.Speed = _distToTarget < 1 ? 12.0f : _distToTarget < 2 ? 6.0f : 0.0f;
    _state->agent = _targetNavmeshAgent;
    if ((!kovarConfig || !kovarConfig->BotsDontMove) && _state->isThinking) {
        IInput& input = _state->Input();
        // Off the mesh (a map without one) the leader shows no way, and the bot stands.
        const bool walk = _distToTarget > _minDistToTarget && leader.IsOnNavMesh();
        input.Horizontal = walk ? _dirToTarget.x : 0;
        input.Vertical = walk ? _dirToTarget.y : 0;
    }
    if (_state->isStuck) {
        leader.Warp(root.Position());
    }
}

void BotMove::OnDestroy() {
    if (_state) {
        _state->onRespawn.Unsubscribe(this);
    }
    if (_targetNavmeshAgent) {
        Destroy(_targetNavmeshAgent->Object());
    }
}

} // namespace kovar
