#pragma once

#include "engine/core/geometry.h"
#include "engine/render/gl/render_target.h"

namespace kovar {

/// The heights at which the sun's rays end, over a rectangle of the ground.
///
/// The map lies on the plane y = 0 rather than across the rays. Level ground then never shadows itself, a town's roof
/// lines fall along rows of texels, and no part of the map is wasted.
class ShadowMap {
public:
    /// Where the rays through a box meet the plane. `toSun` must point above the horizon.
    static Rect Footprint(const Bounds& box, Vec3 toSun);

    /// Clears the map and enters it, for casters between two heights. All around `area` stays sunlit.
    void Begin(GlDevice& device, int size, const Rect& area, float bottom, float top, Vec3 toSun);

    /// From the world to uv and depth.
    const Mat4& WorldToMap() const { return _worldToMap; }
    float TexelInUv() const { return _texelInUv; }
    float TexelInMetres() const { return _texelInMetres; }
    GLuint DepthTexture() const { return _target->DepthTexture(); }

private:
    std::optional<RenderTarget> _target;
    Mat4 _worldToMap;
    float _texelInUv = 0;
    float _texelInMetres = 0;
};

} // namespace kovar
