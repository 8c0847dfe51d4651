#pragma once

#include "engine/scene/component.h"

namespace kovar {

/// Turns its object towards a target at a limited rate.
class TransformWatcher final : public Component {
public:
    Handle<SceneObject> Target;
    /// Radians a second.
    float Speed = 1;

private:
    void Update() override;
};

} // namespace kovar
