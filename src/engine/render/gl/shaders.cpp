/*
 * Holds the GLSL text of the surface, flat and screen shaders and puts together the source of any
 * variant on request. Each variant is the preamble, a define for every feature bit that is set,
 * the declarations shared by both stages, and then the body of one stage. The bodies choose their
 * code by those defines, so features cost nothing where they are off. What the vertex stage writes
 * and the fragment stage reads is declared once, under a macro that stands for out in one and in
 * in the other.
 */
#include "engine/render/gl/shaders.h"

namespace kovar {
namespace {

/// In the order of the bits of ShaderFeature.
constexpr std::array FeatureNames{
    "TEXTURED",    "SKINNED",        "LIT",          "SCENERY_PER_VERTEX", "SCENERY_SHADOWS",
    "OCCLUSION",   "MOVING_SHADOWS", "SOFT_SHADOWS", "POINT_LIGHTS",       "LIGHTMAPPED",
    "AT_INFINITY", "DEPTH_ONLY",     "MASKED",       "BLURRING",           "FOCUSING"};

// GLSL wants the version directive before everything else, so the defines are added after this
// text. In a fragment shader of ES 3.0 floats, shadow samplers and 3D samplers have no default
// precision, and without these lines their declarations wouldn't compile.
constexpr const char* Preamble = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
precision mediump sampler3D;
uniform sampler2D mainTexture;
)";

// The software rasteriser pays dearly for each instruction of a fragment shader. So the vertex shader works out the
// finished colour twice, in the shade and in the sun, and a fragment only chooses between the two.
constexpr const char* SurfaceShared = R"(
layout(std140) uniform View {
    mat4 viewProjection, toSceneryShadow, toMovingShadow;
    vec4 shadowTexels, occlusionScale, occlusionOffset, eye, toSun, sun, toFill, fill;
    vec4 ambientSky, ambientEquator, ambientGround, fogPlane, fog;
};
uniform sampler2DShadow sceneryShadow;
uniform sampler3D occlusion;

// What no shadow reaches, a character for one, is in the sun all over: the vertex works out just that colour, and
// every triangle has one varying fewer to set up.
#if defined(LIT) && !defined(SCENERY_SHADOWS) && !defined(MOVING_SHADOWS) && !defined(OCCLUSION) && \
    !defined(POINT_LIGHTS)
#define ALWAYS_SUNLIT
#endif
// A figure without a texture gets its fog there too: across its small triangles the fog hardly changes, as it would
// across a wall's.
#if defined(ALWAYS_SUNLIT) && defined(SKINNED) && !defined(TEXTURED)
#define FOGGED_BY_VERTEX
#endif
#ifndef DEPTH_ONLY
VARYING vec4 shaded;
#ifndef FOGGED_BY_VERTEX
VARYING vec2 fogAndTint;
#endif
#endif
#if defined(LIT) && !defined(ALWAYS_SUNLIT)
VARYING vec3 sunlit;
#endif
#ifdef TEXTURED
VARYING vec2 uv;
#endif
#ifdef LIGHTMAPPED
VARYING vec2 lightmapUv;
#endif
#ifdef SCENERY_SHADOWS
VARYING vec3 inSceneryShadow;
#endif
#ifdef MOVING_SHADOWS
VARYING vec3 inMovingShadow;
#endif
#ifdef OCCLUSION
VARYING vec3 inOcclusion;
VARYING vec4 occlusionWeights;
#endif
#ifdef POINT_LIGHTS
VARYING vec3 worldPosition;
VARYING vec3 worldNormal;
#endif

vec3 Occluded(vec3 color, float amount) {
    return color * (1.0 - clamp(amount, 0.0, 1.2) * vec3(0.4, 0.4, 0.37));
}
)";

// The slots of vertexValues are named by the macros, so the code that uploads them must keep to
// the same places. A skinned vertex mixes two bones: bones.x and bones.y are their indices, below
// 256, and bones.z is the weight of the second out of 255, so 51 means 0.8 of the first and 0.2 of
// the second. Each column of a skin matrix holds a row of the transform, which is why the vector
// stands on the left. With FOGGED_BY_VERTEX, fogAndTint is a local variable, and the fog is mixed
// in at the end, after Illuminate has written the colour.
constexpr const char* SurfaceVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 meshUv;
layout(location = 3) in vec4 tint;
layout(location = 4) in vec4 bones;
layout(location = 5) in vec2 glossAndGlow;

uniform vec4 vertexValues[13];
#define localToWorld mat4(vertexValues[0], vertexValues[1], vertexValues[2], vertexValues[3])
#define normalToWorld mat3(vertexValues[4].xyz, vertexValues[5].xyz, vertexValues[6].xyz)
#define materialTint vertexValues[8]
#define uvTransform vertexValues[9]
#define lightmapTransform vertexValues[10]
#define emission vertexValues[11].rgb
#define materialGloss vertexValues[11].a
#define isTwoSided vertexValues[12].x
#define isOpaque vertexValues[12].y
#define isAdditive vertexValues[12].z

#ifdef SKINNED
layout(std140) uniform Skin { mat3x4 skin[256]; };
#endif

// From linear light to the screen, rolling off the highlights.
vec3 Tone(vec3 light) {
    return sqrt(1.06 * light * inversesqrt(1.0 + 0.4 * light * light));
}

// Takes out of an occlusion cell all that is parallel to the normal. That is not exact on slopes, which get little.
vec4 OcclusionWeights(vec3 n) {
    vec3 along = vec3(n.x, 0.5 * n.x + 0.866 * n.z, -0.5 * n.x + 0.866 * n.z);
    float level = 1.0 - n.y * n.y;
    return vec4((2.0 + level - 4.0 * along * along) / 3.0, level) * max(1.0 - 7.0 * level * n.y * n.y, 0.0);
}

vec3 InOcclusion(vec3 world, vec3 n) {
    return (world + n * occlusionScale.w) * occlusionScale.xyz + occlusionOffset.xyz;
}

vec3 InShadowMap(mat4 toMap, vec3 world, vec3 offset) {
    return (toMap * vec4(world + offset, 1.0)).xyz;
}

#ifdef LIT
void Illuminate(vec3 world, vec3 n, vec3 color) {
    vec3 toEye = normalize(eye.xyz - world);
    n *= isTwoSided * dot(n, toEye) < 0.0 ? -1.0 : 1.0;
    vec3 albedo = color * color;
    float gloss = min(glossAndGlow.x + materialGloss, 1.0);
    float facing = dot(n, toSun.xyz);

    // What faces away from the sun gets light thrown back by what faces it, which keeps two shaded walls apart.
    vec3 ambient = mix(ambientEquator.rgb, n.y > 0.0 ? ambientSky.rgb : ambientGround.rgb, abs(n.y));
    ambient += sun.rgb * 0.1 * max(-facing, 0.0) + fill.rgb * max(dot(n, toFill.xyz), 0.0);
    ambient *= 1.0 + 0.07 * (abs(n.z) - abs(n.x));

    float rim = 1.0 - max(dot(n, toEye), 0.0);
    float highlight = max(dot(n, normalize(toEye + toSun.xyz)), 0.0);
    highlight /= 28.0 - 27.0 * highlight;
    vec3 shade = albedo * ambient + ambientSky.rgb * (gloss * (0.035 * (1.0 + n.y) + 0.22 * rim * rim * rim));
    vec3 direct = sun.rgb * (albedo + gloss * highlight * 0.7) * sqrt(max(facing, 0.0)) * smoothstep(0.0, 0.3, facing);

#ifdef SCENERY_PER_VERTEX
    direct *= texture(sceneryShadow, InShadowMap(toSceneryShadow, world, n * shadowTexels.z));
    shade = Occluded(shade, dot(texture(occlusion, InOcclusion(world, n)), OcclusionWeights(n)));
#endif
#ifdef ALWAYS_SUNLIT
    shaded.rgb = mix(Tone(shade + direct), color, glossAndGlow.y) + emission;
#else
    shaded.rgb = mix(Tone(shade), color, glossAndGlow.y) + emission;
    sunlit = mix(Tone(shade + direct), color, glossAndGlow.y) + emission;
#endif

#ifdef SCENERY_SHADOWS
    inSceneryShadow = InShadowMap(toSceneryShadow, world, n * shadowTexels.z);
#endif
#ifdef MOVING_SHADOWS
    inMovingShadow = InShadowMap(toMovingShadow, world, n * shadowTexels.w);
#endif
#ifdef OCCLUSION
    inOcclusion = InOcclusion(world, n);
    occlusionWeights = OcclusionWeights(n) * (1.0 - glossAndGlow.y);
#endif
#ifdef POINT_LIGHTS
    worldPosition = world;
    worldNormal = n;
#endif
}
#endif

void main() {
#ifdef SKINNED
    mat3x4 blended = skin[int(bones.x)] * (1.0 - bones.z / 255.0) + skin[int(bones.y)] * (bones.z / 255.0);
    vec3 world = vec4(position, 1.0) * blended;
    vec3 n = vec4(normal, 0.0) * blended;
#else
    vec3 world = (localToWorld * vec4(position, 1.0)).xyz;
    vec3 n = normalToWorld * normal;
#endif
    gl_Position = viewProjection * vec4(world, 1.0);

#ifndef DEPTH_ONLY
    vec4 color = tint * materialTint;
    shaded = vec4(color.rgb + emission, max(color.a, isOpaque));
#ifdef FOGGED_BY_VERTEX
    vec2 fogAndTint;
#endif
    fogAndTint = vec2(dot(fogPlane, vec4(world, 1.0)), 1.0 - isAdditive);
#endif
#ifdef AT_INFINITY
    gl_Position.z = gl_Position.w * (0.99999 + 0.000008 * isOpaque); // the clouds before the dome
#endif
#ifdef LIT
    Illuminate(world, normalize(n), color.rgb);
#endif
#ifdef TEXTURED
    uv = meshUv * uvTransform.xy + uvTransform.zw;
#endif
#ifdef LIGHTMAPPED
    lightmapUv = meshUv * lightmapTransform.xy + lightmapTransform.zw;
#endif
#ifdef FOGGED_BY_VERTEX
    shaded.rgb = mix(shaded.rgb, fog.rgb * fogAndTint.y, clamp(fogAndTint.x, 0.0, fog.a));
#endif
}
)";

// The sunlight runs from 0 in shade to 1 in sun and is the product of both shadow maps; it blends
// the two colours from the vertex shader. Occlusion works at 70 percent in full sun. A point light
// falls off with the square of its nearness: at half its range that is 0.75 squared, about 0.56,
// and beyond the range it is zero. Fog comes last so that it covers texture and lightmap too. For
// additive materials fogAndTint.y is 0, so they fade to black, which adds nothing, rather than to
// the fog's colour.
constexpr const char* SurfaceFragment = R"(
#ifdef DEPTH_ONLY
void main() {}
#else
uniform sampler2D secondTexture;
uniform sampler2DShadow movingShadow;
uniform vec4 fragmentValues[4];
out vec4 pixel;

float SoftSunlight(sampler2DShadow map, vec3 at, float texel) {
    vec3 a = vec3(0.75, 0.35, 0.0) * texel;
    vec3 b = vec3(-a.y, a.x, 0.0);
    return 0.25 * (texture(map, at + a) + texture(map, at - a) + texture(map, at + b) + texture(map, at - b));
}

#ifdef POINT_LIGHTS
vec3 PointLight(vec4 place, vec4 light) {
    vec3 toLight = place.xyz - worldPosition;
    float squared = dot(toLight, toLight) + 0.0001;
    float near = max(1.0 - squared * place.w, 0.0);
    return light.rgb * (near * near * max(0.25 + 0.75 * dot(toLight, worldNormal) * inversesqrt(squared), 0.0));
}
#endif

void main() {
    pixel = shaded;
#if defined(LIT) && !defined(ALWAYS_SUNLIT)
    float sunlight = 1.0;
#if defined(SCENERY_SHADOWS) && defined(SOFT_SHADOWS)
    sunlight = SoftSunlight(sceneryShadow, inSceneryShadow, shadowTexels.x);
#elif defined(SCENERY_SHADOWS)
    sunlight = texture(sceneryShadow, inSceneryShadow);
#endif
#ifdef MOVING_SHADOWS
    sunlight *= SoftSunlight(movingShadow, inMovingShadow, shadowTexels.y);
#endif
    pixel.rgb = mix(shaded.rgb, sunlit, sunlight);
#ifdef OCCLUSION
    pixel.rgb = Occluded(pixel.rgb, dot(texture(occlusion, inOcclusion), occlusionWeights) * (1.0 - 0.3 * sunlight));
#endif
#ifdef POINT_LIGHTS
    pixel.rgb += (shaded.rgb + 0.1) *
                 (PointLight(fragmentValues[0], fragmentValues[1]) + PointLight(fragmentValues[2], fragmentValues[3]));
#endif
#endif
#ifdef TEXTURED
    pixel *= texture(mainTexture, uv, -0.5); // sharper, for want of anisotropic filtering
#endif
#ifdef LIGHTMAPPED
    pixel.rgb *= texture(secondTexture, lightmapUv).rgb;
#endif
#if !defined(AT_INFINITY) && !defined(FOGGED_BY_VERTEX)
    pixel.rgb = mix(pixel.rgb, fog.rgb * fogAndTint.y, clamp(fogAndTint.x, 0.0, fog.a));
#endif
}
#endif
)";

// The mask is measured in the units of the vertex positions, so masked variants hand the position
// on beside the clip coordinates.
constexpr const char* FlatShared = R"(
VARYING vec2 uv;
VARYING vec4 color;
#ifdef MASKED
VARYING vec2 onScreen;
#endif
)";

// Maps positions from 0 up to the screen's size onto -1 to 1: on a screen 800 wide, an x of 200
// becomes -0.5. A y of 0 lies at the lower edge of clip space.
constexpr const char* FlatVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 2) in vec2 vertexUv;
layout(location = 3) in vec4 tint;
uniform vec4 vertexValues[1]; // the screen's size

void main() {
    gl_Position = vec4(position / vertexValues[0].xy * 2.0 - 1.0, 0.0, 1.0);
    uv = vertexUv;
    color = tint;
#ifdef MASKED
    onScreen = position;
#endif
}
)";

// The mask is a rectangle with rounded corners, and outside is the signed distance from its edge.
// With a half size of 50 by 20 and a radius of 5, a point 50 to the right of the centre has beyond
// = (5, -15), so outside = 5 + 0 - 5 = 0 and the alpha is halved. Half a unit further in it is
// whole, half a unit further out it is gone, which smooths the edge.
constexpr const char* FlatFragment = R"(
uniform vec4 fragmentValues[2]; // the mask's centre and half size; its radius
out vec4 pixel;

void main() {
    pixel = color;
#ifdef TEXTURED
    pixel *= texture(mainTexture, uv);
#endif
#ifdef MASKED
    float radius = fragmentValues[1].x;
    vec2 beyond = abs(onScreen - fragmentValues[0].xy) - fragmentValues[0].zw + radius;
    float outside = length(max(beyond, 0.0)) + min(max(beyond.x, beyond.y), 0.0) - radius;
    pixel.a *= clamp(0.5 - outside, 0.0, 1.0);
#endif
}
)";

// A version of its own for both stages, without the colour that flat drawing carries.
constexpr const char* ScreenShared = "VARYING vec2 uv;\n";

// Needs no vertex buffer: the vertex numbers 0, 1 and 2 give the corners (-1, -1), (3, -1) and
// (-1, 3), one triangle that covers the whole screen. The uv runs from 0 to 1 across the visible
// part. The caller must draw exactly three vertices.
constexpr const char* ScreenVertex = R"(
void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The blur takes five samples along the one direction in reach, so blurring both ways takes two
// passes. The weights add up to 0.3 + 2 * 0.24 + 2 * 0.11 = 1, which keeps the brightness.
// Focusing writes the amount of blur to alpha: a circle of 0.2 or less gives 0, 0.6 gives 0.5, and
// 1 or more gives 1. Its depth texture is declared highp because a sampler2D is lowp by default.
constexpr const char* ScreenFragment = R"(
uniform highp sampler2D secondTexture;
uniform vec4 fragmentValues[1];
out vec4 pixel;

void main() {
    pixel = texture(mainTexture, uv);
#ifdef BLURRING
    vec2 reach = fragmentValues[0].xy;
    pixel = 0.3 * pixel + 0.24 * (texture(mainTexture, uv + 0.5 * reach) + texture(mainTexture, uv - 0.5 * reach)) +
            0.11 * (texture(mainTexture, uv + reach) + texture(mainTexture, uv - reach));
#endif
#ifdef FOCUSING
    // The depth buffer is linear in one over the distance, and so is the circle of confusion.
    pixel.a = smoothstep(0.2, 1.0, abs(texture(secondTexture, uv).r * fragmentValues[0].x + fragmentValues[0].y));
#endif
}
)";

} // namespace

// Builds the text of both stages for one variant; it compiles nothing. Both start from the same
// head, so a feature can't be on in one stage and off in the other.
ShaderSource SourceOf(ShaderKind kind, unsigned features) {
    std::string head = Preamble;
    for (size_t bit = 0; bit < FeatureNames.size(); ++bit) {
        // Bit n switches on the nth name, so 5, binary 101, defines TEXTURED and LIT. Reordering
        // the names or the bits of ShaderFeature alone would silently switch on the wrong code.
        // Bits past the last name are ignored.
        if (features >> bit & 1) {
            // A directive ends with its line, so each define needs its own line break.
            head += std::string("#define ") + FeatureNames[bit] + "\n";
        }
    }
    const auto assemble = [&head](const char* shared, const char* vertex, const char* fragment) {
        // VARYING has to be defined before the shared part, which uses it in its declarations.
        return ShaderSource{head + "#define VARYING out\n" + shared + vertex,
                            head + "#define VARYING in\n" + shared + fragment};
    };
    switch (kind) {
    case ShaderKind::Surface: return assemble(SurfaceShared, SurfaceVertex, SurfaceFragment);
    case ShaderKind::Flat: return assemble(FlatShared, FlatVertex, FlatFragment);
    // Any kind other than the two above gets the full-screen shader.
    default: return assemble(ScreenShared, ScreenVertex, ScreenFragment);
    }
}

} // namespace kovar
