#pragma once

#include "engine/scene/component.h"

#include <string>

namespace kovar {

class MeshRenderer;
class ParticleSystem;

/// The points and the shot effects of a weapon model: on the root of every weapon model. The effect templates are
/// paths of pooled effects (see ShotEffects), which give themselves back when they have played.
class WeaponView : public Component {
public:
    /// The middle of the model, for previews.
    Handle<SceneObject> _pointCenter;
    /// Where tracers and the laser start.
    Handle<SceneObject> _pointMuzzle;
    /// Where the left hand holds, the target of its inverse kinematics.
    Handle<SceneObject> _pointHandL;
    /// The grip of the right hand, on which the model is aligned.
    Handle<SceneObject> _pointHandR;
    /// Where the spent cases leave the gun.
    Handle<SceneObject> _shellEjector;
    /// A shot's impact on the world; and on a player.
    std::string _impactTemplate;
    std::string _impactEnemyTemplate;
    /// A tracer: a template with a line renderer, whose two points are set to the muzzle and the hit.
    std::string _trailTemplate;
    /// The object of the muzzle flash; its particle systems play together at each shot.
    Handle<SceneObject> _muzzleFlash;
    Handle<MeshRenderer> _meshRenenderer;
    /// None on a model that shows no flash.
    Handle<ParticleSystem> MuzzleParticleSystem;

    SceneObject* pointCenter() const { return _pointCenter.Get(); }
    SceneObject* pointMuzzle() const { return _pointMuzzle.Get(); }
    SceneObject* pointHandL() const { return _pointHandL.Get(); }
    SceneObject* pointHandR() const { return _pointHandR.Get(); }
    SceneObject* shellEjector() const { return _shellEjector.Get(); }
    const std::string& impactTemplate() const { return _impactTemplate; }
    const std::string& impactEnemyTemplate() const { return _impactEnemyTemplate; }
    const std::string& trailTemplate() const { return _trailTemplate; }
    SceneObject* muzzleFlash() const { return _muzzleFlash.Get(); }
    MeshRenderer* GetMeshRenderer() const { return _meshRenenderer.Get(); }
};

/// The view of a gun's model.
class GunWeaponView final : public WeaponView {};

} // namespace kovar
