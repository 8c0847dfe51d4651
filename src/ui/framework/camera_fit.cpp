/*
 * Recomputes the target camera's vertical field of view in each late update from its current
 * aspect, so that a resized window is followed.
 */
#include "ui/framework/camera_fit.h"

#include "engine/core/math.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace kovar {

float CameraFitWidth::VerticalFor(float fieldOfView, float referenceAspect, float aspect) {
    // Written as a negation so that a NaN aspect also returns here, before the division below.
    if (!(aspect > 0) || aspect >= referenceAspect) {
        return fieldOfView;
    }
    // At 40 degrees and 16:9, an aspect of 4:3 gives 2 * atan(0.647 / 1.333), about 51.8 degrees.
    const float halfWidth = std::tan(fieldOfView * 0.5f * DegToRad) * referenceAspect;
    return std::min(2 * std::atan(halfWidth / aspect) * RadToDeg, 150.0f);
}

void CameraFitWidth::LateUpdate() {
    if (Target) {
        Target->FieldOfView = VerticalFor(FieldOfView, ReferenceAspect, Target->Aspect());
    }
}

} // namespace kovar
