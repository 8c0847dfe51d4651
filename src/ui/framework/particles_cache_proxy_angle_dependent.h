#pragma once

#include "engine/core/curve.h"
#include "foundation/injection/dependency.h"
#include "foundation/particles/particles_cache_proxy.h"

namespace kovar {

class CameraStack;

/// A proxy that fades and shrinks as it turns away from the top camera, as a lamp's glare does.
class ParticlesCacheProxyAngleDependent : public ParticlesCacheProxy, public Injectable {
public:
    /// From how squarely it faces the camera, 0..1, to its alpha and the factor of its size.
    Curve AngleToSize;

protected:
    void Start() override { BuildUp(); }
    void Update() override;

private:
    Dependency<CameraStack> _cameraStack{this};
};

} // namespace kovar
