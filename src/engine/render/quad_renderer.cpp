/*
 * Keeps one mesh per renderer and refills it each time a camera asks for it. Place empties the
 * mesh and calls the derived class's LayOut, which adds vertices in pairs across the shape, and
 * JoinLastFour turns the newest two pairs into triangles. The mesh is shared between cameras, so
 * the next Place replaces what the last one returned.
 */
#include "engine/render/quad_renderer.h"

#include "engine/render/screen.h"

namespace kovar {
namespace {

/// How high above the ground a contact shadow has faded away.
constexpr float ContactReach = 2.5f;

} // namespace

QuadRenderer::QuadRenderer(EffectShape shape, BlendMode blend) {
    Materials = {EffectMaterial(shape, blend)};
    CastsShadows = false;
    ReceivesShadows = false;
}

PlacedMesh QuadRenderer::Place(const Viewpoint& viewpoint) {
    MeshData& data = _quads.Edit();
    // Clearing keeps the memory for the next layout. Indices must go along with the vertices they
    // point to.
    data.Vertices.clear();
    data.Submesh(0).clear();
    LayOut(viewpoint);
    return {&_quads};
}

void QuadRenderer::AddQuad(Vec3 center, Vec3 right, Vec3 up, Color32 tint) {
    // With the camera's own right and up, this points back at the camera.
    const Vec3 normal = Normalized(glm::cross(up, right));
    // Left pair, then right pair: the order JoinLastFour expects.
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
        _quads.Edit().Vertices.push_back(
            {center + right * corner.x + up * corner.y, normal, corner * 0.5f + 0.5f, tint});
    }
    JoinLastFour();
}

void QuadRenderer::AddRibbonPair(Vec3 center, Vec3 side, float u, Color32 tint) {
    std::vector<Vertex>& vertices = _quads.Edit().Vertices;
    vertices.push_back({center - side, Axis::Up, {u, 0}, tint});
    vertices.push_back({center + side, Axis::Up, {u, 1}, tint});
    // This counts the whole mesh, so a layout can hold one ribbon and nothing before it; a second
    // would be joined to the first.
    if (vertices.size() > 2) {
        JoinLastFour();
    }
}

void QuadRenderer::JoinLastFour() {
    MeshData& data = _quads.Edit();
    // Needs at least four vertices. With six in a ribbon, the new quad is 2, 3, 4 and 4, 3, 5,
    // sharing 2 and 3 with the quad before.
    const auto first = static_cast<std::uint32_t>(data.Vertices.size() - 4);
    std::vector<std::uint32_t>& indices = data.Submesh(0);
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
}

Bounds LensFlare::WorldBounds() const {
    // Larger than the quad, because LayOut also moves it towards the camera. Without brightness
    // the bounds are empty.
    return Brightness > 0 ? Bounds::Around(Object().Position(), Vec3(2 * Size * Brightness)) : Bounds();
}

void LensFlare::LayOut(const Viewpoint& viewpoint) {
    const float radius = Size * Brightness / 2;
    // Drawn a little towards the camera, so that the lamp's own housing does not cut it.
    const Vec3 center = MoveTowards(Object().Position(), viewpoint.Position, radius);
    AddQuad(center, viewpoint.Rotation * Axis::Right * radius, viewpoint.Rotation * Axis::Up * radius, Tint);
}

ContactShadow::ContactShadow() : QuadRenderer(EffectShape::Glow, BlendMode::Alpha) {
    Materials[0]->IsDecal = true;
}

Bounds ContactShadow::WorldBounds() const {
    const Vec3 position = Object().Position();
    // Deep enough for ground at the end of the fade, and high enough for ground that rises around
    // the object.
    return {position - Vec3(Radius, ContactReach, Radius), position + Radius};
}

void ContactShadow::LayOut(const Viewpoint&) {
    constexpr float lift = 0.015f;
    const Vec3 position = Object().Position();
    const std::optional<Ray> ground = FindGround ? FindGround(position) : Ray{position, Axis::Up};
    if (!ground) {
        return;
    }
    const float depth = Screen::QualityLevel() == 0 ? 0.6f : 0.4f;
    // 1 when the object is on the ground and 0 at ContactReach: 1 above it gives 0.6, so a depth
    // of 0.4 becomes 0.24.
    const float nearness = InverseLerp(ContactReach, 0, position.y - ground->Origin.y);
    const Quat tilt = FromToRotation(Axis::Up, ground->Direction);
    // The lift keeps the patch from lying in the same plane as the ground and flickering against
    // it.
    AddQuad(ground->At(lift), tilt * Axis::Right * Radius, tilt * Axis::Forward * Radius,
            Color::Hex(0x0C1020, depth * nearness));
}

} // namespace kovar
