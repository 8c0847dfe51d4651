#pragma once

#include "engine/scene/component.h"

namespace kovar {

class DepthOfField;

/// Gives the depth of field of a camera two values that an animation moves.
class DofAnimation final : public Component {
public:
    /// The effect's object; left empty, this one.
    Handle<SceneObject> volume;
    /// Animated.
    float _focusDist = 2;
    float _aperture = 12;
    Handle<DepthOfField> dofSetting;

protected:
    void LateUpdate() override;
};

} // namespace kovar
