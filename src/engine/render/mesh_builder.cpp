/*
 * Builds shapes out of rings: RingAt lays an outline into the builder's local space, and Solid
 * skins a row of such rings, closes both ends and adds the result to `_data`. Box goes through
 * Limb, round shapes through Lathe, and extrusions through ExtrudePlan, while Picture and Append
 * add finished geometry directly. Shapes read `_state` at the moment they are called, so brush,
 * transform and shading have to be set first. Push and Pop bracket temporary changes to it, and
 * Take hands over the geometry but leaves the state as it was.
 */
#include "engine/render/mesh_builder.h"

#include "engine/render/polygon.h"

#include <algorithm>
#include <utility>

namespace kovar {
namespace {

/// Eight corners, pairs of which fall together if `cut` is 0.
std::vector<Vec2> CutRectangle(Vec2 size, Vec2 cut) {
    // For size (2, 2) and cut (0.5, 0.5), outer is 1 and inner 0.5, so the loop begins (0.5, -1),
    // (1, -0.5), (1, 0.5). The count stays at eight even without a cut, so that Solid can pair the
    // ring with a cut one.
    const Vec2 outer = size * 0.5f;
    const Vec2 inner = outer - cut;
    return {{inner.x, -outer.y}, {outer.x, -inner.y}, {outer.x, inner.y},   {inner.x, outer.y},
            {-inner.x, outer.y}, {-outer.x, inner.y}, {-outer.x, -inner.y}, {-inner.x, -outer.y}};
}

std::vector<Vec2> SectionOutline(const LoftSection& section, int sides) {
    if (sides == 8) {
        // A regular octagon of width 1 loses 0.293 at a corner: the sides left are 1 - 2 * 0.293 =
        // 0.414 long, and so are the cuts, 0.293 * 1.414.
        constexpr float cutOfOctagon = 0.293f;
        return CutRectangle(section.Size, section.Size * cutOfOctagon * section.Roundness);
    }
    // A power below 1 pushes the points of a circle out towards the corners of a square: at 45
    // degrees, 0.707 becomes 0.707^0.15 = 0.95. A power of 0 would heap points onto the corners,
    // hence the lower limit.
    constexpr float squarest = 0.15f;
    const float power = Lerp(squarest, 1.0f, section.Roundness);
    std::vector<Vec2> outline = Polygon2D::Ellipse(Vec2(1), sides);
    for (Vec2& point : outline) {
        point = glm::sign(point) * glm::pow(glm::abs(point), Vec2(power)) * section.Size * 0.5f;
    }
    return outline;
}

/// Turns Y to `direction`, and keeps X as near to where it was as it can.
Quat Along(Vec3 direction) {
    const Vec3 y = Normalized(direction);
    const Vec3 x = Normalized(ProjectOnPlane(Axis::Right, y));
    // A direction along X leaves nothing of Right to project, so a turn from Up serves instead.
    // Otherwise x, y and their cross product form a right-handed frame, which a quaternion needs,
    // as it cannot hold a mirroring.
    return x == Vec3() || y == Vec3() ? FromToRotation(Axis::Up, y) : glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

} // namespace

MeshBuilder& MeshBuilder::Paint(Color tint) {
    _state.Brush.Tint = tint;
    return *this;
}

MeshBuilder& MeshBuilder::Gloss(float gloss) {
    _state.Brush.Gloss = Color32::ToByte(gloss);
    return *this;
}

MeshBuilder& MeshBuilder::Glow(float glow) {
    _state.Brush.Glow = Color32::ToByte(glow);
    return *this;
}

MeshBuilder& MeshBuilder::Bone(int bone) {
    // Both slots get the bone, so the vertex follows it alone whatever SecondBoneShare says. The
    // index has to fit in a byte.
    _state.Brush.Bones.fill(static_cast<std::uint8_t>(bone));
    return *this;
}

MeshBuilder& MeshBuilder::Submesh(int index) {
    _state.Submesh = index;
    return *this;
}

MeshBuilder& MeshBuilder::Smooth(float maxAngle) {
    _state.SmoothAngle = maxAngle;
    return *this;
}

MeshBuilder& MeshBuilder::UvScale(float repeatsPerMetre) {
    _state.UvScale = repeatsPerMetre;
    return *this;
}

MeshBuilder& MeshBuilder::Push() {
    _saved.push_back(_state);
    return *this;
}

MeshBuilder& MeshBuilder::Pop() {
    // With nothing saved, size() - 1 wraps to a huge index and at() throws std::out_of_range.
    // Submesh, smoothing angle and UV scale come back too.
    _state = _saved.at(_saved.size() - 1);
    _saved.pop_back();
    return *this;
}

MeshBuilder& MeshBuilder::Move(Vec3 offset) {
    // Multiplying on the right makes the newest step act on points first: after Move and then
    // Turn, a shape turns about its own origin and is then moved.
    _state.Transform *= Compose(offset, {});
    return *this;
}

MeshBuilder& MeshBuilder::Turn(Quat rotation) {
    _state.Transform *= Compose({}, rotation);
    return *this;
}

MeshBuilder& MeshBuilder::Scale(Vec3 factors) {
    _state.Transform *= Compose({}, {}, factors);
    return *this;
}

MeshBuilder& MeshBuilder::BothSides(const std::function<void(int side)>& build) {
    for (const int side : {1, -1}) {
        // The negative X scale reverses the winding, which Solid and Face put right. `build` has
        // to pop whatever it pushes, or the Pop below restores the wrong state.
        Push().Scale({side, 1, 1});
        build(side);
        Pop();
    }
    return *this;
}

MeshBuilder& MeshBuilder::Box(Vec3 center, Vec3 size, float bevel) {
    const Vec3 rise(0, size.y / 2, 0);
    return Limb(center - rise, center + rise, {size.x, size.z}, {size.x, size.z}, bevel);
}

MeshBuilder& MeshBuilder::Limb(Vec3 from, Vec3 to, Vec2 fromSize, Vec2 toSize, float bevel) {
    const float thinnest = std::min({fromSize.x, fromSize.y, toSize.x, toSize.y, glm::distance(from, to)});
    // At most half the thinnest measure, length included: more would give the inset ends a
    // negative size or make the two middle rings pass each other.
    bevel = Clamp(bevel, 0, thinnest / 2);
    const Quat turn = Along(to - from);
    const Vec3 step = Normalized(to - from) * bevel;
    // Without a bevel the rings weld in pairs, leaving 4 + 4 points and 12 triangles. With one
    // there are 4 + 8 + 8 + 4 = 24 points, and a closed skin over them has 2 * 24 - 4 = 44
    // triangles.
    return Solid({RingAt(CutRectangle(fromSize - 2 * bevel, {}), from, turn),
                  RingAt(CutRectangle(fromSize, Vec2(bevel)), from + step, turn),
                  RingAt(CutRectangle(toSize, Vec2(bevel)), to - step, turn),
                  RingAt(CutRectangle(toSize - 2 * bevel, {}), to, turn)});
}

MeshBuilder& MeshBuilder::Cylinder(Vec3 from, Vec3 to, float radius, int sides, float bevel) {
    const float length = glm::distance(from, to);
    bevel = Clamp(bevel, 0, std::min(radius, length / 2));
    Push().Move(from).Turn(Along(to - from));
    return Lathe({{radius - bevel, 0}, {radius, bevel}, {radius, length - bevel}, {radius - bevel, length}}, sides)
        .Pop();
}

MeshBuilder& MeshBuilder::Cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides) {
    Push().Move(from).Turn(Along(to - from));
    return Lathe({{fromRadius, 0}, {toRadius, glm::distance(from, to)}}, sides).Pop();
}

MeshBuilder& MeshBuilder::Sphere(Vec3 center, Vec3 radii, int sides) {
    const int bands = std::max(2, (sides + 1) / 2);
    std::vector<Vec2> profile{{0, -1}};
    for (int band = 1; band < bands; ++band) {
        // Twelve sides give 6 bands of 30 degrees; the first ring has radius sin 30 = 0.5 at
        // height -0.866. The poles have radius 0, so their rings weld into single points.
        profile.emplace_back(std::sin(Pi * band / bands), -std::cos(Pi * band / bands));
    }
    profile.emplace_back(0, 1);
    return Push().Move(center).Scale(radii).Lathe(profile, sides).Pop();
}

MeshBuilder& MeshBuilder::Lathe(const std::vector<Vec2>& profile, int sides) {
    std::vector<Ring> rings;
    for (const Vec2 point : profile) {
        rings.push_back(RingAt(Polygon2D::Ellipse(Vec2(point.x), sides), {0, point.y, 0}));
    }
    return Solid(rings);
}

MeshBuilder& MeshBuilder::Loft(const std::vector<LoftSection>& sections, int sides) {
    std::vector<Ring> rings;
    for (const LoftSection& section : sections) {
        Vertex& brush =
            rings.emplace_back(RingAt(SectionOutline(section, sides), section.Center, section.Rotation)).Brush;
        if (section.Tint) {
            brush.Tint = *section.Tint;
        }
        if (section.Bone >= 0) {
            brush.Bones.fill(static_cast<std::uint8_t>(section.Bone));
        }
        if (section.SecondBone >= 0) {
            // The first slot keeps the section's bone or, without one, the brush's.
            brush.Bones[1] = static_cast<std::uint8_t>(section.SecondBone);
            brush.SecondBoneShare = Color32::ToByte(section.SecondBoneShare);
        }
    }
    return Solid(rings);
}

MeshBuilder& MeshBuilder::Tube(const std::vector<Vec3>& path, float radius, int sides) {
    const std::vector<Vec2> outline = Polygon2D::Ellipse(Vec2(radius), sides);
    std::vector<Ring> rings;
    Quat turn;
    for (size_t i = 0; i < path.size(); ++i) {
        // At a bend the ring faces the sum of both directions, halfway between them. An end has
        // one direction, and the other stays zero.
        const Vec3 in = i > 0 ? Normalized(path[i] - path[i - 1]) : Vec3();
        const Vec3 out = i + 1 < path.size() ? Normalized(path[i + 1] - path[i]) : Vec3();
        // Each ring is turned from the one before, so that the tube does not twist.
        turn = FromToRotation(turn * Axis::Up, in + out) * turn;
        rings.push_back(RingAt(outline, path[i], turn));
    }
    return Solid(rings);
}

MeshBuilder& MeshBuilder::Extrude(const std::vector<Vec2>& outline, float depth, float bevel) {
    return Push().Turn(-90, 0, 0).ExtrudePlan(outline, -depth / 2, depth / 2, bevel).Pop();
}

MeshBuilder& MeshBuilder::ExtrudeSide(const std::vector<Vec2>& outline, float width, float bevel) {
    return Push().Turn(0, -90, 0).Extrude(outline, width, bevel).Pop();
}

MeshBuilder& MeshBuilder::ExtrudePlan(const std::vector<Vec2>& outline, float bottom, float top, float bevel) {
    bevel = Clamp(bevel, 0, (top - bottom) / 2);
    // The inset needs as many points as the outline, since Solid joins rings point by point.
    const std::vector<Vec2> inset = Polygon2D::Inset(outline, bevel);
    return Solid({RingAt(inset, {0, bottom, 0}), RingAt(outline, {0, bottom + bevel, 0}),
                  RingAt(outline, {0, top - bevel, 0}), RingAt(inset, {0, top, 0})});
}

MeshBuilder& MeshBuilder::Picture(Vec3 center, Vec2 size) {
    MeshData quad{.Submeshes = {{0, 1, 2, 0, 2, 3}}};
    for (const Vec2 uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        Vertex& vertex = quad.Vertices.emplace_back(_state.Brush);
        vertex.Position = center + Vec3((uv - 0.5f) * size, 0);
        vertex.Normal = -Axis::Forward;
        vertex.Uv = uv;
    }
    _data.Append(quad, _state.Transform, _state.Submesh);
    return *this;
}

MeshBuilder& MeshBuilder::Append(const MeshData& other) {
    _data.Append(other, _state.Transform);
    return *this;
}

MeshBuilder& MeshBuilder::Modify(size_t mark, const std::function<void(Vertex&)>& change) {
    // `mark` must not exceed the vertex count, and one from before Take may do so afterwards. A
    // vertex that triangles share is changed once.
    std::ranges::for_each(std::span(_data.Vertices).subspan(mark), change);
    return *this;
}

MeshData MeshBuilder::Take() {
    return std::exchange(_data, {});
}

MeshBuilder::Ring MeshBuilder::RingAt(const std::vector<Vec2>& outline, Vec3 center, Quat rotation) const {
    Ring ring{.Brush = _state.Brush};
    ring.Points.reserve(outline.size());
    for (const Vec2 point : outline) {
        ring.Points.push_back(center + rotation * Vec3(point.x, 0, point.y));
    }
    return ring;
}

MeshPtr LazyMesh(std::function<void(MeshBuilder&)> build) {
    // `build` runs later, so what it captures by reference has to live until then.
    return std::make_shared<Mesh>([build = std::move(build)] {
        MeshBuilder builder;
        build(builder);
        return builder.Take();
    });
}

} // namespace kovar
