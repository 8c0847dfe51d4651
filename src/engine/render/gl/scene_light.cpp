/*
 * Turns lighting settings and light components into the numbers that a camera's shaders read. Each
 * of the two entry points, one for the scene and one for a studio picture, overwrites the
 * uniforms, the sun's tint and shadow flag, and the list of point lights, so nothing carries over
 * from the camera before. One of them must run before the getters or the search for point lights,
 * which goes through the gathered list for one box at a time.
 */
#include "engine/render/gl/scene_light.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/roster.h"

#include <algorithm>

namespace kovar {
namespace {

/// With the default ambient light, a sun of intensity 1 shows a surface a little brighter than its own colour.
constexpr float SunStrength = 1.15f;
/// The sine of the lowest sun that casts shadows.
constexpr float LowestSun = 0.08f;

/// The shaders take a gamma of 2, which is near enough and cheap.
Vec4 Linear(Color color) {
    return {color.R * color.R, color.G * color.G, color.B * color.B, 0};
}

} // namespace

void SceneLight::GatherScene(const Camera& camera) {
    const Lighting& lighting = Lighting::Current();
    // Assigning the whole struct keeps the last camera's sun, fill or fog from lingering when the
    // steps below skip them.
    _uniforms = {.ToSun = {Axis::Up, 0}};
    _sunTint = Colors::Black;
    _sunCastsShadows = false;
    _points.clear();
    TakeAmbient(lighting);
    TakeFog(lighting.Fog, camera);

    int directionals = 0;
    for (const Light* light : Roster<Light>::All()) {
        const Color tint = light->Tint;
        if (light->Type == LightType::Point) {
            if (light->Intensity > 0 && light->Range > 0) {
                // The w holds one over the squared range, so FindPointLights can compare squared
                // distances: with a range of 10, a box 5 away has a nearness of 1 - 25 * 0.01 =
                // 0.75.
                _points.push_back({{light->Object().Position(), 1 / (light->Range * light->Range)},
                                   Vec4(tint.R, tint.G, tint.B, 0) * light->Intensity});
            }
            continue;
        }
        const Vec4 toLight(-light->Object().Forward(), 0);
        const Vec4 power = Linear(tint) * (std::max(light->Intensity, 0.0f) * lighting.Exposure * SunStrength);
        // The first directional light in the roster is the sun and the second the fill; later ones
        // are passed over. A first light of zero intensity still takes the sun's place.
        if (++directionals == 1) {
            _uniforms.ToSun = toLight;
            _uniforms.Sun = power;
            _sunTint = tint;
            // WithShadow in the scene pass divides by this y, so the threshold also keeps the
            // divisor away from zero.
            _sunCastsShadows = light->CastsShadows && toLight.y > LowestSun;
        } else if (directionals == 2) {
            _uniforms.ToFill = toLight;
            _uniforms.Fill = power;
        }
    }
}

void SceneLight::GatherStudio(const Camera& camera) {
    const Quat view = camera.Object().Rotation();
    _uniforms = {.ToSun = {view * Normalized(Vec3(-0.5f, 0.7f, -0.55f)), 0},
                 .Sun = Linear(Color::Hex(0xFFF5E6)) * SunStrength,
                 .ToFill = {view * Normalized(Vec3(0.8f, 0.35f, 0.35f)), 0},
                 .Fill = Linear(Color::Hex(0xB4C8EB))};
    _sunTint = Colors::Black;
    _sunCastsShadows = false;
    _points.clear();
    TakeAmbient({});
}

void SceneLight::TakeAmbient(const Lighting& lighting) {
    std::array colors{lighting.AmbientSkyColor, lighting.AmbientEquatorColor, lighting.AmbientGroundColor};
    float strength = lighting.Exposure;
    if (lighting.Mode == AmbientMode::Flat) {
        colors.fill(lighting.AmbientLight);
    } else if (lighting.Mode == AmbientMode::Skybox) {
        const SkySettings& sky = lighting.Sky;
        colors = {Lerp(sky.Zenith, sky.Horizon, 0.6f) * 0.8f, sky.Horizon * 0.7f, sky.Horizon * 0.5f};
        // AmbientIntensity scales the skybox mode alone, and a negative one counts as zero.
        strength *= std::max(lighting.AmbientIntensity, 0.0f);
    }
    _uniforms.AmbientSky = Linear(colors[0]) * strength;
    _uniforms.AmbientEquator = Linear(colors[1]) * strength;
    _uniforms.AmbientGround = Linear(colors[2]) * strength;
}

void SceneLight::TakeFog(const FogSettings& fog, const Camera& camera) {
    // An orthographic camera's distance means nothing.
    if (!camera.Orthographic && fog.End > fog.Start) {
        const Vec3 forward = camera.Object().Forward();
        const float start = glm::dot(forward, camera.Object().Position()) + fog.Start;
        // The dot product of this plane with a world position is the fog there. With Start 10, End
        // 60 and Amount 0.5, a point 35 ahead gets (35 - 10) * 0.01 = 0.25; the shader clamps it
        // between 0 and Amount.
        _uniforms.FogPlane = Vec4(forward, -start) * (fog.Amount / (fog.End - fog.Start));
        _uniforms.Fog = {fog.Tint.R, fog.Tint.G, fog.Tint.B, fog.Amount};
    }
}

bool SceneLight::FindPointLights(const Bounds& box, PointLights& found) const {
    std::array<float, PointLightsPerMesh> strengths{};
    found = {};
    for (const PointLightUniforms& light : _points) {
        const Vec3 position = light.Position;
        const float nearness = 1 - LengthSquared(box.ClosestPoint(position) - position) * light.Position.w;
        const float strength = nearness * glm::length(light.Tint);
        // The strengths start at zero, so a light out of reach, whose nearness is zero or less,
        // displaces nothing.
        if (const auto weakest = std::ranges::min_element(strengths); strength > *weakest) {
            *weakest = strength;
            found[weakest - strengths.begin()] = light;
        }
    }
    // The first slot is enough to look at: among equals min_element picks the first, so the first
    // light that reaches the box lands there, and a slot's strength can only grow.
    return strengths[0] > 0;
}

} // namespace kovar
