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

PerEngine<std::map<std::string, std::vector<Handle<SceneObject>>, std::less<>>> Pools;

PooledEffect& Pooled(SceneObject& root, std::string_view path, float life) {
    auto& pooled = root.Add<PooledEffect>();
    pooled.Path = std::string(path);
    pooled.Life = life;
    return pooled;
}

ParticleSystem& Particles(SceneObject& root, std::string name, EffectShape shape) {
    auto& particles = root.AddChild(std::move(name)).Add<ParticleSystem>();
    particles.Materials = {EffectMaterial(shape)};
    return particles;
}

void AddLight(SceneObject& root, Color tint, float intensity, float range, float seconds) {
    SceneObject& object = root.AddChild("Light");
    auto& light = object.Add<Light>();
    light.Type = LightType::Point;
    light.Tint = tint;
    light.Intensity = intensity;
    light.Range = range;
    light.CastsShadows = false;
    object.Add<FadingLight>().Seconds = seconds;
}

void BuildMuzzleFlash(SceneObject& root) {
    Pooled(root, ShotEffects::MuzzleFlash, 0.12f);
    auto& star = Particles(root, "Star", EffectShape::Star);
    star.Burst = 1;
    star.Duration = 0.05f;
    star.Life = {0.05f, 0.07f};
    star.Size = {0.28f, 0.4f};
    star.StartColor = Color::Hex(0xFFD890);
    star.SizeOverLife = {{0, 1}, {1, 0.4f}};
    star.AlphaOverLife = {{0, 1}, {1, 0}};
    star.WorldSpace = false;
    auto& tongue = Particles(root, "Tongue", EffectShape::Glow);
    tongue.Burst = 3;
    tongue.Duration = 0.05f;
    tongue.Life = {0.04f, 0.06f};
    tongue.Speed = {3, 6};
    tongue.Size = {0.1f, 0.18f};
    tongue.ConeAngle = 12;
    tongue.StartColor = Color::Hex(0xFFB050);
    tongue.Facing = ParticleFacing::Velocity;
    tongue.StretchSeconds = 0.05f;
    tongue.AlphaOverLife = {{0, 1}, {1, 0}};
    auto& smoke = Particles(root, "Smoke", EffectShape::Puff);
    smoke.Burst = 2;
    smoke.Duration = 0.05f;
    smoke.Life = {0.3f, 0.5f};
    smoke.Speed = {0.4f, 0.9f};
    smoke.Size = {0.08f, 0.14f};
    smoke.Drag = 3;
    smoke.StartColor = Color::Hex(0xB8B2A8, 0.35f);
    smoke.SizeOverLife = {{0, 1}, {1, 3}};
    smoke.AlphaOverLife = {{0, 1}, {1, 0}};
    AddLight(root, Color::Hex(0xFFB060), 2.5f, 4, 0.06f);
}

void BuildTracer(SceneObject& root) {
    Pooled(root, ShotEffects::Tracer, 0.5f);
    auto& line = root.Add<LineRenderer>();
    line.StartWidth = 0.012f;
    line.EndWidth = 0.03f;
    line.StartColor = Color::Hex(0xFFE2A0, 0);
    line.EndColor = Color::Hex(0xFFF2D0, 0.95f);
    line.Points = {{}, {}};
    root.Add<TracerStreak>();
}

void BuildImpact(SceneObject& root, bool enemy) {
    Pooled(root, enemy ? ShotEffects::ImpactEnemy : ShotEffects::Impact, 1.2f);
    auto& dust = Particles(root, "Dust", EffectShape::Puff);
    dust.Burst = enemy ? 4 : 6;
    dust.Duration = 0.05f;
    dust.Life = {0.5f, 1.0f};
    dust.Speed = {0.6f, 1.6f};
    dust.Size = {0.08f, 0.16f};
    dust.ConeAngle = 40;
    dust.Drag = 4;
    dust.Gravity = enemy ? 1.5f : 0.3f;
    dust.StartColor = enemy ? Color::Hex(0xA8262A, 0.9f) : Color::Hex(0xC9BBA4, 0.7f);
    dust.SizeOverLife = {{0, 0.6f}, {1, 2.2f}};
    dust.AlphaOverLife = {{0, 1}, {1, 0}};
    if (!enemy) {
        auto& sparks = Particles(root, "Sparks", EffectShape::Glow);
        sparks.Burst = 7;
        sparks.Duration = 0.05f;
        sparks.Life = {0.12f, 0.3f};
        sparks.Speed = {3, 7};
        sparks.Size = {0.015f, 0.03f};
        sparks.ConeAngle = 60;
        sparks.Gravity = 9;
        sparks.StartColor = Color::Hex(0xFFC870);
        sparks.Facing = ParticleFacing::Velocity;
        sparks.AlphaOverLife = {{0, 1}, {1, 0}};
        auto& mark = Particles(root, "Mark", EffectShape::Dot);
        mark.Burst = 1;
        mark.Duration = 0.05f;
        mark.Life = {1.1f};
        mark.Size = {0.05f};
        mark.StartColor = Color::Hex(0x1C1A18, 0.8f);
        mark.Facing = ParticleFacing::Rotation;
        mark.WorldSpace = false;
        mark.AlphaOverLife = {{0, 1}, {0.8f, 1}, {1, 0}};
    }
}

void BuildExplosion(SceneObject& root) {
    Pooled(root, ShotEffects::Explosion, 3.2f);
    auto& fire = Particles(root, "Fire", EffectShape::Puff);
    fire.Burst = 26;
    fire.Duration = 0.1f;
    fire.Life = {0.4f, 0.8f};
    fire.Speed = {4, 9};
    fire.Size = {1.2f, 2.0f};
    fire.ConeAngle = 180;
    fire.Drag = 5;
    fire.StartColor = Color::Hex(0xFFB040);
    fire.EndTint = Color::Hex(0x803010);
    fire.SizeOverLife = {{0, 0.5f}, {1, 1.8f}};
    fire.AlphaOverLife = {{0, 1}, {1, 0}};
    auto& smoke = Particles(root, "Smoke", EffectShape::Puff);
    smoke.Burst = 14;
    smoke.Duration = 0.1f;
    smoke.Life = {1.8f, 3.0f};
    smoke.Speed = {1.5f, 4};
    smoke.Size = {1.0f, 1.8f};
    smoke.ConeAngle = 180;
    smoke.Drag = 2.5f;
    smoke.Gravity = -0.6f;
    smoke.StartColor = Color::Hex(0x48443E, 0.8f);
    smoke.SizeOverLife = {{0, 0.6f}, {1, 2.4f}};
    smoke.AlphaOverLife = {{0, 0}, {0.1f, 1}, {1, 0}};
    auto& debris = Particles(root, "Debris", EffectShape::Glow);
    debris.Burst = 24;
    debris.Duration = 0.1f;
    debris.Life = {0.4f, 1.0f};
    debris.Speed = {6, 14};
    debris.Size = {0.03f, 0.06f};
    debris.ConeAngle = 180;
    debris.Gravity = 9;
    debris.StartColor = Color::Hex(0xFFD080);
    debris.Facing = ParticleFacing::Velocity;
    debris.AlphaOverLife = {{0, 1}, {1, 0}};
    auto& ring = Particles(root, "Shock", EffectShape::Ring);
    ring.Burst = 1;
    ring.Duration = 0.1f;
    ring.Life = {0.35f};
    ring.Size = {1.0f};
    ring.StartColor = Color::Hex(0xFFF0D0, 0.6f);
    ring.Facing = ParticleFacing::Rotation;
    ring.SizeOverLife = {{0, 0.3f}, {1, 8}};
    ring.AlphaOverLife = {{0, 1}, {1, 0}};
    root.FindChild("Shock")->SetLocalRotation(Euler(90, 0, 0));
    AddLight(root, Color::Hex(0xFFA040), 6, 14, 0.6f);
}

void BuildFlashBurst(SceneObject& root) {
    Pooled(root, ShotEffects::FlashBurst, 0.6f);
    auto& burst = Particles(root, "Burst", EffectShape::Star);
    burst.Burst = 1;
    burst.Duration = 0.05f;
    burst.Life = {0.25f};
    burst.Size = {3.5f};
    burst.StartColor = Color::Hex(0xFFFFFF);
    burst.SizeOverLife = {{0, 0.4f}, {0.2f, 1}, {1, 1.3f}};
    burst.AlphaOverLife = {{0, 1}, {1, 0}};
    auto& sparks = Particles(root, "Sparks", EffectShape::Glow);
    sparks.Burst = 16;
    sparks.Duration = 0.05f;
    sparks.Life = {0.2f, 0.5f};
    sparks.Speed = {4, 9};
    sparks.Size = {0.03f, 0.05f};
    sparks.ConeAngle = 180;
    sparks.Gravity = 6;
    sparks.StartColor = Color::Hex(0xE8F0FF);
    sparks.Facing = ParticleFacing::Velocity;
    sparks.AlphaOverLife = {{0, 1}, {1, 0}};
    AddLight(root, Color::Hex(0xF0F4FF), 8, 16, 0.3f);
}

} // namespace

void PooledEffect::Update() {
    _age += Time::Delta();
    if (_age >= Life) {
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
    const Vec3 along = distance > 0 ? (To - From) / distance : Vec3(0, 0, 1);
    const float head = std::min(distance, _age * Speed);
    const float tail = std::max(0.f, head - Length);
    line->SetPosition(0, From + along * tail);
    line->SetPosition(1, From + along * head);
    if (tail >= distance) {
        Object().SetActive(false);
    }
}

void FadingLight::OnEnable() {
    _age = 0;
    if (auto light = GetComponent<Light>()) {
        if (_start < 0) {
            _start = light->Intensity;
        }
        light->Intensity = _start;
    }
}

void FadingLight::Update() {
    _age += Time::Delta();
    if (auto light = GetComponent<Light>()) {
        const float left = std::max(0.f, 1 - _age / Seconds);
        light->Intensity = _start * left * left;
    }
}

namespace ShotEffects {

SceneObject* Spawn(std::string_view path, Vec3 position, Quat rotation) {
    auto& pool = (*Pools)[std::string(path)];
    std::erase_if(pool, [](const Handle<SceneObject>& object) { return !object; });
    for (const Handle<SceneObject>& object : pool) {
        if (!object->IsActiveSelf()) {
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
    pool.emplace_back(made);
    return &made;
}

SceneObject* SpawnTracer(Vec3 from, Vec3 to) {
    SceneObject* tracer = Spawn(Tracer, from);
    if (!tracer) {
        return nullptr;
    }
    auto streak = tracer->GetComponent<TracerStreak>();
    streak->From = from;
    streak->To = to;
    auto line = tracer->GetComponent<LineRenderer>();
    line->SetPosition(0, from);
    line->SetPosition(1, from);
    tracer->GetComponent<PooledEffect>()->Life = glm::distance(from, to) / streak->Speed + 0.1f;
    return tracer;
}

int Idle(std::string_view path) {
    const auto found = Pools->find(path);
    if (found == Pools->end()) {
        return 0;
    }
    return static_cast<int>(
        std::ranges::count_if(found->second, [](const Handle<SceneObject>& o) { return o && !o->IsActiveSelf(); }));
}

void RegisterTemplates() {
    Resources::AddTemplate(std::string(MuzzleFlash), BuildMuzzleFlash);
    Resources::AddTemplate(std::string(Tracer), BuildTracer);
    Resources::AddTemplate(std::string(Impact), [](SceneObject& root) { BuildImpact(root, false); });
    Resources::AddTemplate(std::string(ImpactEnemy), [](SceneObject& root) { BuildImpact(root, true); });
    Resources::AddTemplate(std::string(Explosion), BuildExplosion);
    Resources::AddTemplate(std::string(FlashBurst), BuildFlashBurst);
}

} // namespace ShotEffects
} // namespace kovar
