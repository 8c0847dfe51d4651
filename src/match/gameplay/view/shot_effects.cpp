/*
 * Builds the shots' effects in code and reuses them through pools, one per template path.
 * RegisterTemplates must run before the first Spawn, which looks for an inactive object in the
 * pool and builds a new one only when there is none. An effect gives itself back by turning
 * inactive when its life is over. The muzzle flash is not pooled: it is a child of its muzzle and
 * is played, stopped and put to sleep by the functions at the end.
 */
#include "match/gameplay/view/shot_effects.h"

#include "engine/render/effect_materials.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"

#include <map>

namespace kovar {
namespace {

// An inactive object in a list is free and an active one is in use; no other mark is kept. The
// transparent comparison lets `find` take a string view without building a string.
PerEngine<std::map<std::string, std::vector<Handle<SceneObject>>, std::less<>>> Pools;

// Looks the path up without adding an entry for it. Destroyed objects may still be listed, since
// only Spawn removes them, so empty handles are not counted.
int CountInPool(std::string_view path, bool playing) {
    const auto found = Pools->find(path);
    if (found == Pools->end()) {
        return 0;
    }
    return static_cast<int>(std::ranges::count_if(
        found->second, [playing](const Handle<SceneObject>& o) { return o && o->IsActiveSelf() == playing; }));
}

// The life covers the whole effect, so it has to outlast the slowest child. The explosion's 3.2 s
// leaves room for smoke that bursts for 0.1 s and lives up to 3.0 s; a longer smoke would be cut
// off.
PooledEffect& Pooled(SceneObject& root, std::string_view path, float life) {
    auto& pooled = root.Add<PooledEffect>();
    pooled.Path = std::string(path);
    pooled.Life = life;
    return pooled;
}

/// One burst of an effect: what a particle system needs beyond its defaults. Each fades out over its life unless it
/// says otherwise.
struct BurstOf {
    int Count = 1;
    float Duration = 0.05f;
    ParticleRange Life{1};
    ParticleRange Speed{0};
    ParticleRange Size{0.2f};
    float ConeAngle = 25;
    float Drag = 0;
    float Gravity = 0;
    Color StartColor = Colors::White;
    Color EndTint = Colors::White;
    ParticleFacing Facing = ParticleFacing::Camera;
    float StretchSeconds = 0.03f;
    // In world space, particles stay behind when their object moves. The impact's mark and the
    // muzzle's star turn this off to stay with their object.
    bool WorldSpace = true;
    Curve SizeOverLife = Curve::Constant(1);
    Curve AlphaOverLife{{0, 1}, {1, 0}};
};

// Puts the system on the object itself, as the muzzle flash needs for its star; Particles gives
// each system a child of its own.
ParticleSystem& Emitter(SceneObject& object, EffectShape shape, const BurstOf& burst) {
    auto& particles = object.Add<ParticleSystem>();
    particles.Materials = {EffectMaterial(shape)};
    particles.Burst = burst.Count;
    particles.Duration = burst.Duration;
    particles.Life = burst.Life;
    particles.Speed = burst.Speed;
    particles.Size = burst.Size;
    particles.ConeAngle = burst.ConeAngle;
    particles.Drag = burst.Drag;
    particles.Gravity = burst.Gravity;
    particles.StartColor = burst.StartColor;
    particles.EndTint = burst.EndTint;
    particles.Facing = burst.Facing;
    particles.StretchSeconds = burst.StretchSeconds;
    particles.WorldSpace = burst.WorldSpace;
    particles.SizeOverLife = burst.SizeOverLife;
    particles.AlphaOverLife = burst.AlphaOverLife;
    return particles;
}

ParticleSystem& Particles(SceneObject& root, std::string name, EffectShape shape, const BurstOf& burst) {
    return Emitter(root.AddChild(std::move(name)), shape, burst);
}

SceneObject& AddLight(SceneObject& root, Color tint, float intensity, float range, float seconds) {
    SceneObject& object = root.AddChild("Light");
    auto& light = object.Add<Light>();
    light.Type = LightType::Point;
    light.Tint = tint;
    light.Intensity = intensity;
    light.Range = range;
    light.CastsShadows = false;
    // The fading light takes its starting brightness from the light when it wakes, so the
    // intensity is set before this is added.
    object.Add<FadingLight>().Seconds = seconds;
    return object;
}

void BuildTracer(SceneObject& root) {
    // This life is only a start value: SpawnTracer sets it anew from the length of each shot.
    Pooled(root, ShotEffects::Tracer, 0.5f);
    auto& line = root.Add<LineRenderer>();
    line.StartWidth = 0.02f;
    line.EndWidth = 0.05f;
    // Point 0 is the tail and point 1 the head, so the streak is clear at the back and bright in
    // front.
    line.StartColor = Color::Hex(0xFFE2A0, 0);
    line.EndColor = Color::Hex(0xFFF2D0, 0.95f);
    // Both points must exist from the start, because they are later only moved by index.
    line.Points = {{}, {}};
    root.Add<TracerStreak>();
}

void BuildImpact(SceneObject& root, bool enemy) {
    Pooled(root, enemy ? ShotEffects::ImpactEnemy : ShotEffects::Impact, 1.2f);
    Particles(root, "Dust", EffectShape::Puff,
              {.Count = enemy ? 4 : 6,
               .Life = {0.5f, 1.0f},
               .Speed = {0.6f, 1.6f},
               .Size = {0.08f, 0.16f},
               .ConeAngle = 40,
               .Drag = 4,
               .Gravity = enemy ? 1.5f : 0.3f,
               .StartColor = enemy ? Color::Hex(0xA8262A, 0.9f) : Color::Hex(0xC9BBA4, 0.7f),
               .SizeOverLife = {{0, 0.6f}, {1, 2.2f}}});
    // A hit on an enemy is dust alone, in red and falling faster; sparks and a mark are left to
    // hits on anything else.
    if (!enemy) {
        Particles(root, "Sparks", EffectShape::Glow,
                  {.Count = 7,
                   .Life = {0.12f, 0.3f},
                   .Speed = {3, 7},
                   .Size = {0.015f, 0.03f},
                   .ConeAngle = 60,
                   .Gravity = 9,
                   .StartColor = Color::Hex(0xFFC870),
                   .Facing = ParticleFacing::Velocity});
        // The mark takes its facing from the rotation given at the spawn. It keeps its full alpha
        // for 0.8 of its 1.1 s, about 0.88 s, and fades in the rest.
        Particles(root, "Mark", EffectShape::Dot,
                  {.Life = {1.1f},
                   .Size = {0.05f},
                   .StartColor = Color::Hex(0x1C1A18, 0.8f),
                   .Facing = ParticleFacing::Rotation,
                   .WorldSpace = false,
                   .AlphaOverLife = {{0, 1}, {0.8f, 1}, {1, 0}}});
    }
}

void BuildExplosion(SceneObject& root) {
    Pooled(root, ShotEffects::Explosion, 3.2f);
    Particles(root, "Fire", EffectShape::Puff,
              {.Count = 26,
               .Duration = 0.1f,
               .Life = {0.4f, 0.8f},
               .Speed = {4, 9},
               .Size = {1.2f, 2.0f},
               .ConeAngle = 180,
               .Drag = 5,
               .StartColor = Color::Hex(0xFFB040),
               .EndTint = Color::Hex(0x803010),
               .SizeOverLife = {{0, 0.5f}, {1, 1.8f}}});
    // Negative gravity lets the smoke rise. Its alpha starts at 0 and is full after a tenth of its
    // life, so the fire is seen first.
    Particles(root, "Smoke", EffectShape::Puff,
              {.Count = 14,
               .Duration = 0.1f,
               .Life = {1.8f, 3.0f},
               .Speed = {1.5f, 4},
               .Size = {1.0f, 1.8f},
               .ConeAngle = 180,
               .Drag = 2.5f,
               .Gravity = -0.6f,
               .StartColor = Color::Hex(0x48443E, 0.8f),
               .SizeOverLife = {{0, 0.6f}, {1, 2.4f}},
               .AlphaOverLife = {{0, 0}, {0.1f, 1}, {1, 0}}});
    Particles(root, "Debris", EffectShape::Glow,
              {.Count = 24,
               .Duration = 0.1f,
               .Life = {0.4f, 1.0f},
               .Speed = {6, 14},
               .Size = {0.03f, 0.06f},
               .ConeAngle = 180,
               .Gravity = 9,
               .StartColor = Color::Hex(0xFFD080),
               .Facing = ParticleFacing::Velocity});
    Particles(root, "Shock", EffectShape::Ring,
              {.Duration = 0.1f,
               .Life = {0.35f},
               .Size = {1.0f},
               .StartColor = Color::Hex(0xFFF0D0, 0.6f),
               .Facing = ParticleFacing::Rotation,
               .SizeOverLife = {{0, 0.3f}, {1, 8}}});
    // The ring faces as its object is turned, so a quarter turn about X lays it flat when the
    // explosion is spawned upright.
    root.FindChild("Shock")->SetLocalRotation(Euler(90, 0, 0));
    AddLight(root, Color::Hex(0xFFA040), 6, 14, 0.6f);
}

void BuildFlashBurst(SceneObject& root) {
    // The longest sparks need 0.05 + 0.5 = 0.55 s, which fits in this life.
    Pooled(root, ShotEffects::FlashBurst, 0.6f);
    Particles(root, "Burst", EffectShape::Star,
              {.Life = {0.25f},
               .Size = {3.5f},
               .StartColor = Color::Hex(0xFFFFFF),
               .SizeOverLife = {{0, 0.4f}, {0.2f, 1}, {1, 1.3f}}});
    Particles(root, "Sparks", EffectShape::Glow,
              {.Count = 16,
               .Life = {0.2f, 0.5f},
               .Speed = {4, 9},
               .Size = {0.03f, 0.05f},
               .ConeAngle = 180,
               .Gravity = 6,
               .StartColor = Color::Hex(0xE8F0FF),
               .Facing = ParticleFacing::Velocity});
    AddLight(root, Color::Hex(0xF0F4FF), 8, 16, 0.3f);
}

} // namespace

void PooledEffect::Update() {
    _age += Time::Delta();
    if (_age >= Life) {
        // Inactive, not destroyed: this is what makes the object free for the next Spawn.
        Object().SetActive(false);
    }
}

void TracerStreak::LateUpdate() {
    _age += Time::Delta();
    auto line = GetComponent<LineRenderer>();
    if (!line) {
        return;
    }
    const float distance = glm::distance(From, To);
    // With both ends in one place there is no direction to divide out. Any unit vector will do
    // then, since head and tail are both 0.
    const Vec3 along = distance > 0 ? (To - From) / distance : Vec3(0, 0, 1);
    // The head stops at the target and the tail never lies behind the start, so the streak grows
    // out of the muzzle. With a distance of 10, a length of 2 and 5 travelled, the head is at 5
    // and the tail at 3; with 1 travelled they are at 1 and 0.
    const float head = std::min(distance, _age * Speed);
    const float tail = std::max(0.f, head - Length);
    line->SetPosition(0, From + along * tail);
    line->SetPosition(1, From + along * head);
    if (tail >= distance) {
        Object().SetActive(false);
    }
}

void DynamicLight::Activate() {
    if (auto light = GetComponent<Light>()) {
        light->SetEnabled(true);
    }
}

void DynamicLight::Deactivate() {
    if (auto light = GetComponent<Light>()) {
        light->SetEnabled(false);
    }
}

// Without a stack this does nothing.
void DynamicLight::MakeNewest() {
    if (_stack) {
        _stack->Push(this);
    }
}

void FadingLight::Wake() {
    if (auto light = GetComponent<Light>()) {
        // Read once, before any fading: Update overwrites the light's intensity, so the full
        // brightness has to be kept here.
        _start = light->Intensity;
    }
}

void FadingLight::OnEnable() {
    if (PlayOnEnable) {
        Play();
    } else {
        // Puts the age at the end of the fade, so that Update sets the intensity to 0 and the
        // light stays dark until Play is called.
        _age = Seconds;
        Update();
    }
}

void FadingLight::Play() {
    _age = 0;
    if (auto light = GetComponent<Light>()) {
        light->Intensity = _start;
    }
}

void FadingLight::Update() {
    _age += Time::Delta();
    if (auto light = GetComponent<Light>()) {
        // The brightness falls with the square of the time left: a light of 6 that lasts 0.6 s is
        // at 6 * 0.5 * 0.5 = 1.5 after 0.3 s. Without the lower bound, the square would make the
        // light grow again after its end.
        const float left = std::max(0.f, 1 - _age / Seconds);
        light->Intensity = _start * left * left;
    }
}

namespace ShotEffects {

// Returns null for a path without a template. The object goes back to the pool by itself and is
// then given to another caller, so a pointer to it should not be kept beyond the effect's life.
SceneObject* Spawn(std::string_view path, Vec3 position, Quat rotation) {
    auto& pool = (*Pools)[std::string(path)];
    // The loop below uses the handles unchecked, so those of destroyed objects have to go first.
    std::erase_if(pool, [](const Handle<SceneObject>& object) { return !object; });
    for (const Handle<SceneObject>& object : pool) {
        if (!object->IsActiveSelf()) {
            // Placed while still inactive, so that whatever starts on activation starts at the new
            // place.
            object->SetPose(position, rotation);
            object->SetActive(true);
            return object.Get();
        }
    }
    const Template build = Resources::FindTemplate(path);
    if (!build) {
        return nullptr;
    }
    SceneObject& made = Instantiate(build, position, rotation);
    // The pool has no upper limit; it grows to the largest number of effects that played at once.
    pool.emplace_back(made);
    return &made;
}

// The path must name a template with a streak, a line and a pooled life, as the tracer's has.
SceneObject* SpawnTracer(std::string_view path, Vec3 from, Vec3 to) {
    SceneObject* tracer = Spawn(path, from);
    if (!tracer) {
        return nullptr;
    }
    auto streak = tracer->GetComponent<TracerStreak>();
    streak->From = from;
    streak->To = to;
    auto line = tracer->GetComponent<LineRenderer>();
    // A reused line still holds the ends of its last shot, so both are drawn in to the start until
    // the streak moves them.
    line->SetPosition(0, from);
    line->SetPosition(1, from);
    // The flight time plus a tenth of a second: 50 units at a speed of 100 give 0.5 + 0.1 = 0.6 s.
    tracer->GetComponent<PooledEffect>()->Life = glm::distance(from, to) / streak->Speed + 0.1f;
    return tracer;
}

int Idle(std::string_view path) {
    return CountInPool(path, false);
}

int Playing(std::string_view path) {
    return CountInPool(path, true);
}

// Returns the star because it sits on the flash's root object: the play, stop and sleep functions
// below reach the other parts from there.
ParticleSystem& AddMuzzleFlash(SceneObject& muzzle) {
    SceneObject& flash = muzzle.AddChild("MuzzleFlash");
    ParticleSystem& star = Emitter(flash, EffectShape::Star,
                                   {.Life = {0.05f, 0.07f},
                                    .Size = {0.28f, 0.4f},
                                    .StartColor = Color::Hex(0xFFD890),
                                    .WorldSpace = false,
                                    .SizeOverLife = {{0, 1}, {1, 0.4f}}});
    Particles(flash, "Tongue", EffectShape::Glow,
              {.Count = 3,
               .Life = {0.04f, 0.06f},
               .Speed = {3, 6},
               .Size = {0.1f, 0.18f},
               .ConeAngle = 12,
               .StartColor = Color::Hex(0xFFB050),
               .Facing = ParticleFacing::Velocity,
               .StretchSeconds = 0.05f});
    Particles(flash, "Smoke", EffectShape::Puff,
              {.Count = 2,
               .Life = {0.3f, 0.5f},
               .Speed = {0.4f, 0.9f},
               .Size = {0.08f, 0.14f},
               .Drag = 3,
               .StartColor = Color::Hex(0xB8B2A8, 0.35f),
               .SizeOverLife = {{0, 1}, {1, 3}}});
    SceneObject& light = AddLight(flash, Color::Hex(0xFFB060), 2.5f, 4, 0.06f);
    // Waking the flash must not light it by itself; PlayWithChildren starts the light together
    // with the particles.
    light.GetComponent<FadingLight>()->PlayOnEnable = false;
    light.Add<DynamicLight>();
    // A model at rest shows no flash.
    for (const Handle<ParticleSystem>& particles : flash.GetComponentsInChildren<ParticleSystem>()) {
        particles->PlayOnEnable = false;
    }
    flash.SetActive(false);
    return star;
}

void PlayWithChildren(ParticleSystem& particles) {
    // Activation comes before the Play calls, because enabling the flash's light darkens it and
    // would undo a Play made earlier.
    if (!particles.Object().IsActiveSelf()) {
        particles.Object().SetActive(true);
    }
    for (const Handle<ParticleSystem>& system : particles.Object().GetComponentsInChildren<ParticleSystem>()) {
        system->Play();
    }
    for (const Handle<FadingLight>& light : particles.Object().GetComponentsInChildren<FadingLight>()) {
        light->Play();
        // Only lights with this component are put on top of the stack of dynamic lights; others
        // just play.
        if (const Handle<DynamicLight> newest = light->GetComponent<DynamicLight>()) {
            newest->MakeNewest();
        }
    }
}

// Leaves the object active, so that particles already in the air can finish; SleepWhenDone turns
// it off later.
void StopWithChildren(ParticleSystem& particles) {
    for (const Handle<ParticleSystem>& system : particles.Object().GetComponentsInChildren<ParticleSystem>()) {
        system->Stop();
    }
}

// Meant to be asked repeatedly after a stop: false while any part still plays, true once the
// object is inactive, also if it already was.
bool SleepWhenDone(ParticleSystem& particles) {
    SceneObject& object = particles.Object();
    if (!object.IsActiveSelf()) {
        return true;
    }
    for (const Handle<ParticleSystem>& system : object.GetComponentsInChildren<ParticleSystem>()) {
        if (system->IsPlaying()) {
            return false;
        }
    }
    object.SetActive(false);
    return true;
}

void RegisterTemplates() {
    Resources::AddTemplate(std::string(Tracer), BuildTracer);
    // One builder serves both impacts, and the lambdas fix its flag, since a template takes only
    // the root.
    Resources::AddTemplate(std::string(Impact), [](SceneObject& root) { BuildImpact(root, false); });
    Resources::AddTemplate(std::string(ImpactEnemy), [](SceneObject& root) { BuildImpact(root, true); });
    Resources::AddTemplate(std::string(Explosion), BuildExplosion);
    Resources::AddTemplate(std::string(FlashBurst), BuildFlashBurst);
}

} // namespace ShotEffects
} // namespace kovar
