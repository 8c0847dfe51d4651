#pragma once

#include "engine/scene/component.h"
#include "foundation/collections/single_object.h"

#include <string>
#include <string_view>

namespace kovar {

class ParticleSystem;

/// The look of the fight's effects, each a template at its path: made once, then taken from a pool and given back
/// when it has played, so a firefight makes no new objects. A muzzle flash is part of its gun's model instead, and
/// plays there at each shot.
namespace ShotEffects {

inline constexpr std::string_view Tracer = "Effects/Tracer";
inline constexpr std::string_view Impact = "Effects/Impact";
inline constexpr std::string_view ImpactEnemy = "Effects/ImpactEnemy";
inline constexpr std::string_view Explosion = "Effects/Explosion";
inline constexpr std::string_view FlashBurst = "Effects/FlashBurst";

/// An instance of the effect at `path`, playing from its start at that pose; null for a path without a template.
SceneObject* Spawn(std::string_view path, Vec3 position, Quat rotation = {});
/// A tracer from the template at `path` that streaks from `from` to `to`; null for a path without a template.
SceneObject* SpawnTracer(std::string_view path, Vec3 from, Vec3 to);
/// How many instances of `path` are in the pool and not playing.
int Idle(std::string_view path);
/// How many instances of `path` are playing.
int Playing(std::string_view path);

/// Builds a muzzle flash on `muzzle`, which points along the bore: a flash, a tongue of fire, smoke and a light. It
/// sleeps (its object inactive, costing nothing a frame) until played. Gives the system that plays them all.
ParticleSystem& AddMuzzleFlash(SceneObject& muzzle);
/// Wakes the system's object and starts it and every particle system and fading light below it from their
/// beginnings; a shot's light becomes the newest.
void PlayWithChildren(ParticleSystem& particles);
/// Stops the system and those below it emitting; what is alive plays out.
void StopWithChildren(ParticleSystem& particles);
/// Once the system and those below it have nothing left to show, puts its object to sleep. Whether it sleeps.
bool SleepWhenDone(ParticleSystem& particles);

void RegisterTemplates();

} // namespace ShotEffects

/// Marks a pooled effect, and gives its object back to the pool `Life` seconds after it was enabled.
class PooledEffect final : public Component {
public:
    std::string Path;
    float Life = 1;

protected:
    void OnEnable() override { _age = 0; }
    void Update() override;

private:
    float _age = 0;
};

/// A tracer's streak: a short bright line that runs from the muzzle to the hit.
class TracerStreak final : public Component {
public:
    Vec3 From{};
    Vec3 To{};
    /// Metres a second.
    float Speed = 320;
    float Length = 6;

protected:
    void OnEnable() override { _age = 0; }
    void LateUpdate() override;

private:
    float _age = 0;
};

/// The light of a shot, of which only the newest shines: a firefight lights the scene once, not once a gun. One that
/// plays again becomes the newest.
class DynamicLight final : public SingleObject<DynamicLight> {
public:
    void Activate() override;
    void Deactivate() override;
    void MakeNewest();
};

/// A light that dies away over `Seconds` from the intensity that it was given, each time it plays.
class FadingLight final : public Component {
public:
    float Seconds = 0.1f;
    /// Otherwise it is dark until played.
    bool PlayOnEnable = true;

    void Play();

protected:
    void Wake() override;
    void OnEnable() override;
    void Update() override;

private:
    float _age = 0;
    float _start = 0;
};

} // namespace kovar
