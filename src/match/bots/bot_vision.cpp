/*
 * Picks the nearest living player of another team whose head is inside the bot's view and not
 * hidden by scenery. NearestVisibleEnemy gathers candidates into a fixed array, sorts them by
 * distance, then tests view and ray in that order until one passes. Update runs this for a living
 * bot and passes a changed result to the state as visibleEnemy.
 */
#include "match/bots/bot_vision.h"

#include "engine/core/stable_sort.h"
#include "match/bots/bot_state.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/net/player_state.h"

#include <cmath>

namespace kovar {

// Squares order like the distances themselves, 9 before 16 as 3 before 4, and spare the root.
// Measured between the objects' positions, not from the eyes.
float BotVision::PlayerDistanceComparer::SquaredDistance(const PlayerRegistry& player) const {
    const Vec3 way = player.Object().Position() - (from ? from->Position() : Vec3());
    return glm::dot(way, way);
}

bool BotVision::PlayerDistanceComparer::operator()(const PlayerRegistry* x, const PlayerRegistry* y) const {
    return SquaredDistance(*x) < SquaredDistance(*y);
}

void BotVision::Start() {
    _distanceComparer = {&Object()};
}

Vec3 BotVision::EyePosition() const {
    return Object().Root().Position() + Axis::Up * EyeHeight;
}

const PlayerInputController* BotVision::Controller() const {
    if (!_controller) {
        _controller = Object().Root().GetComponent<PlayerInputController>();
    }
    return _controller.Get();
}

BotVision::Sight BotVision::CurrentSight() const {
    const PlayerInputController* controller = Controller();
    const float yaw = controller ? controller->Yaw() : 0.0f;
    const float pitch = controller ? controller->Pitch() : 0.0f;
    // Half the view's extent at depth 1. The defaults give tan(30°), about 0.577, for the height
    // and about 1.026 for the width.
    const float halfHeight = std::tan(FieldOfView * 0.5f * DegToRad);
    return {.Eye = EyePosition(),
            .ToLocal = glm::inverse(Euler(pitch, yaw, 0)),
            .HalfWidth = halfHeight * Aspect,
            .HalfHeight = halfHeight};
}

bool BotVision::Sight::Contains(Vec3 point) const {
    const Vec3 local = ToLocal * (point - Eye);
    // Rejects points behind or level with the eyes before the division below; the negated form
    // also rejects a NaN depth.
    if (!(local.z > 0)) {
        return false;
    }
    // Dividing by the depth projects the point to depth 1. With the default view, local (1, 0.5,
    // 2) becomes 0.5 and 0.25 and is inside; (0, 1.2, 2) becomes 0.6 in height and is outside.
    return std::abs(local.x / local.z) <= HalfWidth && std::abs(local.y / local.z) <= HalfHeight;
}

bool BotVision::IsInsideViewArea(Vec3 point) const {
    return CurrentSight().Contains(point);
}

bool BotVision::HasDirectRay(Vec3 source, Vec3 target) {
    const Vec3 way = target - source;
    const float distance = glm::length(way);
    // Source and target coincide, so nothing can stand between them, and the division below would
    // have no direction to give.
    if (!(distance > 0)) {
        return true;
    }
    return !Physics::RaycastAny({source, way / distance}, distance, _layerMask);
}

PlayerRegistry* BotVision::NearestVisibleEnemy(int team) {
    if (!_distanceComparer.from) {
        _distanceComparer = {&Object()}; // asked before the first start
    }
    _enemiesCount = 0;
    for (PlayerRegistry* entry : PlayerRegistry::Instances()) {
        // Bounds the index below: the array holds 64 candidates, and registry entries after that
        // are not looked at.
        if (_enemiesCount == MaxEnemies) {
            break;
        }
        const ITutorialPlayerState& state = entry->State();
        // One who joined during a round waits dead out of play. His Hidden flag outlives the respawn that brings
        // him in, so it is no test of being in play.
        if (state.Dead.Get() || state.Team.Get() == team) {
            continue;
        }
        _enemies[static_cast<std::size_t>(_enemiesCount++)] = {_distanceComparer.SquaredDistance(*entry), entry};
    }
    // Being stable, the sort leaves players at equal distance in registry order, so the choice
    // between them does not depend on the sort.
    StableSortInPlace(std::span(_enemies).first(static_cast<std::size_t>(_enemiesCount)),
                      [](const Candidate& x, const Candidate& y) { return x.SquaredDistance < y.SquaredDistance; });
    const Vec3 eye = EyePosition();
    const Sight sight = _enemiesCount > 0 ? CurrentSight() : Sight{};
    for (int index = 0; index < _enemiesCount; ++index) {
        PlayerRegistry* candidate = _enemies[static_cast<std::size_t>(index)].Player;
        const Vec3 head = candidate->Object().Position() + Axis::Up * _headOffsetFromBase;
        // The cheap view test comes first, so no ray is cast for a head outside the view. As the
        // candidates are sorted, the first to pass is the nearest, and farther ones cost nothing.
        if (sight.Contains(head) && HasDirectRay(eye, head)) {
            return candidate;
        }
    }
    return nullptr;
}

void BotVision::Update() {
    if (!_state || _state->IsDestroyed() || _state->Dead()) {
        return;
    }
    PlayerRegistry* seen = NearestVisibleEnemy(_state->State().Team.Get());
    // The state is written only when the player seen changes. Losing sight counts as a change: the
    // handle stays empty and clears visibleEnemy.
    if (seen != _currentEnemy) {
        _currentEnemy = seen;
        Handle<PlayerEntity> entity;
        if (seen) {
            if (const Handle<PlayerAccessPoint> access = seen->GetComponent<PlayerAccessPoint>()) {
                entity = access->PlayerEntity;
            }
        }
        _state->visibleEnemy = entity;
    }
}

} // namespace kovar
