#pragma once

#include "engine/scene/component.h"

namespace kovar {

class Camera;

/// Widens a camera's view in a window narrower than `ReferenceAspect`, so that what it frames side to side stays in
/// the picture: the vertical field of view is `FieldOfView` at that aspect or wider, and grows as the window narrows.
class CameraFitWidth final : public Component {
public:
    Handle<Camera> Target;
    /// Vertical, in degrees, at the reference aspect.
    float FieldOfView = 40;
    float ReferenceAspect = 16.0f / 9.0f;

    /// The vertical field of view, in degrees, that shows as much side to side at `aspect` as the reference does.
    static float VerticalFor(float fieldOfView, float referenceAspect, float aspect);

private:
    void LateUpdate() override;
};

} // namespace kovar
