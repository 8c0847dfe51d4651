#pragma once

#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/def_dict.h"

namespace kovar {

class HUDData;
class LineRenderer;
struct WeaponDef;

/// Turns the command's grenade altitude, -1..1, into a launch angle and speed, draws the local player's aiming curve
/// while the grenade button is held, and on the owner throws the grenade held: a networked grenade whose fuse is
/// 2.2 s of network frames. Angles are degrees above the horizontal.
class PlayerGrenadeKit final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    static constexpr float FuseSeconds = 2.2f;
    static constexpr std::string_view ExplosiveGrenadeId = "weapon_he_grenade";

    // Template data.
    Handle<kovar::LineRenderer> lineRenderer;
    int renderPoints = 24;
    float renderDistanceMax = 8;
    float renderDistanceMin = 2;
    /// Where the grenade is made, with its rotation.
    Handle<SceneObject> lauchPoint;
    /// Its forward axis is the launch direction; the kit pitches it.
    Handle<SceneObject> lauchVector;
    bool affectVelocity = true;
    float velocityMax = 16;
    float velocityMin = 4;
    float lowAngle = 0;
    float medianAngle = 10;
    float highAngle = 35;

    float velocity = 10;
    float angle = 10;

    void SetAltitude(float value);
    /// On the owner: throws the grenade of GrenadeId. The command cycle clears GrenadeId afterwards.
    void TossGrenade();
    /// The curve's points in the line's own space, z forward and y up.
    std::vector<Vec3> CurvePoints() const;
    /// How often the curve has been drawn.
    int Redraws() const { return _redraws; }

private:
    void Wake() override;
    /// After the player has moved and turned in this frame, so that the curve leaves from his hand.
    void LateUpdate() override;
    void Redraw();

    /// The local HUD: the curve shows only while its grenade button is held, and only over the local player.
    Dependency<HUDData> hudData{this};
    Dependency<DefList<WeaponDef>> weaponDefs{this};
    int _redraws = 0;
    /// The curve as last drawn, in the line's own space.
    std::vector<Vec3> _curve;
};

} // namespace kovar
