#pragma once

#include "engine/core/math.h"

#include <array>
#include <string>

namespace kovar {

enum class ShaderKind { Surface, Flat, Screen };

/// Bits that pick a variant of a shader. Each is a preprocessor name in the source.
struct ShaderFeature {
    static constexpr unsigned Textured = 1 << 0;
    // Surface
    static constexpr unsigned Skinned = 1 << 1;
    static constexpr unsigned Lit = 1 << 2;
    static constexpr unsigned SceneryPerVertex = 1 << 3;
    static constexpr unsigned SceneryShadows = 1 << 4;
    static constexpr unsigned Occlusion = 1 << 5;
    static constexpr unsigned MovingShadows = 1 << 6;
    static constexpr unsigned SoftShadows = 1 << 7;
    static constexpr unsigned PointLights = 1 << 8;
    static constexpr unsigned Lightmapped = 1 << 9;
    static constexpr unsigned AtInfinity = 1 << 10;
    static constexpr unsigned DepthOnly = 1 << 11;
    // Flat
    static constexpr unsigned Masked = 1 << 12;
    // Screen
    static constexpr unsigned Blurring = 1 << 13;
    static constexpr unsigned Focusing = 1 << 14;
};

/// Texture units, in the order of SamplerNames. Uploads use one of their own and so disturb no binding.
enum class TextureSlot { Main, Second, SceneryShadow, MovingShadow, Occlusion, Upload };
inline constexpr std::array SamplerNames{"mainTexture", "secondTexture", "sceneryShadow", "movingShadow", "occlusion"};

/// Uniform block bindings, in the order of BlockNames.
enum class BlockSlot { View, Skin };
inline constexpr std::array BlockNames{"View", "Skin"};

/// The block "View". Colours of light are linear.
struct ViewUniforms {
    Mat4 ViewProjection;
    /// From the world to each shadow map's uv and depth.
    Mat4 ToSceneryShadow;
    Mat4 ToMovingShadow;
    /// Of the two maps: xy is a texel in uv, zw in metres.
    Vec4 ShadowTexels;
    /// From the world to the occlusion volume. The scale's w is a cell in metres.
    Vec4 OcclusionScale;
    Vec4 OcclusionOffset;
    Vec4 Eye;
    Vec4 ToSun;
    Vec4 Sun;
    Vec4 ToFill;
    Vec4 Fill;
    Vec4 AmbientSky;
    Vec4 AmbientEquator;
    Vec4 AmbientGround;
    /// A point's distance from this plane is its fog, up to the colour's alpha.
    Vec4 FogPlane;
    Vec4 Fog;
};

/// The Surface shader's `vertexValues`.
struct ObjectUniforms {
    Mat4 LocalToWorld;
    Mat4 NormalToWorld;
    Vec4 Tint{1};
    /// Scale in xy and offset in zw, as is the next.
    Vec4 UvTransform;
    Vec4 LightmapTransform;
    Vec4 EmissionAndGloss;
    /// Two-sided, opaque, additive.
    Vec4 Switches;
};

inline constexpr size_t PointLightsPerMesh = 2;

/// The Surface shader's `fragmentValues`.
struct PointLightUniforms {
    /// w is one over the range squared.
    Vec4 Position;
    Vec4 Tint;
};

struct ShaderSource {
    std::string Vertex;
    std::string Fragment;
};

ShaderSource SourceOf(ShaderKind kind, unsigned features);

} // namespace kovar
