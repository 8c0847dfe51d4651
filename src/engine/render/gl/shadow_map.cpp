#include "engine/render/gl/shadow_map.h"

#include "engine/render/gl/gl_device.h"

namespace kovar {
namespace {

/// How far a ray moves over the ground for each metre that it falls.
Vec2 Drift(Vec3 toSun) {
    return -Vec2(toSun.x, toSun.z) / toSun.y;
}

} // namespace

Rect ShadowMap::Footprint(const Bounds& box, Vec3 toSun) {
    const Vec2 low = Drift(toSun) * box.Min.y;
    const Vec2 high = Drift(toSun) * box.Max.y;
    return {Vec2(box.Min.x, box.Min.z) + glm::min(low, high), Vec2(box.Max.x, box.Max.z) + glm::max(low, high)};
}

void ShadowMap::Begin(GlDevice& device, int size, const Rect& area, float bottom, float top, Vec3 toSun) {
    const Vec2 drift = Drift(toSun);
    _worldToMap = glm::transpose(Mat4(Vec4(1, drift.x, 0, -area.Min.x) / area.Width(),
                                      Vec4(0, drift.y, 1, -area.Min.y) / area.Height(),
                                      Vec4(0, -1, 0, top) / (top - bottom), Vec4(0, 0, 0, 1)));
    _texelInUv = 1.0f / size;
    _texelInMetres = std::max(area.Width(), area.Height()) / size;

    RenderTarget::Reuse(_target, device, TargetKind::Shadow, {size, size}).Frame().Enter();
    device.Apply({.Depth = DepthMode::TestAndWrite});
    glClear(GL_DEPTH_BUFFER_BIT);

    // The outermost texels stay empty, because a look-up beyond the map reads those.
    glViewport(1, 1, size - 2, size - 2);
    const float inset = static_cast<float>(size) / (size - 2);
    device.SetView({.ViewProjection = Compose({-inset, -inset, -1}, {}, {2 * inset, 2 * inset, 2}) * _worldToMap});
}

} // namespace kovar
