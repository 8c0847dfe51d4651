/*
 * Walks a map description and, for each element, emits mesh geometry through a painter, collision
 * and hiding shapes into MapSolids, or both; a null pointer switches that half off. AddScenery is
 * the entry point and hands each element to a helper. The drawing helpers share one MeshBuilder,
 * whose transform stack and current surface, tint and gloss carry over between calls. Each Push
 * therefore needs its Pop, and a plain mesh.Box takes on whatever the last Use selected. Material
 * names from the description are resolved in MapPainter at the end.
 */
#include "content/maps/map_painter.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

constexpr Color Glass = Color::Hex(0x2C3E50);
constexpr Color Stone = Color::Hex(0xD9CDB6);
/// Light is worked out at the vertices, so a large face is laid in tiles of about this size.
constexpr float TileSize = 4;

// Leaves a pushed frame on the mesh; the caller must Pop it when the element is done, or all later
// geometry is displaced.
MeshBuilder& Place(MeshBuilder& mesh, Vec3 at, float yaw) {
    return mesh.Push().Move(at).Turn(0, yaw, 0);
}

/// How many tiles a box is laid in across and deep.
glm::ivec2 TilesOf(const MapBox& box) {
    // Rounding up keeps tiles no larger than TileSize: a box 10 by 3 gives 3 by 1 tiles, each
    // about 3.33 by 3. The minimum of 1 keeps DrawTiledBox from dividing by zero when a side is 0.
    return {std::max(1, CeilToInt(box.Size.x / TileSize)), std::max(1, CeilToInt(box.Size.z / TileSize))};
}

void DrawTiledBox(MapPainter& painter, const MapBox& box) {
    MeshBuilder& mesh = painter.Use(box.Material);
    Place(mesh, box.Center, box.Yaw);
    const glm::ivec2 tiles = TilesOf(box);
    const int columns = tiles.x;
    const int rows = tiles.y;
    const Vec2 tile(box.Size.x / columns, box.Size.z / rows);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            // Tile centres are measured from the middle of the box: with 3 columns over a width of
            // 10 they fall at -3.33, 0 and 3.33. The height is not divided.
            const Vec3 center((column + 0.5f) * tile.x - box.Size.x / 2, 0, (row + 0.5f) * tile.y - box.Size.z / 2);
            mesh.Box(center, {tile.x, box.Size.y, tile.y}, box.Bevel);
        }
    }
    mesh.Pop();
}

/// Bevelled tiles are solid up to the bevel from their outside; where four meet, the bevels of their upright edges
/// leave a narrow shaft, so such a box hides as rows of tiles.
void AddHidingBox(const MapBox& box, MapSolids& solids) {
    const glm::ivec2 tiles = TilesOf(box);
    const int rows = tiles.y;
    // Four tiles meet only when there are at least two each way, so a single row or column, or a
    // box without bevel, can hide as one piece.
    if (box.Bevel <= 0 || tiles.x == 1 || rows == 1) {
        solids.AddHiding(box.Center, box.Size, box.Yaw, box.Bevel);
        return;
    }
    // Each row taken in by the bevel, so that no two rows touch and none are joined again.
    const Vec3 solid = box.Size - 2 * box.Bevel;
    const float depth = box.Size.z / static_cast<float>(rows);
    for (int row = 0; row < rows; ++row) {
        const Vec3 middle(0, 0, (static_cast<float>(row) + 0.5f) * depth - box.Size.z / 2);
        // The row offset is in the box's own frame and has to be turned by its yaw before it is
        // added to the centre. For a box 10 by 10 with bevel 0.1, each of the 3 strips is 9.8 wide
        // and 3.13 deep, with gaps of 0.2 between them.
        solids.AddHiding(box.Center + Euler(0, box.Yaw, 0) * middle, {solid.x, solid.y, depth - 2 * box.Bevel},
                         box.Yaw);
    }
}

/// The side profile of a ramp or of its steps, in the plane of its run: x along the run, y up.
void DrawRamp(MapPainter& painter, const MapRamp& ramp) {
    const Vec2 run(ramp.To.x - ramp.From.x, ramp.To.z - ramp.From.z);
    const float length = glm::length(run);
    // Taking x before z gives the turn that points local +Z along the run: a run towards +X gives
    // 90 degrees. The ramp then starts at local z = 0 and ends at z = length.
    const float yaw = std::atan2(run.x, run.y) * RadToDeg;
    MeshBuilder& mesh = painter.Use(ramp.Material);
    Place(mesh, {ramp.From.x, 0, ramp.From.z}, yaw);
    if (ramp.Steps == 0) {
        mesh.ExtrudeSide({{0, ramp.Floor}, {0, ramp.From.y}, {length, ramp.To.y}, {length, ramp.Floor}}, ramp.Width);
    } else {
        const float tread = length / static_cast<float>(ramp.Steps);
        const float rise = (ramp.To.y - ramp.From.y) / static_cast<float>(ramp.Steps);
        // Each step is a full block from ramp.Floor to its top. Climbing from 0 to 2 in 4 steps
        // gives tops at 0.5, 1, 1.5 and 2, so the last step is level with the upper end.
        for (int step = 0; step < ramp.Steps; ++step) {
            const float top = ramp.From.y + rise * static_cast<float>(step + 1);
            mesh.Box({0, (top + ramp.Floor) / 2, tread * (static_cast<float>(step) + 0.5f)},
                     {ramp.Width, top - ramp.Floor, tread});
        }
    }
    mesh.Pop();
}

// Steps are ignored: a stepped ramp collides as a smooth slope that touches the back edge of each
// tread.
std::vector<Vec3> RampHull(const MapRamp& ramp) {
    const Vec3 along = ramp.To - ramp.From;
    // The sideways direction leaves out the height difference, so the ramp stays level across its
    // width. The two ends must differ in x or z, since a zero vector cannot be normalized.
    const Vec3 across = glm::normalize(Vec3(along.z, 0, -along.x)) * (ramp.Width / 2);
    std::vector<Vec3> points;
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 from = ramp.From + across * side;
        const Vec3 to = ramp.To + across * side;
        points.insert(points.end(), {from, to, {from.x, ramp.Floor, from.z}, {to.x, ramp.Floor, to.z}});
    }
    return points;
}

// The radius reaches the corners, so the flat sides lie closer in: with 4 sides and radius 1 they
// are about 0.71 from the axis. The points need no order, as they only feed a convex hull.
std::vector<Vec3> Prism(Vec3 base, float radius, float height, int sides) {
    std::vector<Vec3> points;
    for (int side = 0; side < sides; ++side) {
        const float angle = static_cast<float>(side) * 2 * Pi / static_cast<float>(sides);
        const Vec3 rim = base + Vec3(std::sin(angle), 0, std::cos(angle)) * radius;
        points.push_back(rim);
        points.push_back(rim + Vec3(0, height, 0));
    }
    return points;
}

void AddWall(const MapWall& wall, MapPainter* painter, MapSolids* solids) {
    // A wall with fewer than two points yields nothing. Comparing i + 1 avoids subtracting from an
    // unsigned size, which would wrap round on an empty list.
    for (std::size_t i = 0; i + 1 < wall.Points.size(); ++i) {
        const Vec2 from = wall.Points[i];
        const Vec2 to = wall.Points[i + 1];
        const Vec2 run = to - from;
        // The extra thickness carries each segment half a thickness past both its points, so that
        // segments meeting at a right angle fill the corner. From (0, 0) to (10, 0) with thickness
        // 0.4 the segment is 10.4 long.
        const float length = glm::length(run) + wall.Thickness;
        const float yaw = std::atan2(run.x, run.y) * RadToDeg;
        const Vec2 middle = (from + to) / 2.0f;
        const Vec3 center(middle.x, wall.Base + wall.Height / 2, middle.y);
        if (solids) {
            solids->AddBox(center, {wall.Thickness, wall.Height, length}, yaw);
            solids->AddHiding(center, {wall.Thickness, wall.Height, length}, yaw);
        }
        if (!painter) {
            continue;
        }
        MeshBuilder& mesh = painter->Use(wall.Material);
        Place(mesh, {middle.x, wall.Base, middle.y}, yaw);
        const int pieces = std::max(1, CeilToInt(length / TileSize));
        for (int piece = 0; piece < pieces; ++piece) {
            const float size = length / static_cast<float>(pieces);
            mesh.Box({0, wall.Height / 2, (static_cast<float>(piece) + 0.5f) * size - length / 2},
                     {wall.Thickness, wall.Height, size});
        }
        mesh.Pop();
        if (!wall.Trim.empty()) {
            // The cap starts 0.02 below the top of the wall, so no gap shows between them. Cap and
            // skirting are only drawn; the solids keep the plain wall's size.
            Place(painter->Use(wall.Trim), {middle.x, wall.Base, middle.y}, yaw)
                .Box({0, wall.Height + 0.06f, 0}, {wall.Thickness + 0.14f, 0.16f, length + 0.14f}, 0.02f)
                .Box({0, 0.2f, 0}, {wall.Thickness + 0.08f, 0.4f, length + 0.08f})
                .Pop();
        }
    }
}

/// Its sill and lintel, glass and shutters, with the front at z = 0 facing -Z.
void DrawWindow(MapPainter& painter, Vec3 at, const std::string& trim, Vec2 size) {
    MeshBuilder& mesh = painter.Mesh;
    // painter.Use draws into this same mesh, so the frame pushed here also places the boxes made
    // through the painter.
    mesh.Push().Move(at);
    painter.Use(Surface::Plain, Stone)
        .Box({0, -size.y / 2 - 0.06f, -0.08f}, {size.x + 0.4f, 0.12f, 0.24f})
        .Box({0, size.y / 2 + 0.08f, -0.04f}, {size.x + 0.3f, 0.16f, 0.14f});
    painter.Use(Surface::Plain, Glass, 0.9f).Picture({0, 0, -0.02f}, size);
    painter.Use(Surface::Plain, Stone).Box({0, 0, -0.03f}, {0.06f, size.y, 0.05f});
    if (!trim.empty()) {
        painter.Use(trim).BothSides(
            [&](int) { mesh.Box({size.x / 2 + 0.24f, 0, -0.04f}, {size.x / 2, size.y, 0.07f}); });
    }
    mesh.Pop();
}

constexpr Color Iron = Color::Hex(0x2F343A);

/// A slab and a railing, under a window of an upper floor that becomes a door.
void DrawBalcony(MapPainter& painter, Vec3 at) {
    MeshBuilder& mesh = painter.Mesh;
    mesh.Push().Move(at);
    painter.Use(Surface::Plain, Stone).Box({0, 0, -0.35f}, {1.7f, 0.12f, 0.7f});
    painter.Use(Surface::Plain, Iron, 0.4f).Box({0, 0.9f, -0.68f}, {1.7f, 0.05f, 0.05f});
    painter.Mesh.BothSides([&](int) { mesh.Box({0.83f, 0.9f, -0.36f}, {0.05f, 0.05f, 0.66f}); });
    // The seven posts run from -0.81 to 0.81 in steps of 0.27 and keep the iron paint chosen for
    // the rail above.
    for (int post = 0; post < 7; ++post) {
        mesh.Box({-0.81f + static_cast<float>(post) * 0.27f, 0.45f, -0.68f}, {0.03f, 0.9f, 0.03f});
    }
    mesh.Pop();
}

/// Geraniums in a box under a window.
void DrawFlowerBox(MapPainter& painter, Vec3 at, const std::string& trim) {
    constexpr Color Leaves = Color::Hex(0x4F7F38);
    constexpr Color Petals = Color::Hex(0xD8473A);
    MeshBuilder& mesh = painter.Mesh;
    mesh.Push().Move(at);
    painter.Use(Surface::Planks, painter.TintOf(trim)).Box({0, 0, -0.16f}, {1.0f, 0.2f, 0.26f});
    painter.Use(Surface::Plain, Leaves).Box({0, 0.15f, -0.16f}, {0.92f, 0.14f, 0.2f});
    painter.Use(Surface::Plain, Petals);
    for (const float x : {-0.32f, 0.02f, 0.3f}) {
        mesh.Box({x, 0.25f, -0.18f}, {0.14f, 0.1f, 0.14f});
    }
    mesh.Pop();
}

/// Rows of windows across one face, whose middle is at the local origin and which faces -Z.
void DrawFacade(MapPainter& painter, const MapBuilding& building, float width, float height, bool withDoor) {
    const bool isWarehouse = building.Style == "warehouse";
    // Rounding down leaves each window at least its full spacing, except on a face too narrow for
    // one. A house 10.6 wide comes here as 10 and gets 3 columns; a height of 7 gives 2 floors.
    const int columns = std::max(1, static_cast<int>(width / (isWarehouse ? 4.0f : 2.8f)));
    const int floors = std::max(1, static_cast<int>((height - 0.6f) / 3));
    const Vec2 size = isWarehouse ? Vec2(1.8f, 0.7f) : building.Style == "tower" ? Vec2(0.7f, 1.5f) : Vec2(0.9f, 1.4f);
    // The conditional yields a temporary string, and binding it to a const reference keeps it
    // alive to the end of the function.
    const std::string& shutters = isWarehouse || building.Style == "tower" ? std::string() : building.Trim;
    for (int floor = 0; floor < floors; ++floor) {
        for (int column = 0; column < columns; ++column) {
            const float x = (static_cast<float>(column) + 0.5f) * width / static_cast<float>(columns) - width / 2;
            const bool isDoor = withDoor && floor == 0 && column == columns / 2;
            if (isDoor) {
                continue;
            }
            // House windows sit at 1.8, 4.8 and so on up. A warehouse has a single row just under
            // its roof, so its higher floors are skipped below.
            const float y = isWarehouse ? height - 1.2f : 1.8f + static_cast<float>(floor) * 3;
            if (isWarehouse && floor > 0) {
                continue;
            }
            DrawWindow(painter, {x, y, 0}, shutters, size);
            if (building.Style != "house" || floor == 0) {
                continue;
            }
            if (withDoor && column == columns / 2) {
                // For the window at 4.8 the slab is centred at 4.0 and its top is at 4.06, just
                // under the glass, which starts at 4.1.
                DrawBalcony(painter, {x, y - 0.8f, 0});
            } else if ((column + floor) % 2 == 0) {
                DrawFlowerBox(painter, {x, y - size.y / 2 - 0.24f, 0}, building.Trim);
            }
        }
    }
    if (withDoor) {
        // This is the same formula as for the windows, so the door fills the column left free on
        // the ground floor. With an even number of columns that is the one right of the middle: 2
        // columns put it a quarter of the width off centre.
        const float x = (static_cast<float>(columns / 2) + 0.5f) * width / static_cast<float>(columns) - width / 2;
        const Vec2 door = isWarehouse ? Vec2(std::min(width * 0.5f, 4.5f), 4) : Vec2(1.3f, 2.3f);
        // The brown is only a fallback for a building without a trim.
        painter.Use(isWarehouse ? Surface::RibbedSteel : Surface::Planks, Color::Hex(0x6E5840), building.Trim)
            .Box({x, door.y / 2, -0.05f}, {door.x, door.y, 0.16f});
        painter.Use(Surface::Plain, Stone).Box({x, door.y + 0.1f, -0.07f}, {door.x + 0.3f, 0.2f, 0.18f});
        if (building.Style == "house" && !building.Trim.empty()) {
            // An awning over the door, out of the reach of a player's head.
            painter.Use(Surface::Cloth, painter.TintOf(building.Trim))
                .Push()
                .Move({x, door.y + 0.5f, -0.45f})
                .Turn(-18, 0, 0)
                .Box({}, {door.x + 0.8f, 0.05f, 0.95f})
                .Pop();
        }
    }
}

bool IsInside(const MapBuilding& building, Vec3 point) {
    // Undoing the building's yaw lets a turned building be tested as an upright box. Center is the
    // middle of its base, so the height runs from 0 to Size.y; points on the boundary count as
    // inside.
    const Vec3 local = glm::inverse(Euler(0, building.Yaw, 0)) * (point - building.Center);
    return std::abs(local.x) <= building.Size.x / 2 && std::abs(local.z) <= building.Size.z / 2 && local.y >= 0 &&
           local.y <= building.Size.y;
}

/// A face that stands against another building, or that looks out of the play area from beyond its edge, is never
/// seen up close: it goes without windows.
bool IsHidden(const MapDescription& map, const MapBuilding& building, int face) {
    const bool across = face % 2 == 0;
    const float depth = across ? building.Size.z : building.Size.x;
    const Quat turn = Euler(0, building.Yaw + static_cast<float>(face) * 90, 0);
    const Vec3 out = turn * Vec3(0, 0, -1);
    // One point, 2 above the base in the middle of the face, stands for the whole face. A
    // neighbour that covers only an end of it does not hide the windows, while one that covers the
    // middle hides them all.
    const Vec3 middle = building.Center + turn * Vec3(0, 0, -depth / 2) + Vec3(0, 2, 0);
    const Vec2 half = map.Size / 2.0f;
    // On a map 100 wide, a face at x = 60 looking towards +X is hidden, but one at x = 60 looking
    // back at the map has a negative dot product and keeps its windows.
    if ((std::abs(middle.x) > half.x || std::abs(middle.z) > half.y) &&
        glm::dot(Vec2(out.x, out.z), Vec2(middle.x, middle.z)) > 0) {
        return true;
    }
    return std::ranges::any_of(map.Buildings, [&](const MapBuilding& other) {
        return &other != &building && IsInside(other, middle + out * 0.3f);
    });
}

void DrawBuilding(MapPainter& painter, const MapDescription& map, const MapBuilding& building) {
    MeshBuilder& mesh = painter.Mesh;
    const Vec3 size = building.Size;
    Place(mesh, building.Center, building.Yaw);
    painter.Use(building.Material).Box({0, size.y / 2, 0}, size);
    // The roof falls back to the trim and the trim to the wall material, so a building that names
    // only a material is drawn in it throughout.
    const std::string& trim = building.Trim.empty() ? building.Material : building.Trim;
    const std::string& roof = building.Roof.empty() ? trim : building.Roof;
    painter.Use(Surface::StoneBlocks, Color::Hex(0xB9AC96)).Box({0, 0.35f, 0}, {size.x + 0.14f, 0.7f, size.z + 0.14f});
    if (building.Style != "warehouse" && size.y > 5) {
        painter.Use(trim).Box({0, 3.1f, 0}, {size.x + 0.16f, 0.16f, size.z + 0.16f});
    }
    // The four faces: front (-Z), right, back, left.
    for (int face = 0; face < 4; ++face) {
        const bool across = face % 2 == 0;
        const float width = across ? size.x : size.z;
        const float depth = across ? size.z : size.x;
        if (IsHidden(map, building, face)) {
            continue;
        }
        // Turning first makes the move run along the face's own axis. It brings the origin to the
        // foot of the face, looking along -Z as DrawFacade expects. The face numbers must turn the
        // same way as in IsHidden.
        mesh.Push().Turn(0, static_cast<float>(face) * 90, 0).Move({0, 0, -depth / 2});
        DrawFacade(painter, building, width - 0.6f, size.y, face == 0 || (face == 2 && building.Style == "house"));
        mesh.Pop();
    }
    if (building.Style == "house") {
        // The roof's rise grows with the depth up to 3.2: a house 8 deep gets 2.56, and from 10 on
        // it stays the same.
        const float rise = std::min(size.z * 0.32f, 3.2f);
        painter.Use(roof).ExtrudeSide({{-size.z / 2 - 0.5f, size.y - 0.25f},
                                       {0, size.y + rise},
                                       {size.z / 2 + 0.5f, size.y - 0.25f},
                                       {size.z / 2 + 0.5f, size.y - 0.05f},
                                       {0, size.y + rise + 0.22f},
                                       {-size.z / 2 - 0.5f, size.y - 0.05f}},
                                      size.x + 0.5f);
        // Fills the gables between the wall top and the underside of the ridge. It is 0.5 shorter
        // than the roof, which therefore juts out 0.25 at each end.
        painter.Use(building.Material)
            .ExtrudeSide({{-size.z / 2, size.y}, {0, size.y + rise}, {size.z / 2, size.y}}, size.x);
        painter.Use(Surface::Brick, Color::Hex(0x9A5A44))
            .Box({size.x * 0.3f, size.y + rise * 0.75f, size.z * 0.15f}, {0.7f, rise * 1.2f, 0.7f});
    } else if (building.Style == "shed") {
        painter.Use(roof)
            .Push()
            .Move({0, size.y + 0.35f, 0})
            .Turn(-8, 0, 0)
            .Box({}, {size.x + 0.6f, 0.16f, size.z + 0.8f})
            .Pop();
    } else if (building.Style == "tower") {
        painter.Use(trim).Box({0, size.y + 0.2f, 0}, {size.x + 0.5f, 0.4f, size.z + 0.5f});
        // Both the height and the radius come from size.x alone, so the roof fits a tower with a
        // square plan.
        painter.Use(roof).Cone({0, size.y + 0.4f, 0}, {0, size.y + 0.4f + size.x * 0.9f, 0}, size.x * 0.78f, 0, 4);
    } else {
        // A parapet round a flat roof.
        painter.Use(trim);
        // Warehouses come here, and so does any Style not named above.
        for (const float side : {-1.0f, 1.0f}) {
            mesh.Box({side * size.x / 2, size.y + 0.3f, 0}, {0.3f, 0.6f, size.z + 0.1f});
            mesh.Box({0, size.y + 0.3f, side * size.z / 2}, {size.x + 0.1f, 0.6f, 0.3f});
        }
        painter.Use(roof).Box({0, size.y + 0.05f, 0}, {size.x - 0.2f, 0.1f, size.z - 0.2f});
    }
    mesh.Pop();
}

} // namespace

void AddScenery(const MapDescription& map, MapPainter* painter, MapSolids* solids) {
    for (const MapBox& box : map.Boxes) {
        if (solids && box.Solid) {
            solids->AddBox(box.Center, box.Size, box.Yaw);
        }
        // A box that is not Solid gets no collider but still counts as hiding, since it is drawn
        // all the same.
        if (solids) {
            AddHidingBox(box, *solids);
        }
        if (painter) {
            DrawTiledBox(*painter, box);
        }
    }
    for (const MapRamp& ramp : map.Ramps) {
        if (solids) {
            solids->Hulls.push_back(RampHull(ramp));
        }
        if (painter) {
            DrawRamp(*painter, ramp);
        }
    }
    // Ramps and cylinders give hulls but no hiding boxes, so they never become occluders. The hull
    // takes the same number of sides as the drawn cylinder.
    for (const MapCylinder& cylinder : map.Cylinders) {
        if (solids && cylinder.Solid) {
            solids->Hulls.push_back(Prism(cylinder.Base, cylinder.Radius, cylinder.Height, cylinder.Sides));
        }
        if (painter) {
            painter->Use(cylinder.Material)
                .Cylinder(cylinder.Base, cylinder.Base + Vec3(0, cylinder.Height, 0), cylinder.Radius, cylinder.Sides);
        }
    }
    for (const MapWall& wall : map.Walls) {
        AddWall(wall, painter, solids);
    }
    for (const MapBuilding& building : map.Buildings) {
        if (solids) {
            // A building's centre lies on the ground, unlike a MapBox's, so it is raised by half
            // the height. The roof, awning and balconies stay outside this box and have no
            // collision.
            solids->AddBox(building.Center + Vec3(0, building.Size.y / 2, 0), building.Size, building.Yaw);
            solids->AddHiding(building.Center + Vec3(0, building.Size.y / 2, 0), building.Size, building.Yaw);
        }
        if (painter) {
            DrawBuilding(*painter, map, building);
        }
    }
    for (const MapProp& prop : map.Props) {
        AddProp(prop, painter, solids);
    }
    if (painter) {
        for (const MapLetter& letter : map.Letters) {
            AddLetter(letter, *painter);
        }
    }
}

// An unknown material name does not fail: it draws plain white. A known material whose surface
// name cannot be parsed keeps its tint and gloss on the plain surface.
MeshBuilder& MapPainter::Use(const std::string& material) {
    const auto found = _map.Materials.find(material);
    if (found == _map.Materials.end()) {
        return Use(Surface::Plain, Colors::White);
    }
    return Use(ParseSurface(found->second.Surface).value_or(Surface::Plain), MapFormat::ParseColor(found->second.Tint),
               found->second.Gloss);
}

// The Surface number serves as the submesh index and must agree with the order of the renderer's
// material list.
MeshBuilder& MapPainter::Use(Surface surface, Color tint, float gloss) {
    return Mesh.Submesh(static_cast<int>(surface)).Paint(tint).Gloss(gloss);
}

// The tint may be empty, a material's name or a colour: empty keeps `own`, a name in the map's
// materials takes that material's tint, and anything else is parsed as a colour. A name wins over
// a colour spelled the same way.
MeshBuilder& MapPainter::Use(Surface surface, Color own, const std::string& tint) {
    if (tint.empty()) {
        return Use(surface, own);
    }
    if (_map.Materials.contains(tint)) {
        return Use(surface, TintOf(tint));
    }
    return Use(surface, MapFormat::ParseColor(tint));
}

// Unlike the overload above, this looks up names only, so a colour given directly comes back as
// white.
Color MapPainter::TintOf(const std::string& material) const {
    const auto found = _map.Materials.find(material);
    return found == _map.Materials.end() ? Colors::White : MapFormat::ParseColor(found->second.Tint);
}

} // namespace kovar
