#pragma once

#include "engine/scene/component.h"

namespace kovar {

/// The points of a weapon model that others aim at: on the root of every weapon model.
class WeaponView final : public Component {
public:
    /// The middle of the model, for previews.
    Handle<SceneObject> _pointCenter;
    /// Where tracers and the laser start.
    Handle<SceneObject> _pointMuzzle;
    /// Where the left hand holds, the target of its inverse kinematics.
    Handle<SceneObject> _pointHandL;
    /// The grip of the right hand, on which the model is aligned.
    Handle<SceneObject> _pointHandR;
};

} // namespace kovar
