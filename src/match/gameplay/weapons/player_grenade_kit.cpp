/*
 * Maps an aiming altitude to a launch angle and speed, keeps the matching flight path as a list of
 * local points, and throws the grenade with the same values. SetAltitude rebuilds the path only
 * when the angle changes, and LateUpdate merely moves the stored points into the world.
 * TossGrenade uses the speed and pitch left by the last SetAltitude, so the altitude has to be set
 * before the throw.
 */
#include "match/gameplay/weapons/player_grenade_kit.h"

#include "engine/net/network.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/net/match_states.h"
#include "match/net/net_templates.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "ui/match/hud_data.h"

namespace kovar {

void PlayerGrenadeKit::Wake() {
    BuildUp();
    SetAltitude(0);
    // With the default angles SetAltitude(0) arrives at the 10 degrees already stored and redraws
    // nothing, so the first curve is built here.
    _curve = CurvePoints();
}

void PlayerGrenadeKit::SetAltitude(float value) {
    value = Clamp(value, -1, 1);
    const float maxHighDelta = std::abs(highAngle - medianAngle);
    const float maxLowDelta = std::abs(lowAngle - medianAngle);
    const float velocityDelta = std::abs(velocityMax - velocityMin);
    // The two halves scale separately: with the defaults 0.5 gives 10 + 0.5 * 25 = 22.5 degrees,
    // and -1 gives 0.
    const float newAngle = medianAngle + value * (value > 0 ? maxHighDelta : maxLowDelta);
    if (lauchVector) {
        lauchVector->SetLocalRotation(Euler(-newAngle, 0, 0));
    }
    // The speed is linear around the middle of its range: 0.5 gives 4 + 6 + 3 = 13 by default.
    velocity = affectVelocity ? velocityMin + velocityDelta * 0.5f + value * velocityDelta * 0.5f : velocityMax;
    const bool changed = !Approximately(newAngle, angle);
    angle = newAngle;
    if (changed) {
        Redraw();
    }
}

std::vector<Vec3> PlayerGrenadeKit::CurvePoints() const {
    const float gravity = std::abs(Physics::Gravity.y);
    const float velocityDelta = std::abs(velocityMax - velocityMin);
    // A faster throw is drawn further: speed 10 gives 6 / 12 * 6 + 2 = 5. The speed limits must
    // differ, as their difference is the divisor.
    const float distance =
        (velocity - velocityMin) / velocityDelta * std::abs(renderDistanceMax - renderDistanceMin) + renderDistanceMin;
    const float theta = angle * 3.1415927f / 180;
    std::vector<Vec3> points(static_cast<std::size_t>(std::max(renderPoints, 1)));
    for (int i = 1; i < renderPoints; ++i) {
        const float z = distance / static_cast<float>(renderPoints) * static_cast<float>(i);
        const float cosine = std::cos(theta);
        // Height of a projectile at forward distance z, with the flight time eliminated; drag is
        // not modelled.
        const float y = z * std::tan(theta) - gravity / (2 * velocity * velocity * cosine * cosine) * z * z;
        points[static_cast<std::size_t>(i)] = {0, y, z};
    }
    return points;
}

void PlayerGrenadeKit::Redraw() {
    ++_redraws;
    _curve = CurvePoints();
}

void PlayerGrenadeKit::LateUpdate() {
    if (!lineRenderer) {
        return;
    }
    const Handle<net::Entity> entity = FindEntity();
    const bool shown = entity && EntityUtils::IsLocalPlayer(*entity) && hudData && hudData->GrenadeTargeting;
    // Set before the early return, so that the line also goes off when aiming ends.
    lineRenderer->Object().SetActive(shown);
    if (!shown) {
        return;
    }
    // The line draws through points of the world, and the hand it leaves from moves.
    const Mat4 toWorld = lineRenderer->Object().LocalToWorld();
    lineRenderer->Points.resize(_curve.size());
    for (std::size_t i = 0; i < _curve.size(); ++i) {
        lineRenderer->Points[i] = Vec3(toWorld * Vec4(_curve[i], 1));
    }
}

void PlayerGrenadeKit::TossGrenade() {
    net::Entity& entity = GetEntity();
    if (!entity.IsOwner() || !weaponDefs) {
        return;
    }
    const ITutorialPlayerState& state = State();
    const WeaponDef* weapon = nullptr;
    for (const WeaponDef& candidate : *weaponDefs) {
        if (candidate.IdNumber == state.GrenadeId) {
            weapon = &candidate;
            break;
        }
    }
    // A GrenadeId that matches no definition throws nothing.
    if (!weapon) {
        return;
    }
    net::Network& network = net::Network::Current();
    const net::TemplateId kind = weapon->Id == ExplosiveGrenadeId ? NetTemplates::Grenade : NetTemplates::FlashGrenade;
    const SceneObject& from = lauchPoint ? *lauchPoint : Object();
    net::Entity& grenade = network.Instantiate(kind, from.Position(), from.Rotation());
    auto& grenadeState = grenade.State<IGrenadeState>();
    grenadeState.GrenadeId = state.GrenadeId.Get();
    // The fuse is an absolute server frame: at 60 frames per second and frame 1000 it is 1000 +
    // 132 = 1132.
    grenadeState.DetonateFrame = RoundToInt(static_cast<float>(network.FramesPerSecond()) * FuseSeconds +
                                            static_cast<float>(network.ServerFrame()));
    grenadeState.ThrownBy = Handle<net::Entity>(&entity);
    grenade.TakeControl();
    if (const Handle<RigidBody> body = grenade.GetComponent<RigidBody>()) {
        const Vec3 forward = lauchVector ? lauchVector->Forward() : Object().Forward();
        body->SetVelocity(forward * velocity);
    }
}

} // namespace kovar
