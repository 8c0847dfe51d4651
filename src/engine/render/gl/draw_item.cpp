/*
 * Turns a DrawItem into uniforms, raster state and a draw call. Submit leaves the program to its
 * caller, who can pick it by FeaturesOf, while SubmitShadow selects a depth-only one itself. Both
 * set the uniforms and the raster state before DrawGeometry, which sets the skin, if any, and
 * draws.
 */
#include "engine/render/gl/draw_item.h"

#include "engine/render/gl/gl_device.h"
#include "engine/render/mesh.h"

namespace kovar {
namespace {

constexpr float DecalBias = -1;
constexpr float ShadowBias = 1.2f;

Vec4 AsVector(Color color) {
    return {color.R, color.G, color.B, color.A};
}

void DrawGeometry(GlDevice& device, const DrawItem& item) {
    if (!item.Placed.Skin.empty()) {
        device.SetSkin(item.Placed.Skin);
    }
    device.Draw(*item.Placed.Shape, item.Submesh, item.SubmeshCount);
}

RasterState RasterOf(const DrawItem& item) {
    const Material& look = *item.Look;
    // A mirroring transform, such as a scale of (-1, 1, 1), reverses the winding, so the faces to
    // cull are then the front ones.
    const Culling cull = IsMirroring(item.Placed.LocalToWorld) ? Culling::Front : Culling::Back;
    return {.Blend = look.Blend,
            .Depth = look.Blend == BlendMode::Opaque ? DepthMode::TestAndWrite : DepthMode::Test,
            .Cull = look.TwoSided ? Culling::None : cull,
            .DepthBias = look.IsDecal ? DecalBias : 0};
}

} // namespace

unsigned FeaturesOf(const DrawItem& item) {
    return (item.Look->MainTexture ? ShaderFeature::Textured : 0) |
           (item.Placed.Skin.empty() ? 0 : ShaderFeature::Skinned);
}

void Submit(GlDevice& device, GlProgram& program, const DrawItem& item) {
    const Material& look = *item.Look;
    const Mat4& toWorld = item.Placed.LocalToWorld;
    // Without a Source the lightmap transform is all zero. Gloss travels in the alpha of the
    // emission, which has no other use for it.
    program.SetVertexValues(ObjectUniforms{
        .LocalToWorld = toWorld,
        .NormalToWorld = Mat4(NormalMatrix(toWorld)),
        .Tint = AsVector(look.Tint),
        .UvTransform = {look.UvScale, look.UvOffset},
        .LightmapTransform = item.Source ? Vec4(item.Source->LightmapScale, item.Source->LightmapOffset) : Vec4(),
        .EmissionAndGloss = AsVector(look.Emission.WithAlpha(look.Gloss)),
        .Switches = {look.TwoSided, look.Blend == BlendMode::Opaque, look.Blend == BlendMode::Additive, 0}});
    if (look.MainTexture) {
        device.Bind(TextureSlot::Main, *look.MainTexture);
    }
    device.Apply(RasterOf(item));
    DrawGeometry(device, item);
}

void SubmitShadow(GlDevice& device, const DrawItem& item) {
    // Only skinning moves vertices, so the texture feature is dropped: a textured surface casts
    // the shadow of its whole mesh.
    const unsigned features = ShaderFeature::DepthOnly | (FeaturesOf(item) & ShaderFeature::Skinned);
    device.Use(ShaderKind::Surface, features).SetVertexValues(ObjectUniforms{item.Placed.LocalToWorld});
    // Scenery may be single walls that face away from the sun. What moves is closed, and half of it is enough.
    const Culling cull = item.Source ? RasterOf(item).Cull : Culling::None;
    device.Apply({.Depth = DepthMode::TestAndWrite, .Cull = cull, .DepthBias = ShadowBias});
    DrawGeometry(device, item);
}

} // namespace kovar
