/*
 * Scales a particle's alpha and size each frame by its angle to the top camera.
 */
#include "ui/framework/particles_cache_proxy_angle_dependent.h"

#include "engine/render/camera.h"
#include "ui/framework/camera_stack.h"

namespace kovar {

void ParticlesCacheProxyAngleDependent::Update() {
    if (const Handle<Camera> camera = _cameraStack ? _cameraStack->TopCamera() : nullptr) {
        // Face to face the dot product is 1, at 60 degrees 0.5; facing away it is negative and
        // clamps to 0.
        const float factor = AngleToSize.Evaluate(Clamp01(glm::dot(-Object().Forward(), camera->Object().Forward())));
        Show(StartColor.ToColor().WithAlpha(factor), factor * StartSize);
    }
}

} // namespace kovar
