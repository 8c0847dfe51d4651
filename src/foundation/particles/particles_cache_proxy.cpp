/*
 * Ties the time a component is enabled to one reference in a ParticlesCache. OnEnable asks for the
 * reference, Update copies the object's pose and look into it, and OnDisable marks it Killed for
 * the cache to drop. Wake has to find the cache before OnEnable can use it.
 */
#include "foundation/particles/particles_cache_proxy.h"

#include "foundation/injection/container.h"
#include "foundation/particles/particles_cache.h"

namespace kovar {

void ParticlesCacheProxy::Wake() {
    if (!Cache) {
        Cache = ContainerHolder::Container().Resolve<ParticlesCache>();
    }
}

void ParticlesCacheProxy::OnEnable() {
    if (!Cache) {
        return;
    }
    _particlesCacheReference = Cache->AddParticle(ParticleSystemName, Object().Position(),
                                                  EulerAngles(Object().Rotation()), ApplyRotation, StartColor);
    // Null when the cache has no system of that name; Show and OnDisable then do nothing.
    if (_particlesCacheReference) {
        _particlesCacheReference->AutoRespawn = AutoRespawn;
    }
}

void ParticlesCacheProxy::Update() {
    Show(StartColor, StartSize);
}

void ParticlesCacheProxy::OnDisable() {
    // The exchange clears the member, so the next OnEnable starts with a new reference.
    if (const auto reference = std::exchange(_particlesCacheReference, nullptr)) {
        reference->Killed = true;
    }
}

void ParticlesCacheProxy::Show(Color32 color, float size) {
    if (ParticlesCacheReference* reference = _particlesCacheReference.get()) {
        reference->Position = Object().Position();
        reference->Rotation = EulerAngles(Object().Rotation());
        reference->StartColor = color;
        reference->StartSize = size;
        reference->ApplyStartSize = ApplyStartSize;
    }
}

} // namespace kovar
