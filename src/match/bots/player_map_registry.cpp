/*
 * Feeds the minimap's shared MapData: objectives, areas, players and last-position markers
 * register themselves there and leave it when they are detached or destroyed. A player's Update
 * refreshes his views and tests whether an enemy sees him, going through the players in the same
 * MapData. A change in that result runs OnVisibilityChanged, which removes the old marker and may
 * create a new one, and the marker then ends itself by time or by a change of the round's mode.
 */
#include "match/bots/player_map_registry.h"

#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/net/net_templates.h"

#include <cmath>

namespace kovar {
namespace {

Vec2 Flat(Vec3 point) {
    return {point.x, point.z};
}

/// Signed, in degrees, from `from` to `to`; positive clockwise seen from above.
float SignedAngle(Vec2 from, Vec2 to) {
    // Both arguments grow with the lengths of the vectors, so these need not be normalized. From
    // (0, 1) to (1, 0) gives atan2(1, 0), 90 degrees; a zero vector gives 0.
    return std::atan2(from.y * to.x - from.x * to.y, glm::dot(from, to)) * RadToDeg;
}

// Searches the network's entities at each call and returns null when no bomb defuse mode is among
// them, so callers must test the result.
Handle<GameModeBombDefuseController> RoundController() {
    for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
        if (entity->GetTemplateId() == NetTemplates::GameModeBombDefuse) {
            return entity->GetComponent<GameModeBombDefuseController>();
        }
    }
    return nullptr;
}

} // namespace

// Objectives and areas.

Vec2 ObjectiveMapRegistry::Position() const {
    return Flat(Object().Position());
}

void ObjectiveMapRegistry::Wake() {
    BuildUp();
    if (_mapData) {
        _mapData->RegisterObject(this);
    }
}

void ObjectiveMapRegistry::OnDestroy() {
    if (_mapData) {
        _mapData->UnregisterObject(this);
    }
}

Vec2 AreaMapRegistry::AreaCenter() const {
    return AreaCollider ? Flat(AreaCollider->Center()) : Vec2();
}

Vec2 AreaMapRegistry::Position() const {
    return Flat(Object().Position()) + AreaCenter();
}

float AreaMapRegistry::Rotation() const {
    return EulerAngles(Object().LocalRotation()).y;
}

Vec2 AreaMapRegistry::Size() const {
    // Relies on the collider being a unit box, as AddMapObjectives makes it; only then is the
    // scale the size in metres.
    return AreaCollider ? Flat(Object().LocalScale()) : Vec2();
}

void AreaMapRegistry::Wake() {
    BuildUp();
    if (_mapData) {
        _mapData->RegisterObject(this);
    }
}

void AreaMapRegistry::OnDestroy() {
    if (_mapData) {
        _mapData->UnregisterObject(this);
    }
}

// Last known positions.

Vec2 LastPositionMapRegistry::Position() const {
    return Flat(Object().Position());
}

// Registration happens here and not in a Wake, because the marker has no player until its creator
// passes one in. Call it once, after the marker has been placed.
void LastPositionMapRegistry::Init(PlayerMapRegistry& of) {
    BuildUp();
    player = of;
    Object().SetName("[LAST POSITION OF " + of.Object().Root().Name() + "]");
    if (_mapData) {
        _mapData->RegisterObject(this);
        _registered = true;
    }
    _gameController = RoundController();
    if (_gameController) {
        _gameController->OnModeChanged.Subscribe(this, [this](RoundMode mode) { OnGamePhaseChanged(mode); });
    }
    // The delay is read now, so a change to fadingTime after Init has no effect on this marker.
    Destroy(Handle<SceneObject>(Object()), fadingTime);
}

void LastPositionMapRegistry::OnGamePhaseChanged(RoundMode /*mode*/) {
    Destroy(Handle<SceneObject>(Object()));
}

void LastPositionMapRegistry::OnDestroy() {
    if (_gameController) {
        // The subscription's callback captures this marker, so it must be gone before the marker
        // is.
        _gameController->OnModeChanged.Unsubscribe(this);
    }
    // A marker destroyed before Init has never been registered and must not be unregistered.
    if (_registered && _mapData) {
        _mapData->UnregisterObject(this);
    }
}

// Players.

Vec3 PlayerMapRegistry::CheckVisibilityFrom() const {
    // Without an eye object the ray starts 1.6 m above the root; the matching fallback for the
    // target is 1.2 m.
    return checkVisibilityFrom ? checkVisibilityFrom->Position() : RealPosition() + Axis::Up * 1.6f;
}

Vec3 PlayerMapRegistry::CheckVisibilityTo() const {
    return checkVisibilityTo ? checkVisibilityTo->Position() : RealPosition() + Axis::Up * 1.2f;
}

PlayerTeam PlayerMapRegistry::Team() const {
    return static_cast<PlayerTeam>(State().Team.Get());
}

bool PlayerMapRegistry::HasBomb() const {
    return State().HasBomb.Get();
}

bool PlayerMapRegistry::IsHidden() const {
    return State().Hidden.Get() && State().Dead.Get();
}

bool PlayerMapRegistry::IsDead() const {
    return State().Dead.Get();
}

Vec3 PlayerMapRegistry::RealPosition() const {
    return Object().Root().Position();
}

Vec2 PlayerMapRegistry::Position() const {
    return Flat(RealPosition());
}

Vec2 PlayerMapRegistry::Forward() const {
    const Vec2 forward = Flat(Object().Root().Forward());
    // Looking straight up or down leaves no horizontal part to normalize, so the facing falls back
    // to +z.
    return glm::length(forward) > 0 ? Normalized(forward) : Vec2(0, 1);
}

float PlayerMapRegistry::FacingAngle() const {
    // Clockwise from +z as seen from above: a turn to the right, like the yaw.
    return SignedAngle({0, 1}, Forward());
}

// Goes from the cheap tests to the costly one: team and state, then the view angle, then a ray. A
// hidden player, or one without map data, counts as unseen. Calling this has side effects, since a
// changed result replaces or removes the marker.
bool PlayerMapRegistry::IsVisibleToEnemy() {
    bool visible = false;
    if (!IsHidden() && _mapData) {
        const PlayerTeam team = Team();
        for (PlayerMapRegistry* enemy : _mapData->Players()) {
            if (enemy->Team() == team || enemy->IsDead() || enemy->IsHidden()) {
                continue;
            }
            const Vec2 way = Position() - enemy->Position();
            // Two players at the same spot on the plan give a zero direction, whose angle is 0, so
            // the enemy counts as facing this player and the ray decides.
            const Vec2 direction = glm::length(way) > 0 ? Normalized(way) : Vec2();
            // The sign does not matter, only the deviation: for an enemy at the origin facing +z,
            // a player at (3, 4) is 37 degrees off and goes on to the ray, while one at (4, 3) is
            // 53 degrees off and is skipped.
            if (std::abs(SignedAngle(direction, enemy->Forward())) > ViewHalfAngle) {
                continue;
            }
            // A line of sight, ended by the first obstacle found, near or far.
            const Vec3 eye = enemy->CheckVisibilityFrom();
            const Vec3 target = CheckVisibilityTo();
            if (!Physics::RaycastAny({eye, target - eye}, glm::distance(eye, target), visionMask)) {
                visible = true;
                // One enemy who sees him is enough, which saves the remaining rays.
                break;
            }
        }
    }
    // Only a change reaches the handler; calling it on each update would destroy and recreate the
    // marker, and its time would start again.
    if (visible != _lastVisibility) {
        OnVisibilityChanged(visible);
    }
    _lastVisibility = visible;
    return visible;
}

void PlayerMapRegistry::OnVisibilityChanged(bool visible) {
    // The old marker goes in both directions of the change: when seen again it is out of date, and
    // when lost again a new one replaces it.
    if (_lastPosition) {
        Destroy(Handle<SceneObject>(_lastPosition->Object()));
        _lastPosition = nullptr;
    }
    if (visible || IsDead() || IsHidden()) {
        return;
    }
    SceneObject& marker =
        lastPositionTemplate ? Instantiate(lastPositionTemplate) : SceneObject::Create("LastPosition");
    marker.SetPose(RealPosition(), Quat());
    Handle<LastPositionMapRegistry> last = marker.GetComponent<LastPositionMapRegistry>();
    // A template may lack the registry; one is added then, so Init can run in either case.
    if (!last) {
        last = marker.Add<LastPositionMapRegistry>();
    }
    _lastPosition = last;
    last->Init(*this);
}

void PlayerMapRegistry::Attached() {
    BuildUp();
    State().Dead.Changed.Subscribe(this, [this] { onDeadChanged.Raise(State().Dead.Get()); });
    State().Team.Changed.Subscribe(this, [this] { onTeamChanged.Raise(Team()); });
    // The flag pairs this with Detached, so the player is registered at most once for each
    // attachment.
    if (_mapData && !_registered) {
        _mapData->RegisterObject(this);
        _registered = true;
    }
}

void PlayerMapRegistry::Detached() {
    if (_mapData && _registered) {
        _mapData->UnregisterObject(this);
        _registered = false;
    }
}

void PlayerMapRegistry::Update() {
    // The line of sight costs a ray for each enemy, and only a minimap shows it.
    if (!_registered || NetHeadlessUtils::IsDedicatedServer()) {
        return;
    }
    PositionView = Position();
    FacingAngleView = FacingAngle();
    IsVisibleToEnemyView = IsVisibleToEnemy();
}

} // namespace kovar
