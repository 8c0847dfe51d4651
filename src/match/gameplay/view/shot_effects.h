#pragma once

#include "engine/scene/component.h"
#include "foundation/collections/single_object.h"

#include <string>
#include <string_view>

namespace kovar {

/// The look of the fight's effects, each a template at its path: made once, then taken from a pool and given back
/// when it has played, so a firefight makes no new objects.
namespace ShotEffects {

inline constexpr std::string_view MuzzleFlash = "Effects/MuzzleFlash";
inline constexpr std::string_view Tracer = "Effects/Tracer";
inline constexpr std::string_view Impact = "Effects/Impact";
inline constexpr std::string_view ImpactEnemy = "Effects/ImpactEnemy";
inline constexpr std::string_view Explosion = "Effects/Explosion";
inline constexpr std::string_view FlashBurst = "Effects/FlashBurst";

/// An instance of the effect at `path`, playing from its start at that pose; null for a path without a template.
SceneObject* Spawn(std::string_view path, Vec3 position, Quat rotation = {});
/// A tracer that streaks from `from` to `to`.
SceneObject* SpawnTracer(Vec3 from, Vec3 to);
/// How many instances of `path` are in the pool and not playing.
int Idle(std::string_view path);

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

/// The light of a shot, of which only the newest shines: a firefight lights the scene once, not once a gun. A pooled
/// one that plays again becomes the newest.
class DynamicLight final : public SingleObject<DynamicLight> {
public:
    void Activate() override;
    void Deactivate() override;

protected:
    void OnEnable() override;
};

/// A light that dies away over `Seconds`, from its intensity when enabled.
class FadingLight final : public Component {
public:
    float Seconds = 0.1f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _age = 0;
    float _start = -1;
};

} // namespace kovar
