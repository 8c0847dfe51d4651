#pragma once

#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/render/quad_renderer.h"

namespace kovar {

struct Particle {
    /// In the world, or in the object's space if the system is not WorldSpace.
    Vec3 Position;
    Vec3 Velocity;
    /// Euler angles in radians. One that faces the camera uses only z.
    Vec3 Rotation;
    /// Radians a second about z.
    float Spin = 0;
    float StartSize = 1;
    Color32 StartColor;
    float StartLifetime = 1;
    /// At 0 or below it is removed.
    float RemainingLifetime = 1;
};

/// What each new particle draws a value from. One number is a fixed value.
struct ParticleRange {
    float Min = 0;
    float Max = Min;
};

enum class ParticleFacing {
    Camera,
    /// Drawn out along its velocity, as a spark is.
    Velocity,
    /// A quad in the XY plane, turned by its Rotation and, unless in WorldSpace, by the object.
    Rotation
};

/// Emits, moves and draws small quads, all in one draw call. It is a glow unless it is given another EffectMaterial.
class ParticleSystem : public QuadRenderer {
public:
    ParticleSystem();

    bool PlayOnEnable = true;
    bool Looping = false;
    float Duration = 1;
    /// Particles at the start of each run, and a second during it.
    int Burst = 0;
    float Rate = 0;
    int MaxParticles = 256;
    /// Destroys its object once it has played and its last particle is gone.
    bool DestroyWhenDone = false;
    bool WorldSpace = true;

    /// Particles start within Radius of the object, and fly off within ConeAngle of its forward axis; 180 is all round.
    float Radius = 0;
    float ConeAngle = 25;
    ParticleRange Life{1};
    ParticleRange Speed{0};
    ParticleRange Size{0.2f};
    /// Degrees, and degrees a second.
    ParticleRange Roll{0, 360};
    ParticleRange Spin{0};
    Color StartColor = Colors::White;

    /// Metres a second squared, downwards.
    float Gravity = 0;
    /// The rate at which speed is lost, a second.
    float Drag = 0;
    /// What a particle's colour has been multiplied by at the end of its life.
    Color EndTint = Colors::White;
    /// Factors over a life from 0 to 1.
    Curve SizeOverLife = Curve::Constant(1);
    Curve AlphaOverLife = Curve::Constant(1);

    ParticleFacing Facing = ParticleFacing::Camera;
    /// For Facing Velocity: it is longer by the way it goes in this time.
    float StretchSeconds = 0.03f;

    /// Starts a run from its beginning. Particles that are alive stay.
    void Play();
    /// Stops emitting.
    void Stop() { _emitting = false; }
    void Clear() { _particles.clear(); }
    /// Emitting, or with particles left.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }

    /// None go beyond MaxParticles.
    void Emit(int count);
    void Emit(Vec3 position, Color32 color);

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// Copies as many as fit, oldest first, and returns how many.
    int GetParticles(std::span<Particle> buffer) const;
    /// Replaces them all, leaving out those whose life is over.
    void SetParticles(std::span<const Particle> particles);

    Bounds WorldBounds() const override;

protected:
    /// Before other late updates, so that what those write to single particles is drawn as written.
    int ExecutionOrder() const override { return -2; }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void LayOut(const Viewpoint& viewpoint) override;

private:
    float Pick(ParticleRange range) { return _random.Range(range.Min, range.Max); }
    Particle NewParticle();
    void MoveParticles(float seconds);
    void RunEmitter(float seconds);
    float SizeOf(const Particle& particle) const;
    Mat4 SpaceToWorld() const { return WorldSpace ? Mat4() : Object().LocalToWorld(); }

    std::vector<Particle> _particles;
    Random _random;
    float _elapsed = 0;
    float _owed = 0;
    bool _emitting = false;
    bool _burstIsDue = false;
    bool _hasPlayed = false;
};

} // namespace kovar
