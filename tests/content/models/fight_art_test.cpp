/*
 * Checks that the items, weapons and sounds named by the shipped definitions have usable content,
 * then draws some of the models and inspects the pixels. The fixture registers the templates and
 * sounds under their names. Its tests walk the definitions, look each name up, build the model,
 * measure its mesh and destroy it again. The picture tests make a windowed engine of their own and
 * register only the models they draw. Registration must precede every lookup, since definitions
 * and content are joined by nothing but strings.
 */
#include "content/match/round_sounds.h"
#include "content/models/character_models.h"
#include "content/models/skeleton.h"
#include "content/models/weapon_models.h"
#include "content/sounds/fight_sounds.h"
#include "engine/audio/sound_library.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "engine/scene/resources.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/view/weapon_view.h"
#include "support/shipped_definitions.h"
#include "support/windowed_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

// Grows a box over the vertices as they are stored, in the mesh's own space; neither bones nor the
// object's pose are applied. A mesh without vertices gives the default Bounds.
Bounds Measure(const MeshData& data) {
    Bounds bounds;
    for (const Vertex& vertex : data.Vertices) {
        bounds.Include(vertex.Position);
    }
    return bounds;
}

class FightArt : public testing::Test {
protected:
    // GoogleTest calls this after the members are built, so the engine is already there when the
    // content is registered.
    void SetUp() override {
        RegisterCharacterModels();
        RegisterWeaponModels();
        RegisterRoundSounds();
        RegisterFightSounds();
        ShotEffects::RegisterTemplates();
    }

    // Declared before the definitions, so it is made first and destroyed last.
    TestEngine _engine;
    std::shared_ptr<Definitions> _defs = ShippedDefinitions();
};

// Each part stands on the shared skeleton: bound to all its bones, weighted only to them, and within a standing
// figure with its soles on the ground.
TEST_F(FightArt, EveryCharacterItemHasASkinnedModelAtItsPath) {
    int dressed = 0;
    for (const ItemDef& item : *_defs->ItemDefs) {
        if (item.Class != "skin") {
            continue;
        }
        SCOPED_TRACE(item.Id);
        // The path is put together from the definition: team "t", subclass "head" and id
        // "t_head_warlord" give Items/Skins/t/head/t_head_warlord. Changing any of the three in
        // the definitions moves the place where the model must be registered.
        const std::string path = fmt::format("Items/Skins/{}/{}/{}", Def::GetTeamTag(item), item.SubClass, item.Id);
        const Template build = Resources::FindTemplate(path);
        ASSERT_TRUE(build) << path;
        SceneObject& model = Instantiate(build);
        const Handle<SkinnedMeshRenderer> renderer = model.GetComponent<SkinnedMeshRenderer>();
        ASSERT_TRUE(renderer);
        const MeshData& data = renderer->SharedMesh->Data();
        ASSERT_GT(data.TriangleCount(), 100u);
        EXPECT_EQ(data.BindPoses.size(), CharacterBoneCount);
        EXPECT_EQ(renderer->Bones.size(), CharacterBoneCount);
        for (const Vertex& vertex : data.Vertices) {
            // The indices point into the renderer's Bones, whose size was checked above; one at
            // CharacterBoneCount or more would reach past the end. Assertions stop at the first
            // bad vertex rather than report thousands.
            ASSERT_LT(vertex.Bones[0], CharacterBoneCount);
            ASSERT_LT(vertex.Bones[1], CharacterBoneCount);
        }
        const Bounds bounds = Measure(data);
        EXPECT_GT(bounds.Min.y, -0.005f);
        EXPECT_LT(bounds.Max.y, 1.95f);
        EXPECT_LT(std::abs(bounds.Min.x), 0.4f);
        if (item.SubClass == "legs") {
            // With the lower limit above, the legs must end within 5 mm of y = 0 on either side.
            EXPECT_LT(bounds.Min.y, 0.005f) << "the soles float";
        }
        if (item.SubClass == "head") {
            EXPECT_GT(bounds.Min.y, 1.4f);
        }
        Destroy(model);
        ++dressed;
    }
    // Without a count, a loop that matched no item would pass. Adding or removing a skin in the
    // definitions means changing this number.
    EXPECT_EQ(dressed, 30);
}

// The muzzle point must sit at the front of the model and the grip at the origin, or tracers start in the air and
// hands miss the gun.
TEST_F(FightArt, EveryWeaponItemAndDefaultHasAModelWithItsPoints) {
    // The defaults are listed by hand, as the loop below adds only items of class "weapon".
    std::vector<std::string> ids{"_DefaultWeaponPrimary", "_DefaultWeaponSecondary", "_DefaultWeapon"};
    for (const ItemDef& item : *_defs->ItemDefs) {
        if (item.Class == "weapon") {
            ids.push_back(item.Id);
            EXPECT_EQ(item.Icon, item.Id) << "an icon is drawn from the model of its item";
        }
    }
    // Guards against a list that came out nearly empty. The three defaults are included, so at
    // least 78 items must be found.
    EXPECT_GT(ids.size(), 80u);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const Template build = Resources::FindTemplate(WeaponModelPath(id));
        ASSERT_TRUE(build);
        SceneObject& model = Instantiate(build);
        const Handle<WeaponView> view = model.GetComponent<WeaponView>();
        ASSERT_TRUE(view);
        ASSERT_TRUE(view->_pointMuzzle && view->_pointHandL && view->_pointHandR && view->_pointCenter);
        const Handle<MeshRenderer> renderer = model.GetComponentInChildren<MeshRenderer>();
        ASSERT_TRUE(renderer);
        const Bounds bounds = Measure(renderer->SharedMesh->Data());
        // The points' local positions are held against bounds in mesh space, so this works only
        // while the points and the mesh share the model's origin and scale.
        EXPECT_TRUE(bounds.Contains(view->_pointHandR->LocalPosition()));
        EXPECT_TRUE(bounds.Contains(view->_pointHandL->LocalPosition()));
        if (id.find("grenade") == std::string::npos) {
            // Guns point along +z, so the front is the greatest z of the mesh, and the muzzle may
            // be at most 2 cm from it.
            EXPECT_NEAR(view->_pointMuzzle->LocalPosition().z, bounds.Max.z, 0.02f);
            // A gun flashes at its muzzle, and its shots leave effects that exist.
            EXPECT_TRUE(dynamic_cast<const GunWeaponView*>(view.Get()));
            // As a child of the muzzle point the flash moves with the gun; parented elsewhere it
            // would exist and still appear in the wrong place.
            EXPECT_TRUE(view->MuzzleParticleSystem &&
                        view->MuzzleParticleSystem->Object().Parent() == view->_pointMuzzle.Get());
            for (const std::string& effect :
                 {view->impactTemplate(), view->impactEnemyTemplate(), view->trailTemplate()}) {
                // Effects are named by strings, which the compiler can't check, so each name is
                // looked up here.
                EXPECT_TRUE(Resources::FindTemplate(effect)) << effect;
            }
        }
        Destroy(model);
    }
    EXPECT_TRUE(Resources::FindTemplate("Items/Weapons/_Bomb"));
}

// Each sound that the presets and the code name exists, is heard, and stays within -1..1 in every variation.
TEST_F(FightArt, EveryNamedSoundIsHeardAndNeverClips) {
    std::vector<std::string> names{"pl_step1",  "pl_jump2",   "hegrenade-1", "flashbang-1",  "bhit_flesh-1",
                                   "headshot2", "ricochet_0", "ak47_shoot",  "ak47_clipout", "ak47_clipin"};
    for (const WeaponAudioPresetDef& preset : *_defs->WeaponAudioPresetDefs) {
        // Each preset adds its five sounds to the list; names shared between presets are simply
        // looked up again.
        names.insert(names.end(), {preset.Shoot, preset.ClipOut, preset.ClipIn, preset.DryFire, preset.Equip});
    }
    for (const WeaponDef& weapon : *_defs->WeaponDefs) {
        // A weapon refers to its preset by name, so the sounds checked below cover a weapon only
        // if that name exists.
        EXPECT_TRUE(_defs->WeaponAudioPresetDefDict->Contains(weapon.SoundPreset)) << weapon.Id;
    }
    for (const std::string& name : names) {
        EXPECT_TRUE(SoundLibrary::Find(name)) << name;
    }
    // Goes through the whole library, not just the names above, so a registered sound that nothing
    // refers to is held to the same limits.
    for (const std::shared_ptr<const SoundGroup>& sound : SoundLibrary::All()) {
        SCOPED_TRACE(sound->Name);
        for (int variation = 0; variation < sound->Variations; ++variation) {
            const SoundChannels made = sound->Render(variation);
            for (const Wave* wave : {&made.Left, &made.Right}) {
                if (wave == &made.Right && wave->Samples.empty()) {
                    continue; // heard in both ears alike
                }
                EXPECT_LE(wave->Seconds(), sound->Seconds + 1e-3f);
                EXPECT_GT(wave->Rms(), 0.01f);
                EXPECT_LE(wave->Peak(), 1.0f);
            }
        }
    }
}

// A figure's parts are drawn in one call, as they are dressed: it looks just as its parts drawn one by one, at every
// level of detail.
TEST(FightArtPictures, AFigureDrawnInOneCallLooksAsItsPartsApart) {
    WindowedEngine engine(320, 320);
    RegisterCharacterModels();
    SceneObject& root = SceneObject::Create("Figure");
    BuildCharacter(root, "t", "drifter");
    SceneObject& worn = Instantiate(Resources::FindTemplate("Items/Skins/t/head/t_head_warlord"));
    // Only its mesh is wanted. Left active, the model would be drawn too and upset both the draw
    // counts and the pictures.
    worn.SetActive(false);
    // The head changes after the figure was built, so the single draw has to pick up the new mesh
    // to match the parts.
    root.FindChild("head")->GetComponent<SkinnedMeshRenderer>()->SharedMesh =
        worn.GetComponent<SkinnedMeshRenderer>()->SharedMesh;
    const Handle<SkinnedMeshRenderer> figure = root.GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(figure);
    auto& eye = Spawn<Camera>();
    eye.Clear = ClearMode::SolidColor;
    eye.FieldOfView = 30;
    // Starts above any real count, so the first distance passes; after that each step away must
    // draw strictly fewer triangles than the one before.
    int triangles = 1 << 30;
    for (const float distance : {5.f, 12.f, 25.f, 45.f}) {
        SCOPED_TRACE(distance);
        // The camera stands on +z, one metre up, and is turned half round to look back at the
        // figure at the origin.
        eye.Object().SetPose({0, 1, distance}, Euler(0, 180, 0));
        // The root's renderer draws the whole figure in one call; with it disabled, the three
        // parts draw themselves. The statistics are read straight after each capture, before the
        // next one replaces them.
        figure->SetEnabled(true);
        const Image together = Screen::Capture();
        EXPECT_EQ(Screen::Statistics().SceneDrawCalls, 1);
        EXPECT_LT(Screen::Statistics().SceneTriangles, triangles) << "a coarser copy afar";
        triangles = Screen::Statistics().SceneTriangles;
        figure->SetEnabled(false);
        const Image apart = Screen::Capture();
        EXPECT_EQ(Screen::Statistics().SceneDrawCalls, 3);
        int covered = 0;
        int differing = 0;
        for (int y = 0; y < apart.Height(); ++y) {
            for (int x = 0; x < apart.Width(); ++x) {
                covered += apart.At(x, y) != Color32(Colors::Black) ? 1 : 0;
                differing += together.At(x, y) != apart.At(x, y) ? 1 : 0;
            }
        }
        // Two empty pictures would be equal as well, so the figure must cover some pixels even at
        // 45 metres.
        EXPECT_GT(covered, 50);
        EXPECT_EQ(differing, 0);
    }
}

TEST(FightArtPictures, AWeaponIconIsTheSideOfItsModel) {
    WindowedEngine engine(64, 64);
    RegisterWeaponModels();
    for (const char* id : {"weapon_p250_standard", "weapon_gannet_aurora", "weapon_he_grenade_standard"}) {
        SCOPED_TRACE(id);
        const Image icon = WeaponIcon(id, 128, 64);
        int covered = 0;
        for (const Color32& pixel : icon.Pixels()) {
            covered += pixel.A > 0 ? 1 : 0;
        }
        // The icon has 8192 pixels, so between 410 and 6143 of them must be covered: an empty
        // picture fails, and so does one with a filled background.
        EXPECT_GT(covered, 128 * 64 / 20);
        EXPECT_LT(covered, 128 * 64 * 3 / 4);
    }
}

} // namespace
} // namespace kovar
