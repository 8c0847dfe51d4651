#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace kovar {

class Texture;

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

struct SkySettings {
    Color Zenith = Color::Hex(0x3277CF);
    Color Horizon = Color::Hex(0xD3E4EE);
    Color Cloud = Color::Hex(0xFFFBF4);
    int CloudCount = 16;

    bool operator==(const SkySettings&) const = default;
};

/// Grows evenly with depth.
struct FogSettings {
    Color Tint = Color::Hex(0xCFDFEA);
    float Start = 12;
    float End = 240;
    /// The most that it hides, reached at End. 0 is no fog.
    float Amount = 0.8f;
};

struct LightmapEntry {
    std::shared_ptr<Texture> ColorTexture;
    std::shared_ptr<Texture> DirectionalTexture;
};

/// The light, sky and air of the scene. As it starts it is a clear warm day, given a sun.
struct Lighting {
    /// The current engine's; change it at will.
    static Lighting& Current();

    /// Skybox takes the sky's colours times AmbientIntensity, Flat takes AmbientLight, and the others take the three
    /// colours that fall on what faces up, sideways and down.
    AmbientMode Mode = AmbientMode::Trilight;
    Color AmbientLight = Color::Hex(0x9CA4B4);
    Color AmbientSkyColor = Color::Hex(0x9BB0D8);
    Color AmbientEquatorColor = Color::Hex(0xB2B5C6);
    Color AmbientGroundColor = Color::Hex(0xAE9880);
    float AmbientIntensity = 1;

    SkySettings Sky;
    FogSettings Fog;
    /// Scales all light before highlights are rolled off.
    float Exposure = 1;
    /// How far from the camera things that move cast shadows. The shorter, the sharper: a close-up wants about 6.
    float ShadowDistance = 24;

    std::vector<LightmapEntry> Lightmaps;
};

/// Makes its Settings the current lighting when it is enabled; the lightmap table stays as it is.
class LightingSetup : public Component {
public:
    Lighting Settings;

protected:
    int ExecutionOrder() const override { return -100; }
    void OnEnable() override;
};

} // namespace kovar
