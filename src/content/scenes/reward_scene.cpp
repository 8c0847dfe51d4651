#include "content/scenes/reward_scene.h"

#include "content/match/view_parts.h"
#include "content/models/character_rig.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/static_batch.h"
#include "engine/render/surfaces.h"
#include "engine/scene/scenes.h"
#include "match/gameplay/view/character_ik_controller.h"
#include "match/gameplay/view/weapon_customizer.h"
#include "ui/framework/camera_fit.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/kit/theme.h"
#include "ui/match/reward_scene_view.h"

#include <array>

namespace kovar {
namespace {

/// Far from every map, so that nothing of the match stands in the picture.
constexpr Vec3 StageOrigin{0, 0, 4000};

struct Podium {
    float X;
    float Height;
    float Yaw;
};

/// The best in the middle and highest, the second to his right (the viewer's left), the third to his left.
constexpr std::array<Podium, 3> Podiums{{{0, 0.6f, 180}, {-1.3f, 0.35f, 170}, {1.3f, 0.2f, 190}}};

void BuildStage(MeshBuilder& stage) {
    using S = Surface;
    const auto with = [&stage](Surface surface, Color tint) -> MeshBuilder& {
        return stage.Submesh(static_cast<int>(surface)).Paint(tint);
    };
    // A paved yard before a wall of steel, the podiums in front of it.
    with(S::Paving, Color::Hex(0xC9BBA0));
    for (float x = -24; x < 24; x += 8) {
        for (float z = -16; z < 16; z += 8) {
            stage.Face({{x, 0, z}, {x, 0, z + 8}, {x + 8, 0, z + 8}, {x + 8, 0, z}});
        }
    }
    with(S::RibbedSteel, Color::Hex(0x3B4C60)).Box({0, 3, 3.2f}, {16, 6, 0.3f}, 0.03f);
    with(S::SteelPlates, Color::Hex(0x24303F)).Box({0, 0.3f, 3}, {16.2f, 0.6f, 0.5f}, 0.03f);
    for (const Podium& podium : Podiums) {
        with(S::Concrete, Color::Hex(0xD8D2C6))
            .Box({podium.X, podium.Height / 2, 0}, {1.4f, podium.Height, 1.4f}, 0.04f);
        with(S::Plain, podium.X == 0 ? Color::Hex(0xFFC233) : Color::Hex(0x93A1B2))
            .Box({podium.X, podium.Height - 0.04f, -0.61f}, {0.95f, 0.06f, 0.02f});
    }
    for (const float x : {-6.5f, 6.5f}) {
        with(S::Planks, Color::Hex(0xB98A52)).Box({x, 0.6f, 1.6f}, {1.2f, 1.2f, 1.2f}, 0.03f);
        with(S::Planks, Color::Hex(0xA47945)).Box({x + 0.3f, 1.6f, 1.8f}, {0.8f, 0.8f, 0.8f}, 0.03f);
    }
}

/// One character of a team on a podium, as the awardee view expects it.
Handle<SceneObject> AddTeamModel(SceneObject& spot, std::string_view teamTag) {
    SceneObject& model = spot.AddChild(std::string(teamTag));
    const CharacterRig rig = BuildCharacterRig(model, teamTag);
    rig.Animator->SetBool(AnimatorParameterId("Grounded"), true);
    // The customizer clears its own object's children, so it has one of its own.
    auto& weapon = model.AddChild("WeaponSkin").Add<WeaponCustomizer>();
    weapon._container = rig.Weapon;
    model.Add<ContactShadow>();
    model.SetActive(false);
    return model;
}

void BuildRewardScene(Scene& scene) {
    SceneObject& root = scene.Add("RewardStage");
    root.SetPosition(StageOrigin);
    auto& lighting = root.Add<LightingSetup>();
    lighting.Settings.ShadowDistance = 8;
    lighting.Settings.Fog.Start = 30;
    AddSun(root, 40, 200);

    SceneObject& stage = root.AddChild("Stage");
    stage.Add<StaticBatch>().LitArea = {StageOrigin + Vec3(-10, 0, -6), StageOrigin + Vec3(10, 6, 4)};
    MeshRenderer& renderer = AddMesh(stage, LazyMesh(BuildStage));
    renderer.Materials.clear();
    for (int surface = 0; surface < static_cast<int>(Surface::Count); ++surface) {
        renderer.Materials.push_back(SurfaceMaterial(static_cast<Surface>(surface)));
    }

    auto& view = root.Add<RewardSceneView>();
    for (std::size_t i = 0; i < Podiums.size(); ++i) {
        const Podium& podium = Podiums[i];
        SceneObject& spot = root.AddChild("Awardee" + std::to_string(i + 1));
        spot.SetLocalPosition({podium.X, podium.Height, 0});
        spot.SetLocalRotation(Euler(0, podium.Yaw, 0));
        auto& awardee = spot.Add<PlayerAwardeeView>();
        awardee.teamModels = {AddTeamModel(spot, "t"), AddTeamModel(spot, "ct")};
        awardee.animationSets = CharacterAnimationSets();
        view.awardeesViews.emplace_back(awardee);
    }

    SceneObject& eye = root.AddChild("RewardCamera");
    eye.SetLocalPosition({0, 1.5f, -7});
    eye.SetLocalRotation(Euler(2, 0, 0));
    auto& camera = eye.Add<Camera>();
    eye.Add<CameraStackNode>().ActivateOnStart = true;
    // A narrow window sees more above and below rather than losing the sides.
    auto& fit = eye.Add<CameraFitWidth>();
    fit.Target = camera;
    fit.FieldOfView = 38;
}

} // namespace

void RegisterRewardScene() {
    Scenes::Register("RewardScene", BuildRewardScene);
}

} // namespace kovar
