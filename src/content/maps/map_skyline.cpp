/*
 * Builds the scenery past the edge of a map in one of three styles: a town, a harbour or wooded
 * mountains. AddSkyline seeds one Random and passes it by reference to the chosen style, so adding
 * or dropping a single draw shifts the ones after it. Each style gets its near rows from Ring and
 * places the bigger landmarks from half the map's size plus Skyline.Distance. A Vec2's y stands
 * for world z throughout.
 */
#include "content/maps/map_painter.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

#include <cmath>

namespace kovar {
namespace {

constexpr Color WindowDark = Color::Hex(0x34404C);

/// A spot on a ring of rectangles around the play area, `beyond` metres out, facing the centre.
struct RingSpot {
    Vec3 At;
    float Yaw;
};

// Walks the sides in the order +z, +x, -z, -x, starting each at its negative corner. With half
// (40, 30) and beyond 10, the first side lies at z = 40 and runs from x = -50 towards 50. A
// spacing of 9 gives steps of 7.2 to 11.25 metres. It must be above zero, or t never passes reach.
std::vector<RingSpot> Ring(Vec2 half, float beyond, float spacing, Random& random) {
    std::vector<RingSpot> spots;
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        const float reach = (alongX ? half.x : half.y) + beyond;
        const float out = (alongX ? half.y : half.x) + beyond;
        for (float t = -reach; t <= reach; t += spacing * random.Range(0.8f, 1.25f)) {
            const float sign = side < 2 ? 1.0f : -1.0f;
            const Vec3 at = alongX ? Vec3(t, 0, sign * out) : Vec3(sign * out, 0, t);
            const float yaw = alongX ? (sign > 0 ? 180.0f : 0.0f) : (sign > 0 ? 270.0f : 90.0f);
            spots.push_back({at, yaw});
        }
    }
    return spots;
}

void SimpleHouse(MapPainter& painter, const std::string& material, RingSpot spot, Vec3 size, Color roof) {
    MeshBuilder& mesh = painter.Mesh;
    mesh.Push().Move(spot.At).Turn(0, spot.Yaw, 0);
    painter.Use(material).Box({0, size.y / 2, 0}, size);
    // The roof is a triangle in z and y, pulled along x. Its eaves reach 0.4 metres past the walls
    // and 0.2 below their top, so no slit shows; a house 10 high and 8 deep has its ridge at 12.4.
    painter.Use(Surface::RoofTiles, roof)
        .ExtrudeSide(
            {{-size.z / 2 - 0.4f, size.y - 0.2f}, {0, size.y + size.z * 0.3f}, {size.z / 2 + 0.4f, size.y - 0.2f}},
            size.x + 0.4f);
    painter.Use(Surface::Plain, WindowDark, 0.6f);
    // A width of 9.5 gives three columns, centred near -3.17, 0 and 3.17; a house narrower than 3
    // metres still gets one.
    const int columns = std::max(1, static_cast<int>(size.x / 3));
    for (int floor = 0; floor < static_cast<int>(size.y / 3); ++floor) {
        for (int column = 0; column < columns; ++column) {
            const float x = (static_cast<float>(column) + 0.5f) * size.x / static_cast<float>(columns) - size.x / 2;
            // The half turn flips x, so passing -x brings the window back to x. The extra 0.02
            // keeps it off the wall, where two surfaces in one plane would flicker.
            mesh.Push().Turn(0, 180, 0);
            mesh.Picture({-x, 1.8f + static_cast<float>(floor) * 3, size.z / 2 + 0.02f}, {0.9f, 1.3f});
            mesh.Pop();
        }
    }
    mesh.Pop();
}

void Roofs(const MapDescription& map, MapPainter& painter, Random& random) {
    const Vec2 half = map.Size / 2.0f;
    const float beyond = map.Skyline.Distance;
    constexpr std::array roofs{0xC8643Cu, 0xB5553Au, 0xA9745Au, 0xD07A48u};
    for (const float row : {beyond, beyond + 14}) {
        for (const RingSpot spot : Ring(half, row, 9, random)) {
            const Vec3 size(random.Range(7, 10), random.Range(6, row > beyond ? 15.0f : 11.0f), 8);
            SimpleHouse(painter, random.Pick(map.Skyline.Materials), spot, size, Color::Hex(random.Pick(roofs)));
        }
    }
    // A bell tower and a dome over the roofs, so that each side has something to find one's way by.
    const std::string& stone = map.Skyline.Materials.front();
    // The parts are stacked by hand: the shaft ends at 24, the ledge fills 24 to 24.6 and the roof
    // starts there. A change to one height has to be carried through those above.
    const Vec3 tower(half.x * 0.4f, 0, half.y + beyond + 6);
    painter.Use(stone).Box(tower + Vec3(0, 12, 0), {5, 24, 5});
    painter.Use(Surface::Plain, Color::Hex(0xE9DFCB)).Box(tower + Vec3(0, 24.3f, 0), {5.6f, 0.6f, 5.6f});
    painter.Use(Surface::RoofTiles, Color::Hex(0x7C8A8E))
        .Cone(tower + Vec3(0, 24.6f, 0), tower + Vec3(0, 33, 0), 4, 0, 4);
    painter.Use(Surface::Plain, WindowDark).Box(tower + Vec3(0, 21, -2.52f), {1.4f, 2.6f, 0.05f});
    const Vec3 dome(-half.x - beyond - 8, 0, -half.y * 0.3f);
    painter.Use(stone).Cylinder(dome, dome + Vec3(0, 16, 0), 7, 16);
    painter.Use(Surface::SteelPlates, Color::Hex(0x6E9C8C)).Push().Smooth();
    painter.Mesh.Sphere(dome + Vec3(0, 16, 0), {7, 6, 7}, 16).Pop();
    // Hills with trees, far off.
    for (int hill = 0; hill < 10; ++hill) {
        const float angle = static_cast<float>(hill) * 36 * DegToRad + random.Range(0, 0.3f);
        // The length of half is the distance to the map's corner, so the hills stay outside in
        // every direction: with half (40, 30) and beyond 10, their centres lie 120 to 150 metres
        // out.
        const float radius = glm::length(half) + beyond + random.Range(60, 90);
        const Vec3 at(std::sin(angle) * radius, -6, std::cos(angle) * radius);
        painter.Use(Surface::Grass, Color::Hex(0x7E9A5A)).Push().Smooth(80);
        painter.Mesh.Sphere(at, {random.Range(40, 60), random.Range(18, 28), random.Range(30, 45)}, 12).Pop();
    }
}

void Crane(MapPainter& painter, Vec3 at, float yaw, Color paint) {
    MeshBuilder& mesh = painter.Mesh;
    mesh.Push().Move(at).Turn(0, yaw, 0);
    painter.Use(Surface::SteelPlates, paint, 0.3f);
    for (const float x : {-6.0f, 6.0f}) {
        for (const float z : {-4.0f, 4.0f}) {
            mesh.Box({x, 14, z}, {0.9f, 28, 0.9f});
        }
        mesh.Box({x, 27, 0}, {0.9f, 1.2f, 9});
        mesh.Box({x, 8, 0}, {0.5f, 0.6f, 8.5f});
    }
    mesh.Box({0, 28.2f, -6}, {13, 1.6f, 1.6f}).Box({0, 28.2f, 6}, {13, 1.6f, 1.6f});
    // The boom runs from z = -13 to 33. Cranes puts each crane 14 metres past the ring's distance,
    // so the boom ends 47 metres past it and spans the ship, whose hull lies 26 to 42 metres out.
    mesh.Box({0, 29.5f, 10}, {2.2f, 1.6f, 46});
    painter.Use(Surface::Plain, Color::Hex(0xECECE4)).Box({0, 27.6f, 2}, {3, 2.4f, 3});
    mesh.Pop();
}

void Cranes(const MapDescription& map, MapPainter& painter, Random& random) {
    const Vec2 half = map.Size / 2.0f;
    const float beyond = map.Skyline.Distance;
    const auto& materials = map.Skyline.Materials;
    // Stacks of containers all round.
    for (const RingSpot spot : Ring(half, beyond, 7, random)) {
        const int height = random.RangeInt(1, 5);
        for (int level = 0; level < height; ++level) {
            const Color paint = painter.TintOf(random.Pick(materials));
            // The quarter turn lays the container's 6.06 metre length along its side of the ring,
            // and each level draws a small twist of its own.
            painter.Mesh.Push().Move(spot.At).Turn(0, spot.Yaw + 90 + random.Range(-3, 3), 0);
            painter.Use(Surface::RibbedSteel, paint)
                .Box({0, 1.3f + static_cast<float>(level) * 2.6f, 0}, {2.44f, 2.6f, 6.06f});
            painter.Mesh.Pop();
        }
    }
    constexpr std::array paints{0xD9452Eu, 0xE3B23Cu, 0x2F6FA8u};
    for (int crane = 0; crane < 4; ++crane) {
        // With half.x at 40 the cranes stand at -42, -14, 14 and 42, and the fourth takes the
        // first one's paint again.
        const float x = (static_cast<float>(crane) - 1.5f) * half.x * 0.7f;
        Crane(painter, {x, 0, half.y + beyond + 14}, 0, Color::Hex(paints[static_cast<std::size_t>(crane) % 3]));
    }
    // A ship at the quay, and the sea.
    const Vec3 ship(-half.x * 0.2f, 0, half.y + beyond + 34);
    painter.Use(Surface::SteelPlates, Color::Hex(0x2E3F55)).Box(ship + Vec3(0, 4, 0), {90, 8, 16});
    painter.Use(Surface::Plain, Color::Hex(0xB5452F)).Box(ship + Vec3(0, 0.5f, 0), {90.2f, 1, 16.2f});
    painter.Use(Surface::Plain, Color::Hex(0xF2F2EA)).Box(ship + Vec3(36, 13, 0), {10, 10, 14});
    painter.Use(Surface::Plain, Color::Hex(0x3F7F9E), 0.8f).Box({0, -0.5f, half.y + beyond + 150}, {900, 0.5f, 240});
    // Warehouses and hills behind the other sides.
    for (const RingSpot spot : Ring(half, beyond + 22, 26, random)) {
        // Leaves out the harbour side, and also the ends of the two neighbouring rows that run
        // past it, so that no warehouse stands among the cranes or in the water.
        if (spot.At.z > half.y + beyond) {
            continue;
        }
        SimpleHouse(painter, random.Pick(materials), spot, {22, random.Range(8, 13), 14}, Color::Hex(0x8A9099));
    }
}

void Peaks(const MapDescription& map, MapPainter& painter, Random& random) {
    const Vec2 half = map.Size / 2.0f;
    const float beyond = map.Skyline.Distance;
    for (const RingSpot spot : Ring(half, beyond, 6, random)) {
        painter.Use(Surface::Plain, Color::Hex(0x3F6B45));
        const float height = random.Range(6, 10);
        painter.Mesh.Cone(spot.At + Vec3(0, 1, 0), spot.At + Vec3(0, height, 0), random.Range(1.6f, 2.4f), 0, 7);
        painter.Use(Surface::Plain, Color::Hex(0x6B5138)).Cylinder(spot.At, spot.At + Vec3(0, 1.2f, 0), 0.3f, 6);
    }
    for (int peak = 0; peak < 14; ++peak) {
        const float angle = static_cast<float>(peak) * (360.0f / 14) * DegToRad + random.Range(-0.1f, 0.1f);
        const float radius = glm::length(half) + beyond + random.Range(50, 110);
        const Vec3 at(std::sin(angle) * radius, -2, std::cos(angle) * radius);
        const float height = random.Range(40, 85);
        const float width = random.Range(45, 70);
        painter.Use(Surface::Rock, painter.TintOf(random.Pick(map.Skyline.Materials)));
        const float lean = random.Range(-8, 8);
        painter.Mesh.Cone(at, at + Vec3(lean, height, 0), width, 0, 7);
        constexpr float Snowline = 0.62f;
        painter.Use(Surface::Snow, Color::Hex(0xF4F7FA));
        // At 62 percent of its height a cone has 38 percent of its base radius left. With height
        // 50, width 60 and lean 5, the cap starts 30.7 above the base, 3.1 to the side, with a
        // radius of 23.8 against the rock's 22.8. Without these small extras the snow would share
        // the rock's surface and flicker.
        painter.Mesh.Cone(at + Vec3(lean * Snowline, height * Snowline - 0.3f, 0), at + Vec3(lean, height + 0.4f, 0),
                          width * (1 - Snowline) + 1, 0, 7);
    }
}

} // namespace

// A style other than the two names, an empty one included, gets the mountains, so a new style
// needs its own branch here.
void AddSkyline(const MapDescription& map, MapPainter& painter) {
    Random random(static_cast<std::uint64_t>(map.Skyline.Seed));
    if (map.Skyline.Style == "roofs") {
        Roofs(map, painter, random);
    } else if (map.Skyline.Style == "cranes") {
        Cranes(map, painter, random);
    } else {
        Peaks(map, painter, random);
    }
}

} // namespace kovar
