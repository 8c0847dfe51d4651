/*
 * Finds the enemy nearest to the player's facing and works out the pitch and direction that would
 * hit him. Step runs each frame on a controlled entity: GetClosestPlayer picks the target and
 * stores the angle offsets, then TryToAim tests body and head by raycast, using the stored yaw
 * offset. Results stay in the component's fields, while crosshair position and mode go out as
 * signals for the local player only. When no shot is found, StaticGeometryRaycast places the
 * crosshair on what lies ahead.
 */
#include "match/gameplay/view/player_auto_vertical_aim.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/i_input.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/signals.h"
#include "match/gameplay/view/player_visibility_tester.h"
#include "match/gameplay/weapons/player_flashbang_controller.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "sharedlogic/definitions/weapon_def.h"

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

/// Layers 0 to 23: the scenery and the players, not the effects above.
constexpr LayerMask AimLayers = LayerMask::FromBits(0x00FFFFFFu);

const WeaponDef* ActiveDef(const Handle<PlayerWeaponKit>& kit) {
    PlayerWeaponSlot* slot = kit ? kit->activeWeapon() : nullptr;
    return slot ? slot->WeaponDef() : nullptr;
}

/// Signed, about the vertical axis, positive when `to` lies to the right of `from`.
float SignedYaw(Vec3 from, Vec3 to) {
    // With `from` along +z and `to` along +x, cross is 1 and dot is 0, which gives +90. The
    // lengths of the vectors do not matter, only their ratio.
    const float cross = from.z * to.x - from.x * to.z;
    const float dot = from.x * to.x + from.z * to.z;
    return std::atan2(cross, dot) * RadToDeg;
}

/// Whether `to` lies 45 degrees or more off `from` about the vertical axis, found without the angle.
bool FarOff(Vec3 from, Vec3 to) {
    // An angle is under 45 degrees exactly when dot is positive and larger than the size of cross:
    // from (0, 0, 1) to (1, 0, 2) cross is 1 and dot 2, so it is not far off.
    const float cross = from.z * to.x - from.x * to.z;
    const float dot = from.x * to.x + from.z * to.z;
    // Both zero: no direction at all, whose angle is zero.
    return !(std::abs(cross) < dot) && (cross != 0 || dot != 0);
}

/// Below 45 degrees with a margin for the rounding of the angle: FarOff leaves out no one who could be inside.
constexpr float NarrowCone = 44;

} // namespace

float PlayerAutoVerticalAim::AutoAimAngle() const {
    const WeaponDef* def = ActiveDef(_playerWeaponKit);
    return def ? def->AutoAimAngle : 0;
}

float PlayerAutoVerticalAim::AimingAssistAngle() const {
    const WeaponDef* def = ActiveDef(_playerWeaponKit);
    return def ? def->AimingAssistAngle : 0;
}

float PlayerAutoVerticalAim::PreferHeadDistance() const {
    const WeaponDef* def = ActiveDef(_playerWeaponKit);
    return def ? def->PreferHeadDistance : 0;
}

float PlayerAutoVerticalAim::MaxVerticalAutoAimAngle() const {
    const WeaponDef* def = ActiveDef(_playerWeaponKit);
    return def ? def->AutoAimAngleVertical : 0;
}

Vec3 PlayerAutoVerticalAim::FireSourcePoint() const {
    const Vec3 origin = Object().Root().Position();
    PlayerWeaponSlot* slot = _playerWeaponKit ? _playerWeaponKit->activeWeapon() : nullptr;
    Vec3 point = slot && slot->FireSourcePoint ? slot->FireSourcePoint->Position() : origin + Axis::Up * 1.4f;
    if (State().Crouch.Get()) {
        // Crouching replaces only the height, measured from the root; x and z stay those of the
        // weapon's point or of the origin.
        point.y = origin.y + CrouchFireHeight;
    }
    return point;
}

const PlayerInputController* PlayerAutoVerticalAim::Controller() const {
    // Found on first use and kept; while there is none, each call looks again.
    if (!_controller) {
        _controller = GetComponent<PlayerInputController>();
    }
    return _controller.Get();
}

float PlayerAutoVerticalAim::Yaw() const {
    const PlayerInputController* controller = Controller();
    return controller ? controller->Yaw() : 0.0f;
}

bool PlayerAutoVerticalAim::IsLocalPlayer() const {
    const Handle<net::Entity> entity = FindEntity();
    return entity && EntityUtils::IsLocalPlayer(*entity);
}

bool PlayerAutoVerticalAim::IsBlinded() const {
    return _flashbangController && _flashbangController->IsBlinded();
}

void PlayerAutoVerticalAim::Attached() {
    State().Dead.Changed.Subscribe(this, [this] {
        // Who is local is asked when the state changes, not at attaching, so control gained later
        // still counts.
        if (IsLocalPlayer() && _signalBus) {
            _signalBus->FireSignal(LocalPlayerDeathSignal{});
        }
    });
}

void PlayerAutoVerticalAim::Update() {
    const Handle<net::Entity> entity = FindEntity();
    const bool controlled = entity && entity->IsAttached() && entity->HasControl();
    if (_debugFpsCamera) {
        _debugFpsCamera->SetActive(controlled);
    }
    if (controlled) {
        Step();
    }
}

void PlayerAutoVerticalAim::Step() {
    if (IsLocalPlayer() && _signalBus) {
        _signalBus->FireSignal(CrosshairVisibleUpdateSignal{.Visible = !IsBlinded()});
    }
    // Cleared first, because several paths below return without ever reaching TryToAim.
    PitchAngle = 0;
    HaveTarget = false;
    // This call also rewrites YawAngleOffset, which the test below and TryToAim both read, so it
    // has to come first.
    const PlayerRegistry* target = GetClosestPlayer();
    if (!target) {
        StaticGeometryRaycast();
        return;
    }
    // The assist cone chooses the target, but aiming needs the auto-aim angle as well: with 10 and
    // 4 degrees, an enemy 6 degrees off gives the aim helpers an offset and is not aimed at here.
    if (std::abs(YawAngleOffset) > AutoAimAngle()) {
        StaticGeometryRaycast();
        FireTargetMode(static_cast<int>(CrosshairTargetMode::NoTarget));
        return;
    }
    const float body = target->State().Crouch.Get() ? CrouchBodyOffset : BodyVerticalOffsetFromCenter;
    // A factor, despite its name: a body height of 1.0 and a factor of 1.5 put the head at 1.5,
    // and crouching lowers both together.
    const float head = body * HeadVerticalOffsetFromCenter;
    const Vec3 origin = Object().Root().Position();
    const float distance = glm::length(target->Object().Position() - origin);
    const PlayerInputController* controller = Controller();
    const bool sniping = IsLocalPlayer() && controller && controller->Input && controller->Input->IsSniping;
    // Within the preferred distance the head is tried first and the body second; farther away, or
    // when the local player is sniping, the order is reversed.
    const bool headFirst = distance < PreferHeadDistance() && !sniping;
    bool firstObstacle = false;
    TryToAim(*target, headFirst ? head : body, firstObstacle);
    if (HaveTarget) {
        FireTargetMode(static_cast<int>(CrosshairTargetMode::Captured));
        return;
    }
    bool secondObstacle = false;
    TryToAim(*target, headFirst ? body : head, secondObstacle);
    if (HaveTarget) {
        FireTargetMode(static_cast<int>(CrosshairTargetMode::Captured));
        return;
    }
    StaticGeometryRaycast();
    // Both heights have to be blocked to count as an obstacle. If either ray met nothing within
    // its reach, the target is merely close.
    if (firstObstacle && secondObstacle) {
        FireTargetMode(static_cast<int>(CrosshairTargetMode::Obstacle));
        // Placed after the static raycast, so that this position follows the one it signalled.
        const Vec3 facing = AngleAxis(Yaw(), Axis::Up) * Axis::Forward;
        SetCrosshairTo(target->Object().Position() + Axis::Up * 1.7f, origin + facing * distance);
    } else {
        FireTargetMode(static_cast<int>(CrosshairTargetMode::CloseToTarget));
    }
}

// Closest means the smallest yaw angle, not the shortest distance. Also sets both angle offsets,
// to zero when nobody qualifies.
PlayerRegistry* PlayerAutoVerticalAim::GetClosestPlayer() {
    const Vec3 facing = AngleAxis(Yaw(), Axis::Up) * Axis::Forward;
    const Vec3 f = Normalized(Vec3(facing.x, 0, facing.z));
    float limit = AimingAssistAngle();
    PlayerRegistry* best = nullptr;
    const Vec3 origin = Object().Root().Position();
    const Handle<net::Entity> own = FindEntity();
    // Only a human's candidates have to pass the visibility test; a bot considers hidden enemies
    // too.
    const bool human = own && !EntityUtils::IsBot(*own);
    for (PlayerRegistry* candidate : PlayerRegistry::Instances()) {
        if (candidate == _playerRegistry.Get() || &candidate->Object().Root() == &Object().Root() ||
            IsAlly(candidate->State().Team.Get())) {
            continue;
        }
        if (human) {
            const Handle<PlayerAccessPoint> access = candidate->GetComponent<PlayerAccessPoint>();
            const Handle<PlayerVisibilityTester> tester = access ? access->PlayerVisibilityTester : nullptr;
            if (!tester || !tester->Visible) {
                continue;
            }
        }
        // An enemy straight above or below, or at the same spot, ends up with no horizontal
        // direction; his angle is then zero and he counts as dead ahead.
        Vec3 v = candidate->Object().Position() - origin;
        v = glm::length(v) > 0 ? Normalized(v) : Vec3();
        v.y = 0;
        // Most enemies are far off a narrow cone, and the angle is the dearest part of the loop.
        if (std::abs(limit) < NarrowCone && FarOff(f, v)) {
            continue;
        }
        const float angle = SignedYaw(f, v);
        // The limit takes over the signed angle of the best so far, hence the absolute values on
        // both sides. With a cone of 10, candidates at -6, 4 and -5 leave the one at 4. On a tie
        // the earlier stays, and a cone of zero admits nobody.
        if (std::abs(angle) < std::abs(limit)) {
            best = candidate;
            YawAngleOffset = angle;
            // The pitch to the target is the one the last TryToAim stored, as this frame's is
            // worked out only after the choice.
            PitchAngleOffset = State().Pitch.Get() - _pitchAngleToAimTarget;
            limit = angle;
        }
    }
    if (!best) {
        YawAngleOffset = 0;
        PitchAngleOffset = 0;
    }
    return best;
}

void PlayerAutoVerticalAim::TryToAim(const PlayerRegistry& closestPlayer, float verticalOffsetFromCenter,
                                     bool& hitObstacle) {
    // Being blinded reports an obstacle for both heights, so Step ends in the obstacle mode
    // without a target.
    if (IsBlinded()) {
        hitObstacle = true;
        return;
    }
    const Vec3 source = FireSourcePoint();
    const Vec3 point = closestPlayer.Object().Position() + Axis::Up * verticalOffsetFromCenter;
    const float reach = glm::length(point - source);
    const Quat facing = AngleAxis(Yaw(), Axis::Up);
    // Turning about the vertical leaves y unchanged, so local.y is the sine of the elevation. A
    // point 3 higher at a reach of 6 gives 0.5 and a pitch of -30, since looking up is negative. A
    // reach of zero would divide by zero, so it falls back to straight ahead.
    const Vec3 local = reach > 0 ? glm::inverse(facing) * ((point - source) / reach) : Axis::Forward;
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float pitch = -std::asin(std::clamp(local.y, -1.0f, 1.0f)) * RadToDeg;
    _pitchAngleToAimTarget = pitch;
    const Handle<net::Entity> own = FindEntity();
    const bool bot = own && EntityUtils::IsBot(*own);
    // A bot takes the target's pitch outright. With a limit of 8 and an own pitch of 0, a human
    // takes -5 but keeps 0 when the target lies at -12, and the ray then follows his own view.
    PitchAngle = bot || std::abs(State().Pitch.Get() - pitch) < MaxVerticalAutoAimAngle() ? pitch : State().Pitch.Get();
    // Carries the reach as its length, so it is not a unit vector.
    AimDirection = facing * Euler(PitchAngle, YawAngleOffset, 0) * Axis::Forward * reach;
    SceneObject& self = Object().Root();
    // The ray may start inside the shooter's own colliders, which would otherwise be hit first.
    const auto notOwn = [&self](const Collider& collider) { return &collider.Object().Root() != &self; };
    if (const std::optional<RaycastHit> hit = Physics::RaycastFirst({source, AimDirection}, reach, AimLayers, notOwn)) {
        SceneObject& root = hit->Collider->Object().Root();
        const Vec3 facingForward = facing * Axis::Forward;
        SetCrosshairTo(hit->Point, self.Position() + facingForward * hit->Distance);
        const Handle<PlayerRegistry> player = root.GetComponent<PlayerRegistry>();
        if (player) {
            // Any enemy in the way counts, not only the chosen one; an ally or scenery becomes the
            // obstacle.
            HaveTarget = !IsAlly(player->State().Team.Get());
        }
        hitObstacle = !HaveTarget;
        return;
    }
    hitObstacle = false;
}

void PlayerAutoVerticalAim::StaticGeometryRaycast() {
    if (!IsLocalPlayer()) {
        // Only the local human's crosshair shows what it finds.
        return;
    }
    SceneObject& self = Object().Root();
    const Quat facing = AngleAxis(Yaw(), Axis::Up);
    const Vec3 direction = facing * Euler(State().Pitch.Get(), 0, 0) * Axis::Forward;
    // Cast from a fixed height above the root along the player's own pitch, without the auto-aim's
    // correction.
    const std::optional<RaycastHit> hit = Physics::Raycast({self.Position() + Axis::Up * 1.6f, direction});
    if (!hit || !hit->Collider) {
        return;
    }
    const Handle<PlayerRegistry> player = hit->Collider->Object().Root().GetComponent<PlayerRegistry>();
    const bool ally = player && IsAlly(player->State().Team.Get());
    // An enemy under this ray is signalled as no target; Step decides on the modes for enemies.
    FireTargetMode(static_cast<int>(ally ? CrosshairTargetMode::Ally : CrosshairTargetMode::NoTarget));
    // The second position lies level ahead at the hit's distance, leaving the pitch out.
    SetCrosshairTo(hit->Point, self.Position() + facing * Axis::Forward * hit->Distance);
}

void PlayerAutoVerticalAim::SetCrosshairTo(Vec3 worldPos, Vec3 rawPlayerAimPosition) const {
    // Step also runs for controlled entities that are not the local player, and this check keeps
    // them from moving his crosshair.
    if (IsLocalPlayer() && _signalBus) {
        _signalBus->FireSignal(
            CrosshairPositionUpdateSignal{.WorldPosition = worldPos, .RawPlayerAimPosition = rawPlayerAimPosition});
    }
}

void PlayerAutoVerticalAim::FireTargetMode(int mode) const {
    if (IsLocalPlayer() && _signalBus) {
        _signalBus->FireSignal(ChangeTargetModeSignal{.TargetMode = static_cast<CrosshairTargetMode>(mode)});
    }
}

} // namespace kovar
