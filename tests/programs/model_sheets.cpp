// Draws contact sheets of the game's models: every character item, every weapon and skin, and the character's clips
// frame by frame.
//
//     model_sheets FOLDER

#include "content/models/character_clips.h"
#include "content/models/character_models.h"
#include "content/models/character_rig.h"
#include "content/models/weapon_models.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picture.h"
#include "engine/scene/resources.h"
#include "match/gameplay/view/player_model_handler.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/view/weapon_view.h"
#include "match/gameplay/weapons/player_hit_memory.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/windowed_engine.h"

#include <fmt/format.h>

using namespace kovar;

namespace {

constexpr Color Ground = Color::Hex(0x18212C);

/// Pictures in rows of `columns`, each `cell` square.
class Sheet {
public:
    // The number of rows is rounded up, so a last row that is only partly filled still has room:
    // 16 pictures in 8 columns give 2 rows, and 17 would give 3. Cells that get no picture keep
    // the ground colour.
    Sheet(int columns, int count, int cell)
        : _columns(columns), _rows((count + columns - 1) / columns), _cell(cell),
          _image(cell * columns, cell * _rows, Ground) {}

    // Pictures fill the sheet in the order of the calls, from left to right and from the top row
    // down. With 5 columns, 2 rows and cells of 200, the picture at index 7 goes to column 2 of
    // the lower row, at x = 400 and y = 0.
    void Put(const Image& picture) {
        // Rows go down the sheet, and an image's rows go up.
        _image.Overlay(picture, _next % _columns * _cell, (_rows - 1 - _next / _columns) * _cell);
        ++_next;
    }
    void Save(const std::filesystem::path& path) const { _image.SavePng(path); }

private:
    int _columns;
    int _rows;
    int _cell;
    int _next = 0;
    Image _image;
};

// Needs the character models registered, since the items are looked up as templates by path. The
// whole figures are built by BuildCharacter inside a template instead.
void CharacterSheets(const std::filesystem::path& folder) {
    const auto& items = CharacterItemModels();
    Sheet parts(5, static_cast<int>(items.size()), 200);
    for (const CharacterItemModel& item : items) {
        parts.Put(RenderPicture(Resources::FindTemplate(CharacterItemPath(item)), {.Width = 200, .Height = 200}));
    }
    parts.Save(folder / "character_items.png");

    // Each outfit whole, from the front, the side and the back, and small as at 40 m against a pale wall.
    Sheet whole(6, 10, 240);
    // Both teams must list the same number of styles. The length is part of the array's type, and
    // pairs of different types could not stand in one list.
    for (const auto& [team, styles] :
         {std::pair{"t", std::array{"drifter", "dockhand", "nomad", "welder", "warlord"}},
          std::pair{"ct", std::array{"patrol", "ranger", "alpine", "nightwatch", "vanguard"}}}) {
        for (const char* style : styles) {
            const Template character = [team, style](SceneObject& root) { BuildCharacter(root, team, style); };
            for (const float yaw : {200.f, 270.f, 20.f}) {
                whole.Put(RenderPicture(character, {.Width = 240, .Height = 240, .Yaw = yaw}));
            }
        }
    }
    whole.Save(folder / "characters.png");

    // At 40 m a figure is about 30 pixels high on a 720-line screen.
    Image far(60 * 10, 60, Color::Hex(0xC9C2B4));
    int x = 0;
    for (const char* team : {"t", "ct", "t", "ct", "t", "ct", "t", "ct", "t", "ct"}) {
        const Template character = [team](SceneObject& root) { BuildCharacter(root, team); };
        // A 30-pixel picture with a margin of 15 on each side sits in the middle of its 60-pixel
        // cell. The yaw grows by 7 degrees a figure, from 150 to 213, so the row shows the outline
        // from slightly different sides.
        far.Overlay(RenderPicture(character, {.Width = 30, .Height = 30, .Yaw = 150.f + x * 7}), x * 60 + 15, 15);
        ++x;
    }
    far.SavePng(folder / "characters_far.png");
}

/// One sheet of side views for each skin, a row a weapon; and the models in three quarters.
void WeaponSheets(const std::filesystem::path& folder) {
    // Groups the ids by what follows the last underscore, so weapon_fulmar_tiger goes under tiger
    // and ends up in weapons_tiger.png. Ids that begin with an underscore, or have none, go under
    // defaults.
    std::map<std::string, std::vector<std::string>> bySkin;
    for (const std::string& id : WeaponModelIds()) {
        const size_t last = id.rfind('_');
        bySkin[last == std::string::npos || id.starts_with('_') ? "defaults" : id.substr(last + 1)].push_back(id);
    }
    for (const auto& [skin, ids] : bySkin) {
        Sheet sheet(4, static_cast<int>(ids.size()), 256);
        for (const std::string& id : ids) {
            sheet.Put(WeaponIcon(id, 256, 256));
        }
        sheet.Save(folder / fmt::format("weapons_{}.png", skin));
    }
    Sheet turned(4, 28, 256);
    for (const std::string& id : WeaponModelIds()) {
        // One model for each weapon is enough here, so the other skins are left out. Ids with a
        // leading underscore have no skin ending and are taken as they are.
        if (id.ends_with("_standard") || id.starts_with('_')) {
            turned.Put(RenderPicture(Resources::FindTemplate(WeaponModelPath(id)), {.Width = 256, .Height = 256}));
        }
    }
    // The bomb is looked up by its own path and put after the loop, so it comes last on the sheet.
    turned.Put(RenderPicture(Resources::FindTemplate("Items/Weapons/_Bomb"), {.Width = 256, .Height = 256}));
    turned.Save(folder / "weapons_turned.png");
}

/// Rows of frames of the body's moves, each seen from the right, on a plate of ground so that a floating or sinking
/// foot shows.
void ClipSheets(const std::filesystem::path& folder) {
    struct Row {
        std::string_view Set;
        std::vector<std::string_view> Clips;
        std::string Weapon;
    };
    // Each entry becomes one row of the sheet. The clip is looked up by set and name together, so
    // the Pistol row can use the same clip names as the Rifle rows.
    const std::vector<Row> rows{
        {"Rifle", {"Rifle_Idle"}, "Items/Weapons/weapon_clinker_standard"},
        {"Rifle", {"Rifle_RunFwdLoop"}, "Items/Weapons/weapon_clinker_standard"},
        {"Rifle", {"Rifle_StrafeRunRightLoop"}, "Items/Weapons/weapon_clinker_standard"},
        {"Rifle", {"Rifle_Idle2Crouch", "Rifle_Crouch_WalkFwd"}, "Items/Weapons/weapon_linnet_standard"},
        {"Rifle",
         {"Rifle_Jump_Platformer_Start", "Rifle_Jump_Platformer_Predict_Land"},
         "Items/Weapons/weapon_sorrel_standard"},
        {"Rifle", {"Rifle_Reload_2"}, "Items/Weapons/weapon_fulmar_tiger"},
        {"Pistol", {"Rifle_Idle", "Rifle_RunFwdLoop"}, "Items/Weapons/weapon_p250_standard"},
        {"Grenade", {"Throw"}, "Items/Weapons/weapon_he_grenade_standard"},
        {"Rifle", {"Plant"}, "Items/Weapons/weapon_clinker_standard"},
        {"Rifle", {"Death"}, "Items/Weapons/weapon_clinker_standard"},
    };
    constexpr int frames = 8;
    constexpr int cell = 220;
    for (const float yaw : {-90.f, 200.f}) {
        // One column for each frame and, as the count is the rows times the frames, one line for
        // each entry.
        Sheet sheet(frames, static_cast<int>(rows.size()) * frames, cell);
        int index = 0;
        for (const Row& row : rows) {
            // Each row gets a new character, so no pose or animator state carries over from the
            // row before. It is destroyed once its frames are drawn.
            SceneObject& root = SceneObject::Create("Character");
            // The teams alternate by row. The index starts again for each yaw, so a row shows the
            // same team in both sheets.
            const CharacterRig rig = BuildCharacterRig(root, index++ % 2 == 0 ? "ct" : "t", {}, row.Set);
            HoldWeapon(rig, row.Weapon);
            // The box is 0.02 thick with its centre at -0.01, so its top lies at height 0, where
            // the feet should stand. It is a child of the character because the picture is drawn
            // from that root.
            AddMesh(root.AddChild("Ground"),
                    MeshBuilder().Paint(Color::Hex(0x8C8A80)).Box({0, -0.01f, 0.3f}, {1.4f, 0.02f, 2.4f}).Build());
            // One state for each clip of the row, played one after the other.
            auto controller = std::make_shared<AnimatorController>();
            AnimatorLayer layer;
            float total = 0;
            for (const std::string_view name : row.Clips) {
                const SharedClip clip = CharacterClip(row.Set, name);
                layer.States.push_back({.Name = std::string(name), .Clips = {{clip}}});
                total += clip->Length();
                if (layer.States.size() > 1) {
                    // The new state is already in the list, so the one before it is at size - 2.
                    // The first clip has none before it and gets no transition.
                    layer.Transitions.push_back({.From = layer.States[layer.States.size() - 2].Name,
                                                 .To = std::string(name),
                                                 .FadeSeconds = 0.05f,
                                                 .ExitTime = 1});
                }
            }
            controller->Layers.push_back(std::move(layer));
            rig.Animator->Controller = controller;
            // The frames are spread evenly over the joint length of the row's clips. For a total
            // of 1.6 seconds the step is 0.2, and the pictures show about 0, 0.2 and so on up to
            // 1.4; the very end is not drawn.
            const float step = total / frames;
            // A tiny step puts the body into the first state's pose before the first picture,
            // which would otherwise be drawn before the animator had run.
            rig.Animator->Advance(0.001f);
            for (int frame = 0; frame < frames; ++frame) {
                // The frame is fixed, so scale and floor line stay the same from picture to
                // picture and a jump or a fall can be compared across the row.
                sheet.Put(RenderPicture(root, {.Width = cell,
                                               .Height = cell,
                                               .Pitch = 5,
                                               .Yaw = yaw,
                                               .Frame = {{-1.2f, -0.05f, -1.0f}, {1.2f, 2.0f, 1.6f}}}));
                rig.Animator->Advance(step);
            }
            Destroy(root);
        }
        sheet.Save(folder / (yaw < 0 ? "moves_side.png" : "moves_front.png"));
    }
}

/// A fall as a ragdoll, a frame every quarter of a second from the shot, from the side and from above.
void RagdollSheet(WindowedEngine& engine, const std::filesystem::path& folder) {
    SceneObject& ground = SceneObject::Create("Ground");
    // The collider is 1 thick and centred at -0.5, so its top is at height 0, level with the
    // visible plate. The plate is only a mesh; this is what the body lands on.
    ground.Add<BoxCollider>(Vec3(20, 1, 20), Vec3(0, -0.5f, 0));
    SceneObject& root = SceneObject::Create("Character");
    const CharacterRig rig = BuildCharacterRig(root, "t");
    HoldWeapon(rig, "Items/Weapons/weapon_clinker_standard");
    AddMesh(root.AddChild("Plate"),
            MeshBuilder().Paint(Color::Hex(0x8C8A80)).Box({0, -0.01f, 0}, {2.6f, 0.02f, 2.6f}).Build());
    engine.RunSeconds(0.5);
    // The hit keeps a pointer to this definition. Being static, it outlives the function and
    // whatever still holds the hit.
    static const WeaponDef weapon;
    const PlayerHit hit{.Direction = {0, 0, -1}, .Position = {0.05f, 1.35f, 0.15f}, .WeaponDef = &weapon};
    root.GetComponent<PlayerModelHandler>()->EnableRagdoll(hit);
    Sheet sheet(8, 16, 220);
    // The sheet fills in order, so the views from above wait here until the eight side views have
    // filled the first row. Both views of a moment then stand one above the other.
    std::vector<Image> above;
    for (int frame = 0; frame < 8; ++frame) {
        const Bounds frameBounds{{-1.3f, -0.05f, -1.3f}, {1.3f, 2.0f, 1.3f}};
        sheet.Put(RenderPicture(root, {.Width = 220, .Height = 220, .Pitch = 5, .Yaw = -90, .Frame = frameBounds}));
        above.push_back(
            RenderPicture(root, {.Width = 220, .Height = 220, .Pitch = 60, .Yaw = 200, .Frame = frameBounds}));
        engine.RunSeconds(0.25);
    }
    for (const Image& image : above) {
        sheet.Put(image);
    }
    sheet.Save(folder / "ragdoll.png");
    Destroy(root);
    Destroy(ground);
}

/// Each effect at a few moments of its play, and the bomb with its flare.
void EffectSheet(WindowedEngine& engine, const std::filesystem::path& folder) {
    ShotEffects::RegisterTemplates();
    // The first row is a rifle's muzzle flash, which plays on the model.
    SceneObject& rifle = Instantiate(Resources::FindTemplate("Items/Weapons/weapon_clinker_tiger"));
    rifle.SetActive(false);
    // The empty path stands for the rifle, which is not spawned as the other effects are.
    const std::vector<std::string_view> paths{"", ShotEffects::Impact, ShotEffects::ImpactEnemy, ShotEffects::Explosion,
                                              ShotEffects::FlashBurst};
    const std::vector<float> moments{0.02f, 0.06f, 0.2f, 0.6f};
    Sheet sheet(static_cast<int>(moments.size()), static_cast<int>(paths.size() * moments.size()), 240);
    for (const std::string_view path : paths) {
        // The two large effects get a wider frame, 3.5 against 0.6, and each row keeps one scale
        // over its four moments.
        const bool big = path == ShotEffects::Explosion || path == ShotEffects::FlashBurst;
        for (const float moment : moments) {
            SceneObject* effect = &rifle;
            if (path.empty()) {
                rifle.SetActive(true);
                const Handle<WeaponView> gun = rifle.GetComponent<WeaponView>();
                // The muzzle at the middle of the picture, the bore pointing up as the other effects do.
                const Quat up = Euler(-90, 0, 0);
                // Turning the muzzle's local position and negating it gives the root position that
                // brings the muzzle to the origin, where the spawned effects also play.
                rifle.SetPose(-(up * gun->pointMuzzle()->LocalPosition()), up);
                ShotEffects::PlayWithChildren(*gun->MuzzleParticleSystem);
            } else {
                // Each moment spawns the effect anew, so the time run below counts from its start
                // and not from the picture before.
                effect = ShotEffects::Spawn(path, {}, Euler(-90, 0, 0));
            }
            engine.RunSeconds(moment);
            const float reach = big ? 3.5f : 0.6f;
            // The frame reaches only 0.3 of its height below the origin, since the effects point
            // up: from -0.18 to 0.6 for the small ones.
            sheet.Put(RenderPicture(*effect, {.Width = 240,
                                              .Height = 240,
                                              .Yaw = 200,
                                              .Frame = {Vec3(-reach, -reach * 0.3f, -reach), Vec3(reach)},
                                              .Background = Color::Hex(0x5A6470)}));
            // Hides the effect before the next one plays. For the rifle it also means that the
            // next moment switches it on again.
            effect->SetActive(false);
        }
    }
    sheet.Save(folder / "effects.png");
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    // The engine comes first, because everything below builds scene objects or draws pictures.
    WindowedEngine engine;
    RegisterCharacterModels();
    CharacterSheets(folder);
    // Has to come before the weapon, clip and effect sheets, which all find weapon models by path.
    RegisterWeaponModels();
    WeaponSheets(folder);
    ClipSheets(folder);
    EffectSheet(engine, folder);
    RagdollSheet(engine, folder);
}
