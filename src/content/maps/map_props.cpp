/*
 * Builds the props that stand on a map, as picture, as collision or as both. AddProp wraps the
 * prop in a PropFrame and hands it to the function for its kind, which describes the shape in the
 * prop's own space. The frame converts solids to world space and stores them; drawing goes through
 * a brush that it has already set to the prop's place. Collision is often simpler than the picture
 * and has its own numbers, so a change of size has to be made in both.
 */
#include "content/maps/map_painter.h"
#include "content/maps/map_scene.h"
#include "engine/core/math.h"

#include <cmath>

namespace kovar {
namespace {

// Default colours. Where one goes through Paint, the prop's tint replaces it; through PaintFixed
// it stays.
constexpr Color Wood = Color::Hex(0xB98A52);
constexpr Color DarkWood = Color::Hex(0x8E6639);
constexpr Color Iron = Color::Hex(0x33383F);
constexpr Color Stone = Color::Hex(0xCFC4AE);
constexpr Color Leaves = Color::Hex(0x5E8A3C);
constexpr Color Needles = Color::Hex(0x3F6B45);
constexpr Color Bark = Color::Hex(0x6B5138);
constexpr Color Sacking = Color::Hex(0xB8A47A);

/// Places the prop's boxes and draws them, in the prop's own space: x right, y up, z forward, in metres before Scale.
class PropFrame {
public:
    // The prop is held by reference and has to outlive the frame. The push made here stays in
    // force until the destructor pops it.
    PropFrame(const MapProp& prop, MapPainter* painter, MapSolids* solids)
        : _prop(prop), _painter(painter), _solids(solids) {
        if (_painter) {
            _painter->Mesh.Push().Move(prop.At).Turn(0, prop.Yaw, 0).Scale(Vec3(prop.Scale));
        }
    }
    ~PropFrame() {
        if (_painter) {
            _painter->Mesh.Pop();
        }
    }
    // A copy would pop the brush a second time.
    PropFrame(const PropFrame&) = delete;
    PropFrame& operator=(const PropFrame&) = delete;

    /// Null in a pass that only collects solids.
    MapPainter* Painter() const { return _painter; }
    // Null means that nothing is to be drawn, so callers use the result as their test. The builder
    // is shared: a later Paint or PaintFixed also changes the brush for a pointer already held.
    MeshBuilder* Paint(Surface surface, Color own) const {
        return _painter ? &_painter->Use(surface, own, _prop.Tint) : nullptr;
    }
    MeshBuilder* PaintFixed(Surface surface, Color tint, float gloss = 0) const {
        return _painter ? &_painter->Use(surface, tint, gloss) : nullptr;
    }

    // Solids have no brush to place them, so scale, turn and move are worked out by hand. A centre
    // of (0, 0.5, 0) in a prop at (10, 0, 5) with scale 2 lands at (10, 1, 5). `yaw` turns the box
    // about its own centre: 4 in a prop turned by 30 gives 34.
    void Solid(Vec3 center, Vec3 size, float yaw = 0) const {
        if (_solids) {
            const Vec3 world = _prop.At + Euler(0, _prop.Yaw, 0) * (center * _prop.Scale);
            _solids->AddBox(world, size * _prop.Scale, _prop.Yaw + yaw);
        }
    }
    /// Drawn closed and opaque at least this large.
    void Hides(Vec3 center, Vec3 size, float bevel = 0) const {
        // AddHiding judges the scaled size. A low wall, 3 by 1 by 0.5, just qualifies at scale 1
        // and is left out at 0.9.
        if (_solids) {
            const Vec3 world = _prop.At + Euler(0, _prop.Yaw, 0) * (center * _prop.Scale);
            _solids->AddHiding(world, size * _prop.Scale, _prop.Yaw, bevel * _prop.Scale);
        }
    }
    void SolidHull(const std::vector<Vec3>& points) const {
        if (_solids) {
            std::vector<Vec3> world;
            for (const Vec3 point : points) {
                world.push_back(_prop.At + Euler(0, _prop.Yaw, 0) * (point * _prop.Scale));
            }
            _solids->Hulls.push_back(std::move(world));
        }
    }

private:
    const MapProp& _prop;
    MapPainter* _painter;
    MapSolids* _solids;
};

// `at` is the middle of the bottom face, hence the half size added to the solid's centre.
void Crate(const PropFrame& frame, Vec3 at, float size, float yaw) {
    frame.Solid(at + Vec3(0, size / 2, 0), Vec3(size), yaw);
    MapPainter* painter = frame.Painter();
    if (!painter) {
        return;
    }
    MeshBuilder& mesh = painter->Mesh;
    // From here on the crate is one unit wide, so the numbers below are shares of `size`.
    mesh.Push().Move(at).Turn(0, yaw, 0).Scale(Vec3(size));
    frame.Paint(Surface::Planks, Wood)->Box({0, 0.5f, 0}, Vec3(0.94f));
    // The turn is not undone within the loop, so it adds up to 90, 180, 270 and 360 degrees. Each
    // round adds one corner post and the two rails of one side.
    for (int side = 0; side < 4; ++side) {
        frame.PaintFixed(Surface::Plain, DarkWood)->Turn(0, 90, 0).Box({0.45f, 0.5f, 0.45f}, {0.11f, 1, 0.11f}, 0.012f);
        mesh.Box({0, 0.05f, 0.45f}, {0.8f, 0.1f, 0.1f}).Box({0, 0.95f, 0.45f}, {0.8f, 0.1f, 0.1f});
    }
    mesh.Pop();
}

void Container(const PropFrame& frame) {
    constexpr Vec3 size{2.44f, 2.6f, 6.06f};
    constexpr float bevel = 0.03f;
    frame.Solid({0, size.y / 2, 0}, size);
    frame.Hides({0, size.y / 2, 0}, size, bevel);
    if (MeshBuilder* mesh = frame.Paint(Surface::RibbedSteel, Color::Hex(0x2F8088))) {
        mesh->Box({0, size.y / 2, 0}, size, bevel);
        frame.PaintFixed(Surface::Plain, Iron);
        // The posts reach 1.23 and 3.04 from the middle, 0.01 beyond the walls at 1.22 and 3.03,
        // so that the surfaces do not coincide and flicker.
        for (const float x : {-1.0f, 1.0f}) {
            for (const float z : {-1.0f, 1.0f}) {
                mesh->Box({x * 1.14f, size.y / 2, z * 2.95f}, {0.18f, size.y + 0.02f, 0.18f});
            }
        }
        mesh->Box({0, size.y - 0.05f, 0}, {size.x + 0.02f, 0.12f, size.z + 0.02f});
        mesh->Box({0, 0.06f, 0}, {size.x + 0.02f, 0.12f, size.z + 0.02f});
        for (const float x : {-0.35f, 0.35f}) {
            mesh->Box({x, 1.3f, size.z / 2 + 0.03f}, {0.05f, 2.3f, 0.05f});
        }
    }
}

void Barrel(const PropFrame& frame, Vec3 at) {
    // The eight corners of a box around the barrel. They reach 0.42 from the axis, while the drawn
    // body has a radius of 0.3.
    frame.SolidHull({at + Vec3(-0.3f, 0, -0.3f), at + Vec3(0.3f, 0, -0.3f), at + Vec3(-0.3f, 0, 0.3f),
                     at + Vec3(0.3f, 0, 0.3f), at + Vec3(-0.3f, 0.95f, -0.3f), at + Vec3(0.3f, 0.95f, -0.3f),
                     at + Vec3(-0.3f, 0.95f, 0.3f), at + Vec3(0.3f, 0.95f, 0.3f)});
    if (MeshBuilder* mesh = frame.Paint(Surface::SteelPlates, Color::Hex(0xB5452F))) {
        mesh->Push().Smooth();
        mesh->Cylinder(at, at + Vec3(0, 0.95f, 0), 0.3f, 14);
        frame.PaintFixed(Surface::Plain, Iron)->Smooth();
        for (const float y : {0.2f, 0.75f}) {
            mesh->Cylinder(at + Vec3(0, y, 0), at + Vec3(0, y + 0.05f, 0), 0.315f, 14);
        }
        mesh->Pop();
    }
}

void Pallets(const PropFrame& frame) {
    frame.Solid({0, 0.6f, 0}, {1.2f, 1.2f, 1.0f});
    if (MeshBuilder* mesh = frame.Paint(Surface::Planks, Color::Hex(0xC9A46E))) {
        // Each layer is 0.2 high: bearers up to 0.14, then a deck from 0.145 to 0.195. Six of them
        // end at 1.195, just under the solid's 1.2.
        for (int layer = 0; layer < 6; ++layer) {
            const float y = static_cast<float>(layer) * 0.2f;
            mesh->Box({0, y + 0.17f, 0}, {1.2f, 0.05f, 1.0f});
            for (const float z : {-0.42f, 0.0f, 0.42f}) {
                mesh->Box({0, y + 0.07f, z}, {1.16f, 0.14f, 0.12f});
            }
        }
    }
}

void LowWall(const PropFrame& frame) {
    frame.Solid({0, 0.55f, 0}, {3, 1.1f, 0.5f});
    // Lists the body alone. The solid is 0.1 higher, as it takes in the coping drawn on top.
    frame.Hides({0, 0.5f, 0}, {3, 1, 0.5f});
    if (MeshBuilder* mesh = frame.Paint(Surface::StoneBlocks, Stone)) {
        mesh->Box({0, 0.5f, 0}, {3, 1, 0.5f});
        frame.PaintFixed(Surface::Plain, Color::Hex(0xE4DAC6))->Box({0, 1.05f, 0}, {3.1f, 0.1f, 0.6f}, 0.02f);
    }
}

void Sandbags(const PropFrame& frame) {
    frame.Solid({0, 0.5f, 0}, {2.6f, 1.0f, 0.8f});
    if (MeshBuilder* mesh = frame.Paint(Surface::Cloth, Sacking)) {
        mesh->Smooth();
        for (int row = 0; row < 4; ++row) {
            const float offset = row % 2 == 0 ? 0 : 0.3f;
            for (int bag = 0; bag < 4; ++bag) {
                const float x = -0.95f + static_cast<float>(bag) * 0.62f + offset;
                // Odd rows are shifted by 0.3, which would put their fourth bag at 1.21. It is
                // skipped, so the rows hold four and three bags in turn.
                if (x < 1.2f) {
                    mesh->Sphere({x, 0.13f + static_cast<float>(row) * 0.24f, 0}, {0.33f, 0.14f, 0.38f}, 8);
                }
            }
        }
        mesh->Flat();
    }
}

void Arch(const PropFrame& frame) {
    for (const float x : {-2.0f, 2.0f}) {
        frame.Solid({x, 2, 0}, {1, 4, 1});
    }
    frame.Solid({0, 4.4f, 0}, {5, 0.8f, 1});
    if (MeshBuilder* mesh = frame.Paint(Surface::StoneBlocks, Stone)) {
        for (const float x : {-2.0f, 2.0f}) {
            mesh->Box({x, 2, 0}, {1, 4, 1}, 0.03f);
            mesh->Box({x, 0.2f, 0}, {1.2f, 0.4f, 1.2f});
        }
        mesh->Push().Move({0, 0, -0.5f});
        std::vector<Vec2> outline{{-2.5f, 4.8f}, {-2.5f, 3.6f}, {-1.5f, 3.6f}};
        // The underside of the arch is half an ellipse from (-1.5, 3.6) over (0, 4.3) to (1.5,
        // 3.6). Its ends, i = 0 and i = 8, are left out because the outline has those points
        // already.
        for (int i = 1; i < 8; ++i) {
            const float angle = Pi - static_cast<float>(i) * Pi / 8;
            outline.push_back({std::cos(angle) * 1.5f, 3.6f + std::sin(angle) * 0.7f});
        }
        outline.insert(outline.end(), {{1.5f, 3.6f}, {2.5f, 3.6f}, {2.5f, 4.8f}});
        // The points are listed counterclockwise, seen with x to the right and y up; Extrude gets
        // them clockwise.
        std::reverse(outline.begin(), outline.end());
        mesh->Move({0, 0, 0.5f}).Extrude(outline, 1);
        mesh->Pop();
        frame.PaintFixed(Surface::Plain, Color::Hex(0xE9DFCB))->Box({0, 4.85f, 0}, {5.3f, 0.14f, 1.2f});
    }
}

void Tree(const PropFrame& frame, bool isPine) {
    // Only the trunk collides, up to a height of 3; the crown is picture.
    frame.Solid({0, 1.5f, 0}, {0.45f, 3, 0.45f});
    MapPainter* painter = frame.Painter();
    if (!painter) {
        return;
    }
    MeshBuilder& mesh = painter->Mesh;
    frame.PaintFixed(Surface::Plain, Bark)->Cone({}, {0.1f, isPine ? 2.6f : 3.2f, 0}, 0.24f, 0.12f, 7);
    if (isPine) {
        frame.Paint(Surface::Plain, Needles);
        for (int tier = 0; tier < 4; ++tier) {
            // Tiers start 1.2 apart and are 2.0 high, so each overlaps the one below by 0.8. Their
            // radii shrink from 1.9 to 0.85.
            const float y = 1.6f + static_cast<float>(tier) * 1.2f;
            mesh.Cone({0, y, 0}, {0, y + 2.0f, 0}, 1.9f - static_cast<float>(tier) * 0.35f, 0, 8);
        }
        return;
    }
    mesh.Push().Smooth(50);
    const std::array<Vec3, 7> puffs{Vec3(0, 4.3f, 0),        Vec3(0.9f, 3.9f, 0.3f),  Vec3(-0.8f, 4, -0.4f),
                                    Vec3(0.2f, 4.1f, -0.9f), Vec3(-0.3f, 4.2f, 0.9f), Vec3(0.5f, 5, 0.1f),
                                    Vec3(-0.4f, 4.9f, -0.2f)};
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        // Shades repeat every three puffs, with blends of 0.1, 0.18 and 0.26, and sizes every two.
        // A prop with a tint gets that one colour for all of its puffs.
        const float shade = static_cast<float>(i % 3) * 0.08f;
        frame.Paint(Surface::Plain, Lerp(Leaves, Color::Hex(0x86A845), shade + 0.1f));
        mesh.Sphere(puffs[i], 1.05f - static_cast<float>(i % 2) * 0.15f, 8);
    }
    mesh.Pop();
}

void Pillar(const PropFrame& frame) {
    frame.Solid({0, 2, 0}, {0.8f, 4, 0.8f});
    if (MeshBuilder* mesh = frame.Paint(Surface::StoneBlocks, Stone)) {
        mesh->Box({0, 2, 0}, {0.7f, 4, 0.7f}, 0.02f);
        mesh->Box({0, 0.15f, 0}, {0.9f, 0.3f, 0.9f}).Box({0, 3.9f, 0}, {0.9f, 0.2f, 0.9f});
    }
}

void Lamp(const PropFrame& frame) {
    frame.Solid({0, 1.6f, 0}, {0.25f, 3.2f, 0.25f});
    // Everything here is painted with PaintFixed, so the prop's tint has no effect on a lamp.
    if (MeshBuilder* mesh = frame.PaintFixed(Surface::Plain, Iron, 0.4f)) {
        mesh->Cylinder({}, {0, 3.6f, 0}, 0.07f, 8).Box({0, 0.2f, 0}, {0.28f, 0.4f, 0.28f});
        mesh->Box({0, 3.6f, 0.25f}, {0.06f, 0.06f, 0.6f});
        frame.PaintFixed(Surface::Plain, Color::Hex(0xFFE7A8))->Glow(0.6f).Box({0, 3.4f, 0.5f}, {0.26f, 0.34f, 0.26f});
    }
}

void Bench(const PropFrame& frame) {
    // Collision ends at 0.6. The backrest, which rises to 0.95 on the +Z side, is picture only.
    frame.Solid({0, 0.3f, 0}, {1.8f, 0.6f, 0.6f});
    if (MeshBuilder* mesh = frame.Paint(Surface::Planks, Color::Hex(0x7A5A3A))) {
        mesh->Box({0, 0.45f, 0}, {1.8f, 0.06f, 0.5f}).Box({0, 0.8f, 0.25f}, {1.8f, 0.3f, 0.05f});
        frame.PaintFixed(Surface::Plain, Iron);
        for (const float x : {-0.75f, 0.75f}) {
            mesh->Box({x, 0.22f, 0}, {0.06f, 0.44f, 0.46f});
        }
    }
}

void Cart(const PropFrame& frame) {
    frame.Solid({0, 0.7f, 0}, {1.6f, 1.1f, 2.6f});
    if (MeshBuilder* mesh = frame.Paint(Surface::Planks, Color::Hex(0x9C6B3E))) {
        mesh->Box({0, 0.9f, 0}, {1.5f, 0.7f, 2.4f}, 0.02f);
        mesh->Box({0, 0.9f, 1.9f}, {0.1f, 0.1f, 1.4f});
        frame.PaintFixed(Surface::Plain, Color::Hex(0x4A3626))->Smooth();
        for (const float x : {-0.82f, 0.82f}) {
            // The axle is as high as the wheel's radius, 0.55, so the wheels touch the ground.
            mesh->Cylinder({x - 0.06f, 0.55f, -0.3f}, {x + 0.06f, 0.55f, -0.3f}, 0.55f, 14);
        }
        mesh->Flat();
    }
}

void Planter(const PropFrame& frame) {
    frame.Solid({0, 0.4f, 0}, {2.4f, 0.8f, 1.2f});
    if (MeshBuilder* mesh = frame.Paint(Surface::StoneBlocks, Stone)) {
        mesh->Box({0, 0.4f, 0}, {2.4f, 0.8f, 1.2f}, 0.03f);
        frame.PaintFixed(Surface::Plain, Leaves)->Smooth();
        for (const float x : {-0.7f, 0.0f, 0.7f}) {
            mesh->Sphere({x, 0.95f, 0}, {0.5f, 0.4f, 0.45f}, 8);
        }
        frame.PaintFixed(Surface::Plain, Color::Hex(0xE0684A))->Sphere({0.3f, 1.25f, 0.1f}, 0.16f, 6);
        mesh->Sphere({-0.4f, 1.2f, -0.15f}, 0.14f, 6);
        mesh->Flat();
    }
}

void Fountain(const PropFrame& frame) {
    // Two rings of eight points, at the ground and at 0.6, form an eight-sided block around the
    // basin. A convex hull has no hollow, so the basin collides as if it were filled to the rim.
    frame.SolidHull({{-2.4f, 0, -1},
                     {-2.4f, 0, 1},
                     {2.4f, 0, -1},
                     {2.4f, 0, 1},
                     {-1, 0, -2.4f},
                     {1, 0, -2.4f},
                     {-1, 0, 2.4f},
                     {1, 0, 2.4f},
                     {-2.4f, 0.6f, -1},
                     {-2.4f, 0.6f, 1},
                     {2.4f, 0.6f, -1},
                     {2.4f, 0.6f, 1},
                     {-1, 0.6f, -2.4f},
                     {1, 0.6f, -2.4f},
                     {-1, 0.6f, 2.4f},
                     {1, 0.6f, 2.4f}});
    frame.Solid({0, 1.4f, 0}, {0.7f, 2.8f, 0.7f});
    if (MeshBuilder* mesh = frame.Paint(Surface::StoneBlocks, Stone)) {
        mesh->Push().Smooth(40);
        mesh->Lathe(FountainProfile(), 16);
        frame.PaintFixed(Surface::Plain, Color::Hex(0x6FA8C8), 0.9f)
            ->Cylinder({0, 0.3f, 0}, {0, 0.5f, 0}, 2.12f, 16)
            .Cylinder({0, 1.85f, 0}, {0, 1.95f, 0}, 0.95f, 12);
        mesh->Pop();
    }
}

void Rock(const PropFrame& frame) {
    // The first four points are the foot and the last four the top, in matching order. The faces
    // pick points by index, so the order must stay. No face closes the underside, which lies flat
    // at height 0.
    const std::vector<Vec3> points{{-1.1f, 0, -0.8f},    {1.2f, 0, -0.9f},    {1.3f, 0, 0.7f},    {-0.9f, 0, 1.0f},
                                   {-0.7f, 1.1f, -0.5f}, {0.8f, 1.3f, -0.3f}, {0.5f, 1.0f, 0.7f}, {-0.4f, 1.5f, 0.3f}};
    frame.SolidHull(points);
    if (MeshBuilder* mesh = frame.Paint(Surface::Rock, Color::Hex(0x8D8A84))) {
        mesh->Face({points[0], points[4], points[5], points[1]})
            .Face({points[1], points[5], points[6], points[2]})
            .Face({points[2], points[6], points[7], points[3]})
            .Face({points[3], points[7], points[4], points[0]})
            .Face({points[4], points[7], points[6], points[5]});
    }
}

void Fence(const PropFrame& frame) {
    frame.Solid({0, 0.65f, 0}, {4, 1.3f, 0.15f});
    if (MeshBuilder* mesh = frame.Paint(Surface::Planks, Color::Hex(0xA7835A))) {
        for (int post = 0; post < 5; ++post) {
            mesh->Box({-2 + static_cast<float>(post), 0.65f, 0}, {0.12f, 1.3f, 0.12f});
        }
        for (const float y : {0.35f, 0.75f, 1.15f}) {
            mesh->Box({0, y, 0.06f}, {4, 0.14f, 0.04f});
        }
    }
}

void Bollard(const PropFrame& frame) {
    frame.Solid({0, 0.45f, 0}, {0.35f, 0.9f, 0.35f});
    if (MeshBuilder* mesh = frame.PaintFixed(Surface::Plain, Color::Hex(0xE3B23C), 0.3f)) {
        mesh->Cylinder({}, {0, 0.9f, 0}, 0.16f, 10);
        frame.PaintFixed(Surface::Plain, Iron)->Cylinder({0, 0.9f, 0}, {0, 0.95f, 0}, 0.18f, 10);
    }
}

} // namespace

// A kind that matches no branch adds nothing, neither picture nor solid.
void AddProp(const MapProp& prop, MapPainter* painter, MapSolids* solids) {
    // Has to live to the end of the function, as its destructor restores the brush.
    const PropFrame frame(prop, painter, solids);
    const std::string& kind = prop.Kind;
    if (kind == "crate") {
        Crate(frame, {}, 1.2f, 0);
    } else if (kind == "crates") {
        Crate(frame, {-0.7f, 0, 0}, 1.3f, 4);
        Crate(frame, {0.75f, 0, 0.1f}, 1.1f, -10);
        // Stands on the first crate, whose size of 1.3 is the height given here.
        Crate(frame, {-0.6f, 1.3f, 0.05f}, 0.95f, 18);
    } else if (kind == "container") {
        Container(frame);
    } else if (kind == "barrel") {
        Barrel(frame, {});
    } else if (kind == "pallets") {
        Pallets(frame);
    } else if (kind == "low_wall") {
        LowWall(frame);
    } else if (kind == "sandbags") {
        Sandbags(frame);
    } else if (kind == "arch") {
        Arch(frame);
    } else if (kind == "tree" || kind == "pine") {
        Tree(frame, kind == "pine");
    } else if (kind == "pillar") {
        Pillar(frame);
    } else if (kind == "lamp") {
        Lamp(frame);
    } else if (kind == "bench") {
        Bench(frame);
    } else if (kind == "cart") {
        Cart(frame);
    } else if (kind == "planter") {
        Planter(frame);
    } else if (kind == "fountain") {
        Fountain(frame);
    } else if (kind == "rock") {
        Rock(frame);
    } else if (kind == "fence") {
        Fence(frame);
    } else if (kind == "bollard") {
        Bollard(frame);
    }
}

// Pairs of radius and height, turned around the Y axis by Lathe: up the outer wall to 0.6, down to
// the basin floor at 0.35, up the column to the dish at 2, and on to the tip, where radius 0
// closes the shape. Built once, so the reference stays valid between calls.
const std::vector<Vec2>& FountainProfile() {
    static const std::vector<Vec2> profile{{2.4f, 0},     {2.4f, 0.6f}, {2.1f, 0.6f}, {2.1f, 0.35f}, {0.45f, 0.35f},
                                           {0.25f, 1.6f}, {1, 1.9f},    {1, 2},       {0.15f, 2},    {0, 2.8f}};
    return profile;
}

} // namespace kovar
