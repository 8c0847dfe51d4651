/*
 * Simulates particles and lays each one out as a quad for the camera that is drawing. LateUpdate
 * drives a run: it starts a burst that is due, or else moves the living particles and then lets
 * the emitter add new ones. LayOut later reads the particles without changing them. WorldSpace
 * decides which space the stored positions and velocities are in, and emitting, moving, bounds and
 * drawing all have to agree on it.
 */
#include "engine/render/particle_system.h"

#include "engine/scene/per_engine.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace kovar {
namespace {

PerEngine<std::uint64_t> lastParticleSeed;

bool IsSpent(const Particle& particle) {
    return particle.RemainingLifetime <= 0;
}

// 0 at birth and 1 at the end: with 0.5 s left of 2 s it is 0.75.
float AgeOf(const Particle& particle) {
    return InverseLerp(particle.StartLifetime, 0, particle.RemainingLifetime);
}

} // namespace

// Each system takes the next seed, so that two with the same settings do not throw identical
// particles.
ParticleSystem::ParticleSystem() : QuadRenderer(EffectShape::Glow, BlendMode::Alpha), _random(++*lastParticleSeed) {}

void ParticleSystem::Play() {
    _elapsed = 0;
    _owed = 0;
    _emitting = true;
    _hasPlayed = true;
    // A burst still due from OnEnable would otherwise start the run a second time in the next
    // LateUpdate.
    _burstIsDue = false;
    Emit(Burst);
}

void ParticleSystem::Emit(int count) {
    // What does not fit under MaxParticles is dropped, not kept for later.
    for (; count > 0 && ParticleCount() < MaxParticles; --count) {
        _particles.push_back(NewParticle());
    }
}

// Only position and colour are replaced; the rest is drawn as usual. The position must already be
// in the system's space.
void ParticleSystem::Emit(Vec3 position, Color32 color) {
    if (ParticleCount() < MaxParticles) {
        Particle& particle = _particles.emplace_back(NewParticle());
        particle.Position = position;
        particle.StartColor = color;
    }
}

int ParticleSystem::GetParticles(std::span<Particle> buffer) const {
    const size_t count = std::min(buffer.size(), _particles.size());
    std::copy_n(_particles.begin(), count, buffer.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    // MaxParticles is not applied here. Above it, Emit adds nothing until enough particles have
    // died.
    _particles.assign(particles.begin(), particles.end());
    std::erase_if(_particles, IsSpent);
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds bounds;
    for (const Particle& particle : _particles) {
        // A streak is longer than its size by this much.
        const float stretch = Facing == ParticleFacing::Velocity ? glm::length(particle.Velocity) * StretchSeconds : 0;
        // A quad may be turned any way, so its diagonal counts: a size of 1 needs 1.41.
        bounds.Include(
            Bounds::Around(particle.Position, Vec3(SizeOf(particle) * std::numbers::sqrt2_v<float> + stretch)));
    }
    return bounds.Transformed(SpaceToWorld());
}

void ParticleSystem::OnEnable() {
    QuadRenderer::OnEnable();
    // Not yet: whoever has just made or woken the effect may still have to put it in its place.
    _burstIsDue = PlayOnEnable;
    // IsPlaying is thus true before the first burst, and a Stop before the next LateUpdate still
    // cancels that burst.
    _emitting = _emitting || PlayOnEnable;
}

void ParticleSystem::OnDisable() {
    QuadRenderer::OnDisable();
    Stop();
    Clear();
}

void ParticleSystem::LateUpdate() {
    if (_burstIsDue && _emitting) {
        Play();
        return;
    }
    // Moving comes before emitting, so that a new particle is first drawn where it was born.
    MoveParticles(Time::Delta());
    if (_emitting) {
        RunEmitter(Time::Delta());
    }
    // Without _hasPlayed, a system that waits for its first Play would be destroyed at once.
    if (DestroyWhenDone && _hasPlayed && !IsPlaying()) {
        Destroy(Object());
    }
}

void ParticleSystem::MoveParticles(float seconds) {
    // In the object's space, the world's down has to be turned back by the object's rotation.
    const Vec3 down = WorldSpace ? -Axis::Up : glm::conjugate(Object().Rotation()) * -Axis::Up;
    // Exponential, so the loss does not depend on the frame rate: with Drag 1, one step of 0.5 s
    // keeps 0.61 of the speed, as do two of 0.25 s.
    const float keptSpeed = std::exp(-Drag * seconds);
    for (Particle& particle : _particles) {
        particle.Velocity = particle.Velocity * keptSpeed + down * (Gravity * seconds);
        particle.Position += particle.Velocity * seconds;
        particle.Rotation.z += particle.Spin * seconds;
        particle.RemainingLifetime -= seconds;
    }
    std::erase_if(_particles, IsSpent);
}

void ParticleSystem::RunEmitter(float seconds) {
    // The fraction is carried over: a Rate of 30 at 60 frames a second owes 0.5 a frame, which
    // makes one particle every second frame. A single run counts only the time up to Duration.
    _owed += Rate * (Looping ? seconds : std::min(seconds, Duration - _elapsed));
    const int count = FloorToInt(_owed);
    _owed -= static_cast<float>(count);
    Emit(count);

    _elapsed += seconds;
    if (_elapsed >= Duration) {
        _elapsed = 0;
        _emitting = Looping;
        // Each further loop opens with a burst, as Play does.
        Emit(Looping ? Burst : 0);
    }
}

Particle ParticleSystem::NewParticle() {
    // Drawing the cosine evenly spreads directions evenly over the cone; drawing the angle would
    // crowd them round the axis. At 180 degrees it runs from -1 to 1, the whole sphere.
    const float forward = _random.Range(std::cos(ConeAngle * DegToRad), 1);
    const float around = _random.Range(0, 2 * Pi);
    // Rounding could take the difference just below 0, where the root is not a number.
    const Vec3 direction(Vec2(std::cos(around), std::sin(around)) * std::sqrt(Clamp01(1 - forward * forward)), forward);
    const float life = Pick(Life);
    Particle particle{.Position = _random.InsideUnitSphere() * Radius,
                      .Velocity = direction * Pick(Speed),
                      .Rotation = {0, 0, Pick(Roll) * DegToRad},
                      .Spin = Pick(Spin) * DegToRad,
                      .StartSize = Pick(Size),
                      .StartColor = StartColor,
                      .StartLifetime = life,
                      .RemainingLifetime = life};
    // From here on the particle no longer follows the object.
    if (WorldSpace) {
        particle.Position = Object().TransformPoint(particle.Position);
        particle.Velocity = Object().Rotation() * particle.Velocity;
    }
    return particle;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.StartSize * SizeOverLife.Evaluate(AgeOf(particle));
}

void ParticleSystem::LayOut(const Viewpoint& viewpoint) {
    const Mat4 toWorld = SpaceToWorld();
    const Quat spaceRotation = WorldSpace ? Quat() : Object().Rotation();
    for (const Particle& particle : _particles) {
        const float age = AgeOf(particle);
        const float radius = SizeOf(particle) / 2;
        const Vec3 position = toWorld * Vec4(particle.Position, 1);
        Color color = particle.StartColor.ToColor() * Lerp(Colors::White, EndTint, age);
        color.A *= AlphaOverLife.Evaluate(age);

        if (Facing == ParticleFacing::Velocity) {
            const Vec3 velocity = spaceRotation * particle.Velocity;
            // At right angles to both the flight and the line of sight, so the streak turns its
            // broad side to the camera.
            const Vec3 side = Normalized(glm::cross(position - viewpoint.Position, velocity));
            // Size 0.2 at speed 10 and 0.03 s gives a half length of 0.1 + 0.15, so a streak 0.5
            // long and 0.2 wide.
            AddQuad(position, Normalized(velocity) * radius + velocity * (StretchSeconds / 2), side * radius, color);
        } else {
            const Quat turn = Facing == ParticleFacing::Camera
                                  ? viewpoint.Rotation * glm::angleAxis(particle.Rotation.z, Axis::Forward)
                                  : spaceRotation * Euler(particle.Rotation * RadToDeg);
            AddQuad(position, turn * Axis::Right * radius, turn * Axis::Up * radius, color);
        }
    }
}

} // namespace kovar
