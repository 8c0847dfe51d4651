/*
 * Each bot gets a marker object as its aim target, and every frame the horizontal angle to it
 * becomes turn input for the bot's player. The yaw comes from the input controller, and the same
 * target handle is published in the bot's state. Nothing is written until a target exists and the
 * state is thinking.
 */
#include "match/bots/bot_aim.h"

#include "engine/net/network.h"
#include "engine/scene/time.h"
#include "match/bots/bot_state.h"
#include "match/bots/debug_gizmo.h"
#include "match/gameplay/player/i_input.h"
#include "match/gameplay/player/player_input_controller.h"

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

/// A frame's duration for the derivative; never 0.
constexpr float MinStep = 1e-4f;

} // namespace

void BotAim::Start() {
    SceneObject& root = Object().Root();
    SceneObject& target = SceneObject::Create("AimTarget");
    target.SetPosition(root.Position() + root.Forward());
    auto& marker = target.Add<DebugGizmo>();
    marker.Color = Colors::Yellow;
    marker.Radius = 0.2f;
    _aimTarget = target;
}

void BotAim::Update() {
    if (!_state || !_aimTarget || !_state->isThinking) {
        return;
    }
    const bool fighting = _state->isVisibleEnemy();
    _angularPid.Kp = fighting ? 0.1f : 0.2f;
    _angularPid.Kd = fighting ? 0.002f : 0.0025f;

    SceneObject& root = Object().Root();
    const Vec3 way = _aimTarget->Position() - root.Position();
    const Vec2 flat(way.x, way.z);
    // A target straight above or below has no horizontal direction; the zero vector then leaves
    // the error at 0.
    _aimDirection = glm::length(flat) > 0 ? Normalized(flat) : Vec2();
    const PlayerInputController* controller = _state->Controller();
    const float yaw = (controller ? controller->Yaw() : 0.0f) * DegToRad;
    const Vec2 forward(std::sin(yaw), std::cos(yaw));
    float error = 0;
    if (glm::length(_aimDirection) > 0) {
        // Rounding can push the dot product just past 1, where acos would return NaN.
        const float cosine = std::clamp(glm::dot(_aimDirection, forward), -1.0f, 1.0f);
        // The sign gives the turn direction: at yaw 0, forward is (0, 1), so a target at +x gives
        // cross 1 and error +90.
        const float cross = _aimDirection.x * forward.y - _aimDirection.y * forward.x;
        error = std::acos(cosine) * RadToDeg * (cross < 0 ? -1.0f : 1.0f);
    }
    const float output = _angularPid.Update(error, std::max(Time::Delta(), MinStep));
    const float limit = _maxAngleInput * net::Network::Current().FrameDeltaTime();
    _angleInput = std::clamp(output, -limit, limit);
    _state->Input().Aim = {_angleInput, 0};
    _state->aimTarget = _aimTarget;
}

void BotAim::OnDestroy() {
    if (_aimTarget) {
        Destroy(*_aimTarget);
    }
}

} // namespace kovar
