/*
 * Keeps a list of shared references for each child particle system and, in LateUpdate, writes them
 * over that system's live particles. AddParticle emits a particle at once and returns a reference,
 * which the caller edits from then on and ends by setting Killed. Wake fills the map that
 * AddParticle searches, so it has to run first.
 */
#include "foundation/particles/particles_cache.h"

#include "engine/core/console.h"

namespace kovar {
namespace {

// Size and rotation are written only on request; otherwise the particle keeps what its system gave
// it. Rotation turns from degrees to radians, so 90 becomes about 1.57.
void Show(const ParticlesCacheReference& reference, Particle& particle) {
    particle.Position = reference.Position;
    particle.StartColor = reference.StartColor;
    if (reference.ApplyStartSize) {
        particle.StartSize = reference.StartSize;
    }
    if (reference.ApplyRotation) {
        particle.Rotation = reference.Rotation * DegToRad;
    }
}

} // namespace

std::shared_ptr<ParticlesCacheReference> ParticlesCache::AddParticle(std::string_view particleSystemName, Vec3 position,
                                                                     Vec3 rotation, bool applyRotation, Color32 color) {
    const auto found = _cache.find(particleSystemName);
    if (found == _cache.end()) {
        Console::Error("Cache doesn't contain {}", particleSystemName);
        return nullptr;
    }
    PartcilesCacheMapEntry& entry = found->second;
    entry.System->Emit(position, color);
    return entry.References.emplace_back(std::make_shared<ParticlesCacheReference>(
        ParticlesCacheReference{.Position = position, .Rotation = rotation, .ApplyRotation = applyRotation}));
}

void ParticlesCache::Wake() {
    for (SceneObject* child : Object().Children()) {
        child->SetLocalPosition({});
        child->SetLocalRotation({});
        if (const Handle<ParticleSystem> system = child->GetComponent<ParticleSystem>()) {
            // The buffer gets its length once, here. A second child of the same name replaces the
            // entry of the first.
            _cache[child->Name()] = {system, std::vector<Particle>(system->MaxParticles)};
        }
    }
}

void ParticlesCache::LateUpdate() {
    for (auto& [name, entry] : _cache) {
        Rewrite(entry);
    }
}

void ParticlesCache::Rewrite(PartcilesCacheMapEntry& entry) {
    auto& [system, particles, references] = entry;
    for (size_t i = 0; i < references.size(); ++i) {
        if (references[i]->Killed) {
            FastRemove(references, i);
        }
    }
    system->Emit(static_cast<int>(references.size()) - system->ParticleCount());

    const auto live = std::span(particles).first(system->GetParticles(particles));
    // Pairing is by index alone, so a reference may drive another particle in the next frame. With
    // 3 references and 5 live particles, 0 to 2 are shown, while 3 and 4 get a negative lifetime
    // to end them.
    for (size_t i = 0; i < live.size(); ++i) {
        if (i < references.size()) {
            Show(*references[i], live[i]);
        } else {
            live[i].RemainingLifetime = -1;
        }
    }
    system->SetParticles(live);
}

} // namespace kovar
