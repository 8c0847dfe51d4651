#pragma once

#include "engine/render/particle_system.h"

#include <map>

namespace kovar {

/// One effect, shown by one particle of a shared system for as long as it is not Killed.
struct ParticlesCacheReference {
    Vec3 Position;
    /// Euler angles in degrees.
    Vec3 Rotation;
    bool Killed = false;
    bool ApplyRotation = false;
    bool AutoRespawn = false;
    Color32 StartColor = Colors::Clear;
    float StartSize = 0;
    bool ApplyStartSize = false;
};

struct PartcilesCacheMapEntry {
    Handle<ParticleSystem> System;
    /// Work space, as long as the system's MaxParticles.
    std::vector<Particle> Particles;
    std::vector<std::shared_ptr<ParticlesCacheReference>> References;
};

/// Draws many small effects with a few particle systems: one on each child, known by the child's name.
class ParticlesCache : public Component {
public:
    /// Null, and an error in the log, if no child has that name.
    std::shared_ptr<ParticlesCacheReference> AddParticle(std::string_view particleSystemName, Vec3 position,
                                                         Vec3 rotation, bool applyRotation, Color32 color);

    /// Moves the last element into the gap.
    template <class T>
    static void FastRemove(std::vector<T>& list, size_t index) {
        std::swap(list[index], list.back());
        list.pop_back();
    }

protected:
    /// It wakes before the proxies of its scene, and writes after the systems have moved their particles.
    int ExecutionOrder() const override { return -1; }
    void Wake() override;
    void LateUpdate() override;

private:
    static void Rewrite(PartcilesCacheMapEntry& entry);

    std::map<std::string, PartcilesCacheMapEntry, std::less<>> _cache;
};

} // namespace kovar
