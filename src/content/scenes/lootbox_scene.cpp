/*
 * Builds a stage with a case that drops in, idles, shakes, opens and shrinks away, together with
 * its lights and its own camera. The meshes, materials and animation clips are made in code.
 * BuildLootboxScene joins them into one object tree and gives a LootboxSceneView the animator, the
 * two case meshes and one texture set per colour. The clips find their targets by object name, and
 * the meshes find their materials by submesh index, so names and order have to agree between the
 * helpers and the builder. The triggers popUp, open, skip and hide drive the case through its
 * states.
 */
#include "content/scenes/lootbox_scene.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/surfaces.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/kit/theme.h"
#include "ui/lootbox/lootbox_scene_view.h"

#include <array>

namespace kovar {
namespace {

// The stage stands high above any map, so that the menu's world is out of the picture.
constexpr Vec3 StagePosition{0, 400, 0};
// Width, height and depth of the body. The lid's footprint and the hinge's position derive from it
// too, so the parts still fit when it changes.
constexpr Vec3 CaseSize{0.92f, 0.46f, 0.56f};
constexpr float LidHeight = 0.12f;
// Open ends at this angle and Opened holds it, so the lid does not jump between the two.
constexpr float OpenPitch = -108;

// These values are submesh numbers in both case meshes and also indices into the list from
// CaseMaterials, so the two orders must change together.
enum CaseSubmesh { Outfit = 0, Trim = 1, Logo = 2 };

struct CaseColour {
    LootboxTextureTags Tag;
    Color Paint;
    Color Emblem;
};

// The position matters: BuildLootboxScene takes index 2, grey, as the look the case starts with.
constexpr std::array CaseColours{
    CaseColour{LootboxTextureTags::Blue, Color::Hex(0x2F6FD0), Color::Hex(0xCFE3FF)},
    CaseColour{LootboxTextureTags::Green, Color::Hex(0x3C9A4E), Color::Hex(0xD8F5C8)},
    CaseColour{LootboxTextureTags::Grey, Color::Hex(0x7A8591), Color::Hex(0xF2F5F8)},
    CaseColour{LootboxTextureTags::Red, Color::Hex(0xC0392B), Color::Hex(0xFFD9C9)},
    CaseColour{LootboxTextureTags::Violet, Color::Hex(0x8447C8), Color::Hex(0xEAD6FF)},
    CaseColour{LootboxTextureTags::Yellow, Color::Hex(0xE0A421), Color::Hex(0x3A2A06)},
};

/// A round badge: a ring, and in it a star of four points.
Image PaintEmblem(Color tint) {
    constexpr int Size = 128;
    Image image(Size, Size);
    const auto paint = [&](int x, int y, float cover) {
        if (cover > 0) {
            image.At(x, y) = tint.WithAlpha(std::min(cover, 1.0f));
        }
    };
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Takes the pixel's centre into a square from -1 to 1: x = 0 gives 0.5 / 64 - 1 =
            // -0.992, and x = 127 gives 0.992, so the badge is symmetric.
            const Vec2 p = (Vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / (Size / 2.0f) - 1.0f;
            const float radius = glm::length(p);
            // Positive where the radius lies between 0.80 and 0.92. The star's points reach 0.74
            // squared, about 0.55, along the axes, so they end well inside the ring.
            const float ring = 0.06f - std::abs(radius - 0.86f);
            // The star: where |x|^0.5 + |y|^0.5 stays under a bound.
            const float star = 0.74f - (std::sqrt(std::abs(p.x)) + std::sqrt(std::abs(p.y)));
            // Half the size turns badge units into pixels. At the ring's edge the cover therefore
            // grows from 0 to 1 over about one pixel, which smooths the outline; paint caps
            // anything above 1.
            paint(x, y, std::max(ring, star) * Size / 2);
        }
    }
    return image;
}

MaterialPtr LogoMaterial(Color tint) {
    auto logo = std::make_shared<Material>();
    // The lambda holds its own copy of the tint, so it does not depend on this call's argument
    // still being alive when the texture runs it.
    logo->MainTexture = std::make_shared<Texture>([tint] { return PaintEmblem(tint); });
    logo->Blend = BlendMode::Alpha;
    logo->IsDecal = true;
    logo->Gloss = 0.2f;
    return logo;
}

std::vector<MaterialPtr> CaseMaterials(const CaseColour& colour) {
    auto trim = SurfaceMaterial(Surface::SteelPlates, Color::Hex(0x2A313A));
    trim->Gloss = 0.35f;
    // The list follows CaseSubmesh: outfit, trim, logo. The paint is multiplied by itself, so the
    // hex value in the table is not the tint that the steel receives.
    return {SurfaceMaterial(Surface::RibbedSteel, colour.Paint * colour.Paint), std::move(trim),
            LogoMaterial(colour.Emblem)};
}

/// The body, its bottom at the origin and its front towards -Z: panels, corner guards, a handle and two latches.
MeshPtr BuildCaseBody() {
    MeshBuilder mesh;
    const Vec3 half = CaseSize / 2.0f;
    mesh.Submesh(Outfit).Paint(Colors::White).UvScale(3).Box({0, half.y, 0}, CaseSize, 0.03f);
    mesh.Submesh(Trim).Paint(Colors::White);
    for (const float x : {-1.0f, 1.0f}) {
        for (const float z : {-1.0f, 1.0f}) {
            // The guard's middle is 0.035 inside the corner and its half width is 0.045, so it
            // stands 0.01 proud of the panels instead of sharing their plane.
            mesh.Box({x * (half.x - 0.035f), half.y, z * (half.z - 0.035f)}, {0.09f, CaseSize.y + 0.02f, 0.09f}, 0.02f);
        }
        // Latches on the front, under the lid.
        mesh.Box({x * 0.27f, CaseSize.y - 0.06f, -half.z - 0.015f}, {0.09f, 0.1f, 0.04f}, 0.01f);
    }
    mesh.Box({0, 0.03f, 0}, {CaseSize.x + 0.02f, 0.06f, CaseSize.z + 0.02f}, 0.015f);
    // The picture floats 0.004 in front of the panel, so that the two surfaces do not coincide.
    mesh.Submesh(Logo).Paint(Colors::White).Picture({0, 0.2f, -half.z - 0.004f}, {0.26f, 0.26f});
    return mesh.Build();
}

/// The lid, hinged along its back edge at the origin, closed towards -Z.
MeshPtr BuildCaseDoor() {
    MeshBuilder mesh;
    const float depth = CaseSize.z;
    // Shifted by half the depth, so that the back edge lies at z = 0 and the lid turns about that
    // edge rather than its middle.
    mesh.Submesh(Outfit)
        .Paint(Colors::White)
        .UvScale(3)
        .Box({0, LidHeight / 2, -depth / 2}, {CaseSize.x, LidHeight, depth}, 0.03f);
    mesh.Submesh(Trim).Paint(Colors::White);
    mesh.Box({0, LidHeight + 0.015f, -depth / 2}, {CaseSize.x * 0.5f, 0.03f, 0.07f}, 0.012f);
    for (const float x : {-0.14f, 0.14f}) {
        mesh.Box({x, LidHeight + 0.04f, -depth / 2}, {0.04f, 0.06f, 0.05f}, 0.01f);
    }
    mesh.Box({0, LidHeight + 0.065f, -depth / 2}, {0.32f, 0.025f, 0.05f}, 0.01f);
    // Push and Pop keep the move and the turn to this picture. The quarter turn lays it flat on
    // the lid, whereas the body's logo stands upright.
    mesh.Submesh(Logo).Paint(Colors::White).Push().Move({0, LidHeight + 0.004f, -depth / 2 + 0.1f}).Turn(90, 0, 0);
    mesh.Picture({}, {0.18f, 0.18f}).Pop();
    return mesh.Build();
}

// Three stacked discs, with tops at 0, 0.005 and 0.01. The glowing one has a radius of 1.18 under
// a cover of 1.14, so it shows as a ring 0.04 wide.
MeshPtr BuildStage() {
    MeshBuilder mesh;
    mesh.Paint(Color::Hex(0x141B24)).Smooth().Cylinder({0, -0.12f, 0}, {0, 0, 0}, 1.5f, 48, 0.03f);
    mesh.Paint(Theme::Accent).Glow(0.8f).Cylinder({0, -0.11f, 0}, {0, 0.005f, 0}, 1.18f, 48);
    mesh.Paint(Color::Hex(0x26323F)).Cylinder({0, -0.1f, 0}, {0, 0.01f, 0}, 1.14f, 48);
    return mesh.Build();
}

SharedClip MakeClip(std::string name, float length, AnimationClip::Wrap wrap,
                    const std::function<void(AnimationClip&)>& keys) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), length, wrap);
    keys(*clip);
    return clip;
}

// The shared pose of a shut case. "Hinge" and "Glow" are the names of the children that
// BuildLootboxScene adds under "Case", while an empty path means the case itself; a child renamed
// there must be renamed in the clips.
void Closed(AnimationClip& clip, float time) {
    clip.KeyRotation("Hinge", time, Quat());
    clip.KeyScale("Glow", time, Vec3(0));
}

/// The case's moves: it drops in, waits, shakes and opens, and leaves.
std::shared_ptr<const AnimatorController> CaseController() {
    auto hidden = MakeClip("Hidden", 1, AnimationClip::Wrap::Once, [](AnimationClip& clip) {
        clip.KeyScale("", 0, Vec3(0));
        Closed(clip, 0);
    });
    // The fall, the large turn and the event all meet at 0.6. The rest settles the yaw at -8, the
    // angle at which Idle begins.
    auto arrive = MakeClip("Arrive", 0.9f, AnimationClip::Wrap::Once, [](AnimationClip& clip) {
        clip.KeyScale("", 0, Vec3(1));
        clip.KeyPosition("", 0, {0, 2.6f, 0});
        clip.KeyPosition("", 0.6f, {0, 0, 0}, Ease::OutBounce);
        clip.KeyRotation("", 0, Euler(0, 150, 0));
        clip.KeyRotation("", 0.6f, Euler(0, -12, 0), Ease::OutCubic);
        clip.KeyRotation("", 0.9f, Euler(0, -8, 0), Ease::InOutSine);
        Closed(clip, 0);
        clip.AddEvent(0.6f, "EventCasePopUp");
    });
    // The first and last keys are equal, so the loop has no visible seam.
    auto idle = MakeClip("Idle", 4, AnimationClip::Wrap::Loop, [](AnimationClip& clip) {
        clip.KeyScale("", 0, Vec3(1));
        clip.KeyPosition("", 0, {});
        clip.KeyRotation("", 0, Euler(0, -8, 0));
        clip.KeyRotation("", 2, Euler(0, 8, 0), Ease::InOutSine);
        clip.KeyRotation("", 4, Euler(0, -8, 0), Ease::InOutSine);
        Closed(clip, 0);
    });
    auto open = MakeClip("Open", 1.5f, AnimationClip::Wrap::Once, [](AnimationClip& clip) {
        clip.KeyScale("", 0, Vec3(1));
        clip.KeyPosition("", 0, {});
        // A shake that grows, as if something inside pushes.
        const std::array shake{0.0f, 2.0f, -3.0f, 4.0f, -5.0f, 3.0f, 0.0f};
        // Seven keys, 0.09 apart, run from 0 to 0.54, where the case is upright again and the
        // small lift below reaches its top.
        for (size_t i = 0; i < shake.size(); ++i) {
            clip.KeyRotation("", 0.09f * static_cast<float>(i), Euler(0, 0, shake[i]), Ease::InOutSine);
        }
        clip.KeyPosition("", 0.54f, {0, 0.06f, 0}, Ease::OutQuad);
        clip.KeyPosition("", 0.7f, {}, Ease::InQuad);
        clip.KeyRotation("Hinge", 0, Quat());
        // Repeats the closed pose to hold the lid still during the shake; without this key it
        // would start turning at 0. The glow's key at 0.62 does the same.
        clip.KeyRotation("Hinge", 0.6f, Quat());
        clip.KeyRotation("Hinge", 1.0f, Euler(OpenPitch, 0, 0), Ease::OutBack);
        clip.KeyScale("Glow", 0, Vec3(0));
        clip.KeyScale("Glow", 0.62f, Vec3(0));
        clip.KeyScale("Glow", 0.95f, Vec3(1.3f), Ease::OutCubic);
        clip.KeyScale("Glow", 1.5f, Vec3(1), Ease::InOutSine);
        // Halfway through the lid's turn, which runs from 0.6 to 1.0.
        clip.AddEvent(0.8f, "EventItemPopUp");
    });
    auto opened = MakeClip("Opened", 2, AnimationClip::Wrap::Loop, [](AnimationClip& clip) {
        clip.KeyScale("", 0, Vec3(1));
        clip.KeyPosition("", 0, {});
        clip.KeyRotation("", 0, Quat());
        clip.KeyRotation("Hinge", 0, Euler(OpenPitch, 0, 0));
        clip.KeyScale("Glow", 0, Vec3(1));
        clip.KeyScale("Glow", 1, Vec3(1.12f), Ease::InOutSine);
        clip.KeyScale("Glow", 2, Vec3(1), Ease::InOutSine);
    });
    // Scales the root alone, which takes body, lid and glow with it, so the clip needs no keys for
    // an open or a shut lid.
    auto gone = MakeClip("Gone", 0.35f, AnimationClip::Wrap::Once, [](AnimationClip& clip) {
        clip.KeyScale("", 0, Vec3(1));
        clip.KeyScale("", 0.35f, Vec3(0), Ease::InBack);
    });

    auto controller = std::make_shared<AnimatorController>();
    controller->Parameters = {{"popUp", AnimatorParameter::Type::Trigger},
                              {"open", AnimatorParameter::Type::Trigger},
                              {"skip", AnimatorParameter::Type::Trigger},
                              {"hide", AnimatorParameter::Type::Trigger}};
    AnimatorLayer layer;
    const auto state = [](std::string name, SharedClip clip) {
        return AnimatorState{.Name = std::move(name), .Clips = {BlendPoint{.Clip = std::move(clip)}}};
    };
    layer.States = {state("Hidden", hidden), state("Arrive", arrive), state("Idle", idle),
                    state("Open", open),     state("Opened", opened), state("Gone", gone)};
    // The names must match the states and parameters above. Open is reachable from Arrive and
    // Idle, and skip acts in Open alone. The two rows without a trigger rely on ExitTime to move
    // Arrive on to Idle and Open on to Opened. Arrive has no fade, so the case starts at its full
    // height above the stage rather than blending from the previous pose.
    layer.Transitions = {
        {.From = "", .To = "Arrive", .When = {{"popUp"}}, .FadeSeconds = 0},
        {.From = "", .To = "Gone", .When = {{"hide"}}, .FadeSeconds = 0.05f},
        {.From = "Arrive", .To = "Open", .When = {{"open"}}, .FadeSeconds = 0.1f},
        {.From = "Idle", .To = "Open", .When = {{"open"}}, .FadeSeconds = 0.1f},
        {.From = "Open", .To = "Opened", .When = {{"skip"}}, .FadeSeconds = 0.08f},
        {.From = "Arrive", .To = "Idle", .FadeSeconds = 0.2f, .ExitTime = 1},
        {.From = "Open", .To = "Opened", .FadeSeconds = 0.2f, .ExitTime = 1},
    };
    controller->Layers = {std::move(layer)};
    return controller;
}

void BuildLootboxScene(Scene& scene) {
    SceneObject& stage = scene.Add("LootboxStage");
    stage.SetLocalPosition(StagePosition);
    AddMesh(stage.AddChild("Floor"), BuildStage());

    // Key from the front left, warm; rim from behind, cool; and a light inside the case for when it opens.
    SceneObject& key = stage.AddChild("KeyLight");
    key.SetLocalPosition({-1.2f, 2.4f, -1.2f});
    auto& keyLight = key.Add<Light>();
    keyLight.Type = LightType::Point;
    keyLight.Intensity = 1.7f;
    keyLight.Range = 7;
    SceneObject& rim = stage.AddChild("RimLight");
    rim.SetLocalPosition({1.6f, 1.8f, 1.6f});
    auto& rimLight = rim.Add<Light>();
    rimLight.Type = LightType::Point;
    rimLight.Tint = Color::Hex(0x8FB8FF);
    rimLight.Intensity = 1.8f;
    rimLight.Range = 6;

    SceneObject& caseRoot = stage.AddChild("Case");
    auto& animator = caseRoot.Add<Animator>();
    animator.Controller = CaseController();
    auto& view = scene.Add("LootboxSceneView").Add<LootboxSceneView>();
    view.caseAnimator = animator;
    caseRoot.Add<LootboxAnimHandler>().sceneView = view;

    MeshRenderer& body = AddMesh(caseRoot.AddChild("Body"), BuildCaseBody());
    SceneObject& hinge = caseRoot.AddChild("Hinge");
    // The top back edge of the body. The lid reaches 0.56 forward from z = 0.28 to -0.28, exactly
    // over the body.
    hinge.SetLocalPosition({0, CaseSize.y, CaseSize.z / 2});
    MeshRenderer& door = AddMesh(hinge.AddChild("Door"), BuildCaseDoor());
    const std::vector<MaterialPtr> grey = CaseMaterials(CaseColours[2]);
    // Body and door share the same material objects, so a change made inside one of them shows on
    // both.
    body.Materials = grey;
    door.Materials = grey;
    view.bodyMesh = body;
    view.doorMesh = door;
    for (const CaseColour& colour : CaseColours) {
        const std::vector<MaterialPtr> materials = CaseMaterials(colour);
        // A set carries the outfit material and the logo's texture but no trim, which is the same
        // for each colour.
        view.texturesSets.push_back(
            {.textureTag = colour.Tag, .outfitMaterial = materials[Outfit], .logo = materials[Logo]->MainTexture});
    }

    SceneObject& glow = caseRoot.AddChild("Glow");
    glow.SetLocalPosition({0, CaseSize.y, 0});
    MeshBuilder light;
    light.Paint(Color::Hex(0xFFE7A8)).Glow(1).Smooth().Sphere({}, {0.34f, 0.08f, 0.2f}, 16);
    AddMesh(glow, light.Build());
    auto& inside = glow.AddChild("Light").Add<Light>();
    inside.Type = LightType::Point;
    inside.Tint = Color::Hex(0xFFD36B);
    inside.Intensity = 2.5f;
    inside.Range = 2.5f;
    // The same scale that Closed keys, so the glow stays unseen before a clip has posed it.
    glow.SetLocalScale(Vec3(0));

    // Above the menu's camera, and in front of the case, a little above it.
    SceneObject& camera = scene.Add("LootboxCamera");
    // The camera is not a child of the stage, so the stage's position is added here. Over 2.1 of
    // distance a pitch of 14 degrees drops the view by about 0.52, to a height near 0.53, level
    // with the closed lid.
    camera.SetPose(StagePosition + Vec3(0, 1.05f, -2.1f), Euler(14, 0, 0));
    auto& lens = camera.Add<Camera>();
    lens.FieldOfView = 40;
    lens.Depth = 10;
    lens.Clear = ClearMode::SolidColor;
    lens.BackgroundColor = Color::Hex(0x0E131A);
    camera.Add<CameraStackNode>().ActivateOnStart = true;
}

} // namespace

void RegisterLootboxScene() {
    Scenes::Register("LootboxScene", BuildLootboxScene);
}

} // namespace kovar
