/*
 * Builds a town square out of code and returns the camera that looks at it. BuildTown puts ground,
 * houses and props into one mesh, with a submesh for each Surface, numbered by the enum;
 * BuildShowcase lists the materials in that same order, and the two have to stay in step. The
 * figures share two skinned meshes and differ in pose and place. The generators have fixed seeds,
 * so one more draw in the middle changes whatever is drawn after it.
 */
#include "support/showcase_scene.h"

#include "content/maps/map_scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/lighting.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/static_batch.h"
#include "engine/render/surfaces.h"

namespace kovar {
namespace {

constexpr Color Stone = Color::Hex(0xD9CDB6);
constexpr Color Wood = Color::Hex(0xB98A52);
constexpr Color Iron = Color::Hex(0x33383F);

// Later calls on the builder go on in this submesh until another is chosen, so the choice has to
// come before the shapes.
MeshBuilder& With(MeshBuilder& town, Surface surface, Color tint) {
    return town.Submesh(static_cast<int>(surface)).Paint(tint);
}

// The origin is the middle of the opening, on the wall's face. Depths are negative because fronts
// face -Z: the sill reaches from -0.2 to 0.04, standing out while its back is sunk in the wall.
void AddWindow(MeshBuilder& town, Vec3 at, Color shutters) {
    town.Push().Move(at);
    With(town, Surface::Plain, Stone)
        .Box({0, -0.75f, -0.08f}, {1.3f, 0.12f, 0.24f})
        .Box({0, 0.76f, -0.04f}, {1.2f, 0.16f, 0.14f});
    town.Box({0, 0, -0.02f}, {0.06f, 1.4f, 0.06f});
    // The pane lies 0.02 in front of the wall so that the two do not flicker, and the bar,
    // reaching out to -0.05, stays in front of the pane.
    town.Push().Paint(Color::Hex(0x2C3E50)).Gloss(0.9f).Picture({0, 0, -0.02f}, {0.9f, 1.4f}).Pop();
    // Each shutter spans 0.46 to 0.9 from the middle, just beyond the pane's edge at 0.45.
    With(town, Surface::Planks, shutters).BothSides([&](int) { town.Box({0.68f, 0, -0.04f}, {0.44f, 1.4f, 0.07f}); });
    town.Pop();
}

/// Its front is at z = 0 and faces -Z.
void AddHouse(MeshBuilder& town, float width, Random& random) {
    constexpr std::array walls{0xEBD3A4u, 0xDE9F72u, 0xF0E4CEu, 0xC9785Au, 0xD9B870u, 0xB9C4B4u};
    constexpr std::array shutters{0x3F7F86u, 0x5B7A4Au, 0x8A4A38u, 0x456A9Bu};
    constexpr float depth = 8;
    const int floors = random.RangeInt(2, 4);
    // Height of the eaves; the ridge is 2 higher. Three floors give 9.4 and 11.4.
    const float height = floors * 3.0f + 0.4f;
    const Color trim = Color::Hex(random.Pick(shutters));

    // The outline is a side view, with the distance back from the front first and the height
    // second, and is stretched over the width.
    With(town, random.Chance(0.25f) ? Surface::Brick : Surface::Plaster, Color::Hex(random.Pick(walls)))
        .ExtrudeSide({{0, 0}, {depth, 0}, {depth, height}, {depth / 2, height + 2}, {0, height}}, width);
    // Standing out 0.07 on each side keeps its faces off the plane of the walls.
    With(town, Surface::StoneBlocks, Color::Hex(0xB9AC96))
        .Box({0, 0.4f, depth / 2}, {width + 0.14f, 0.8f, depth + 0.14f});
    With(town, Surface::Plain, Stone).Box({0, 3.1f, depth / 2}, {width + 0.2f, 0.16f, depth + 0.2f});
    // The first three points are the underside, the last three the top. The underside climbs 2.3
    // over 4.6, the same half as the gable's 2 over 4, so it rests exactly on the walls while the
    // eaves hang over by 0.6. Changing the overhang means changing the 0.3 with it.
    With(town, Surface::RoofTiles, Color::Hex(0xC8643C))
        .ExtrudeSide({{-0.6f, height - 0.3f},
                      {depth / 2, height + 2},
                      {depth + 0.6f, height - 0.3f},
                      {depth + 0.6f, height - 0.1f},
                      {depth / 2, height + 2.25f},
                      {-0.6f, height - 0.1f}},
                     width + 0.6f);
    With(town, Surface::Planks, trim).Box({0, 1.15f, -0.05f}, {1.3f, 2.3f, 0.16f});
    for (int floor = 0; floor < floors; ++floor) {
        for (int column = -1; column <= 1; ++column) {
            // The middle of the ground floor is the door's place. A house of three floors gets
            // eight windows.
            if (floor > 0 || column != 0) {
                AddWindow(town, {column * width * 0.31f, 1.9f + floor * 2.9f, 0}, trim);
            }
        }
    }
}

void AddCrate(MeshBuilder& town, Vec3 at, float size, float yaw) {
    // The crate is modelled one unit wide with its base at zero, so the size is also the height at
    // which another can stand on it, as the one at 1.4 in AddProps does.
    town.Push().Move(at).Turn(0, yaw, 0).Scale(Vec3(size));
    With(town, Surface::Planks, Wood).Box({0, 0.5f, 0}, Vec3(0.94f));
    for (int side = 0; side < 4; ++side) {
        // The turns add up, as nothing is popped inside the loop: each pass moves on to the next
        // corner and side.
        With(town, Surface::Plain, Color::Hex(0x8E6639))
            .Turn(0, 90, 0)
            .Box({0.45f, 0.5f, 0.45f}, {0.11f, 1, 0.11f}, 0.012f);
        town.Box({0, 0.05f, 0.45f}, {0.8f, 0.1f, 0.1f}).Box({0, 0.95f, 0.45f}, {0.8f, 0.1f, 0.1f});
    }
    town.Pop();
}

void AddProps(MeshBuilder& town, Random& random) {
    AddCrate(town, {-3.5f, 0, 4}, 1.4f, 8);
    AddCrate(town, {-4.9f, 0, 4.5f}, 1.1f, -14);
    AddCrate(town, {-3.7f, 1.4f, 4.1f}, 0.9f, 30);
    AddCrate(town, {4.6f, 0, 1}, 1.2f, 35);
    With(town, Surface::RibbedSteel, Color::Hex(0x2F8088)).Box({9, 1.3f, 9}, {2.5f, 2.6f, 6}, 0.04f);
    With(town, Surface::Concrete, Color::Hex(0xBDBAB2)).Push().Move({3, 0, 6}).Turn(0, 70, 0);
    town.ExtrudeSide({{-0.4f, 0},
                      {0.4f, 0},
                      {0.4f, 0.2f},
                      {0.15f, 0.5f},
                      {0.12f, 1},
                      {-0.12f, 1},
                      {-0.15f, 0.5f},
                      {-0.4f, 0.2f}},
                     2.6f, 0.02f)
        .Pop();
    With(town, Surface::StoneBlocks, Stone).Push().Move({0, 0, 13}).Smooth(40);
    town.Lathe(FountainProfile(), 16).Pop();
    for (const Vec3 at : {Vec3(-10, 0, 12), Vec3(-9, 0, -3), Vec3(6, 0, 18)}) {
        With(town, Surface::Plain, Color::Hex(0x6B5138)).Cone(at, at + Vec3(0.2f, 3.4f, 0), 0.26f, 0.14f, 7);
        for (int i = 0; i < 9; ++i) {
            town.Paint(Lerp(Color::Hex(0x4F7F38), Color::Hex(0x86A845), random.Value()));
            // The crown is wider than it is tall. Its lowest leaves hang at 4.2 - 0.8 - 1.3 = 2.1,
            // so the trunk's top at 3.4 is hidden inside.
            town.Sphere(at + Vec3(0, 4.2f, 0) + random.OnUnitSphere() * Vec3(1.3f, 0.8f, 1.3f),
                        random.Range(0.9f, 1.3f), 7);
        }
    }
}

void BuildTown(MeshBuilder& town) {
    Random random(5);
    With(town, Surface::Paving, Color::Hex(0xCDBC9F));
    // Six tiles each way, 20 wide, cover -60 to 60.
    for (float x = -50; x < 60; x += 20) {
        for (float z = -50; z < 60; z += 20) {
            town.Face({{x - 10, 0, z - 10}, {x - 10, 0, z + 10}, {x + 10, 0, z + 10}, {x + 10, 0, z - 10}});
        }
    }
    for (int side = 0; side < 4; ++side) {
        // The near rows stand at 24 on two opposite sides and at 15 on the others, making an
        // oblong square; the far row stands at 38 on all four.
        for (const float distance : {side % 2 == 0 ? 24.0f : 15.0f, 38.0f}) {
            // Houses are 8 wide, so a step of 8.7 leaves a slit and one of 13 an alley of 5.
            for (float x = -distance + 4; x < distance; x += random.Chance(0.3f) ? 13 : 8.7f) {
                // The turn comes before the move, so x runs along the side and the distance points
                // outwards. The fronts then face the middle.
                town.Push().Turn(0, side * 90.0f, 0).Move({x, 0, distance + random.Range(0, 1.5f)});
                AddHouse(town, 8, random);
                town.Pop();
            }
        }
    }
    AddProps(town, random);
}

void BuildFigure(MeshBuilder& figure, Color team) {
    constexpr Color cloth = Color::Hex(0x59636B);
    figure.Smooth().BothSides([&](int) {
        figure.Bone(0).Paint(cloth).Loft({{{0.14f, 0.1f, 0}, {0.11f, 0.12f}},
                                          {{0.13f, 0.36f, 0}, {0.14f, 0.16f}},
                                          {{0.13f, 0.5f, 0.03f}, {0.14f, 0.15f}},
                                          {{0.1f, 0.95f, 0}, {0.2f, 0.23f}}});
        figure.Paint(Iron).Box({0.14f, 0.06f, 0.05f}, {0.12f, 0.12f, 0.28f}, 0.03f);
        figure.Bone(1).Paint(cloth).Tube({{0.24f, 1.42f, 0}, {0.28f, 1.2f, 0.14f}, {0.08f, 1.3f, 0.38f}}, 0.055f, 8);
        figure.Paint(team).Sphere({0.24f, 1.42f, 0}, 0.09f, 8);
    });
    // The lowest ring follows bone 0 and the next names it as second bone, so the waist bends
    // between legs and chest instead of tearing.
    figure.Bone(1).Paint(cloth).Loft({{.Center = {0, 0.88f, 0}, .Size = {0.38f, 0.25f}, .Bone = 0},
                                      {.Center = {0, 1.08f, 0}, .Size = {0.34f, 0.23f}, .Tint = Iron, .SecondBone = 0},
                                      {.Center = {0, 1.38f, 0}, .Size = {0.44f, 0.3f}, .Tint = Iron},
                                      {.Center = {0, 1.52f, 0}, .Size = {0.26f, 0.18f}}});
    figure.Paint(team).Box({0, 1.26f, -0.19f}, {0.28f, 0.36f, 0.14f}, 0.035f);
    figure.Paint(Color::Hex(0xD9A07E)).Sphere({0, 1.63f, 0.01f}, {0.095f, 0.125f, 0.105f}, 10);
    figure.Paint(cloth).Gloss(0.5f).Sphere({0, 1.69f, -0.01f}, {0.125f, 0.11f, 0.135f});
    figure.Paint(Iron).Flat().Push().Move({0.08f, 1.33f, 0.2f});
    figure
        .ExtrudeSide({{-0.1f, -0.06f},
                      {0.2f, -0.02f},
                      {0.22f, -0.16f},
                      {0.28f, -0.16f},
                      {0.28f, 0},
                      {0.7f, 0.02f},
                      {0.7f, 0.05f},
                      {-0.1f, 0.07f}},
                     0.045f, 0.008f)
        .Pop();
    // One entry per bone, in the order of the renderer's bones. The second undoes the chest's rest
    // position of one unit up, which AddFigures sets; if one changes, so must the other.
    figure.Data().BindPoses = {Mat4(), Compose({0, -1, 0}, {})};
}

void AddFigures(SceneObject& root) {
    const std::array meshes{LazyMesh([](MeshBuilder& figure) { BuildFigure(figure, Color::Hex(0x276BCE)); }),
                            LazyMesh([](MeshBuilder& figure) { BuildFigure(figure, Color::Hex(0xCD6527)); })};
    Random random(2);
    for (int i = 0; i < 16; ++i) {
        SceneObject& figure = root.AddChild("Figure");
        if (i > 0) {
            figure.SetPose({random.Range(-9, 7), 0, random.Range(1, 22)}, Euler(0, random.Range(0, 360), 0));
        } else {
            // The first figure has a fixed place because the camera and the tracer are set up
            // around it.
            figure.SetPosition({0, 0, -3});
        }
        SceneObject& chest = figure.AddChild("Chest");
        chest.SetLocalPosition({0, 1, 0});
        chest.SetLocalRotation(Euler(6, 12, 0));
        auto& renderer = figure.Add<SkinnedMeshRenderer>();
        renderer.SharedMesh = meshes[i % 2];
        renderer.Bones = {figure, chest};
        renderer.ReceivesShadows = false;
        figure.Add<ContactShadow>();
    }
}

void AddEffects(SceneObject& root) {
    SceneObject& fire = root.AddChild("Fire");
    fire.SetPose({6.5f, 0.2f, 4}, Euler(-90, 0, 0));
    auto& smoke = fire.Add<ParticleSystem>();
    smoke.Materials = {EffectMaterial(EffectShape::Puff)};
    smoke.Looping = true;
    // With lives of 1.6 to 2.2 this keeps about 17 puffs in the air.
    smoke.Rate = 9;
    smoke.Life = {1.6f, 2.2f};
    smoke.Speed = {1, 1.6f};
    smoke.Size = {0.7f, 1.1f};
    smoke.StartColor = Color::Hex(0xFFB050);
    smoke.EndTint = Color::Hex(0x6088F0);
    smoke.SizeOverLife = {{0, 0.4f}, {1, 1.6f}};
    smoke.AlphaOverLife = {{0, 1}, {1, 0}};
    auto& glow = fire.Add<Light>();
    glow.Type = LightType::Point;
    glow.Tint = Color::Hex(0xFF8A30);
    glow.Range = 3;

    auto& tracer = root.AddChild("Tracer").Add<LineRenderer>();
    // Starts near the first figure's muzzle: the figure stands at z = -3, the barrel ends 0.9
    // ahead of it, and the chest's turn of 12 degrees carries that about 0.19 sideways.
    tracer.Points = {{0.25f, 1.33f, -2}, {2, 1.5f, 20}};
    tracer.StartColor = tracer.EndColor = Color::Hex(0xFFE2A0);
    SceneObject& flash = root.AddChild("Flash");
    flash.SetPosition(tracer.Points[0]);
    flash.Add<LensFlare>().Tint = Color::Hex(0xFFC070);
}

} // namespace

Camera& BuildShowcase() {
    SceneObject& showcase = Instantiate([](SceneObject& root) {
        root.Add<LightingSetup>();
        AddSun(root, 42, 125);
        SceneObject& town = root.AddChild("Town");
        town.Add<StaticBatch>().LitArea = {{-46, 0, -46}, {46, 12, 46}};
        MeshRenderer& renderer = AddMesh(town, LazyMesh(BuildTown));
        // The list has to start empty, since a material already in it would shift those of all
        // surfaces.
        renderer.Materials.clear();
        for (int surface = 0; surface < static_cast<int>(Surface::Count); ++surface) {
            renderer.Materials.push_back(SurfaceMaterial(static_cast<Surface>(surface)));
        }
        AddFigures(root);
        AddEffects(root);
        SceneObject& eye = root.AddChild("Camera");
        eye.SetPose({0.7f, 1.75f, -6}, Euler(2, 0, 0));
        eye.Add<Camera>();
    });
    return *showcase.GetComponentInChildren<Camera>();
}

} // namespace kovar
