#pragma once

#include "engine/core/color32.h"
#include "engine/scene/component.h"

namespace kovar {

class ParticlesCache;
struct ParticlesCacheReference;

/// Shows one particle of a ParticlesCache at its object while it is enabled. Without a cache it shows nothing.
class ParticlesCacheProxy : public Component {
public:
    bool AutoRespawn = false;
    /// Left empty, the container's.
    Handle<ParticlesCache> Cache;
    std::string ParticleSystemName;
    bool ApplyRotation = false;
    Color32 StartColor;
    float StartSize = 1;
    bool ApplyStartSize = true;

protected:
    void Wake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    /// Gives the particle the object's pose and this look.
    void Show(Color32 color, float size);

private:
    std::shared_ptr<ParticlesCacheReference> _particlesCacheReference;
};

} // namespace kovar
