/*
 * Taps through the collection screen and checks the 3D menu behind it: which stands exist, what
 * they hold and where the camera ends. The fixture starts the game and brings it to the main menu,
 * so each test begins with the lineup shown. Taps and shared logic commands only trigger a change;
 * the tests then run a few frames before they look, or over a second where the camera has to
 * travel.
 */
#include "engine/animation/timeline.h"
#include "engine/scene/scenes.h"
#include "match/gameplay/view/character_ik_controller.h"
#include "match/gameplay/view/weapon_customizer.h"
#include "match/gameplay/view/weapon_view.h"
#include "metaclient/commands/shared_logic_command.h"
#include "support/log_watch.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/main_menu_state.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

class CollectionStands : public testing::Test {
protected:
    CollectionStands() {
        EXPECT_TRUE(_game.RunStartup());
        EXPECT_TRUE(_ui.AcceptAgreement());
        EXPECT_TRUE(_ui.WaitFor("MainMenuScreen/Collection"));
    }

    // Relative to the parent, and only for an object that exists: the search result is
    // dereferenced unchecked.
    static Vec3 Local(std::string_view path) { return Scenes::FindObject(path)->LocalPosition(); }
    static void ExpectNear(Vec3 a, Vec3 b) { EXPECT_LT(glm::length(a - b), 0.01f) << a.x << " " << a.y << " " << a.z; }

    TestApplication _game;
    UiDriver _ui{_game};
};

TEST_F(CollectionStands, TheStandsShowThePickedItemAndTheCameraGoesToIt) {
    EXPECT_TRUE(Scenes::FindObject("MenuStudio/Lineup"));
    ASSERT_TRUE(_ui.Tap("MainMenuScreen/Collection"));
    _game.RunFrames(2);
    EXPECT_FALSE(Scenes::FindObject("MenuStudio/Lineup"));
    ASSERT_TRUE(Scenes::FindObject("Stand_weapon"));
    EXPECT_FALSE(Scenes::FindObject("Stand_t"));

    // The worn pistol picks itself, and the stand loads it only when the pick changes.
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/Subclasses/rifle"));
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/weapon_sorrel_standard/Tile"));
    _game.RunFrames(2);
    const Handle<SceneObject> holder = Scenes::FindObject("Stand_weapon/Turntable/Weapon");
    // One child means that the model of the previous pick has gone.
    ASSERT_EQ(holder->Children().size(), 1u);
    const SceneObject& model = *holder->Children().front();
    const Handle<WeaponView> view = model.GetComponent<WeaponView>();
    ASSERT_TRUE(view);
    // The model is moved by minus its centre point, which puts that point at the holder's origin:
    // a centre at (0, 0.1, 0.2) places the model at (0, -0.1, -0.2).
    ExpectNear(model.LocalPosition(), -view->_pointCenter->LocalPosition());
    _game.RunSeconds(1.1);
    ExpectNear(Local("MenuCamera"), Local("Large_weapon"));

    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/Classes/skin"));
    _game.RunFrames(2);
    EXPECT_EQ(MainMenuStateViewSwitcher::CurrentState(), MainMenuState::RedCollectionCharacter);
    EXPECT_TRUE(Scenes::FindObject("Stand_t/Character"));
    EXPECT_FALSE(Scenes::FindObject("Stand_weapon"));
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/Subclasses/torso"));
    // Less than the 1.1 s that the other camera moves are given, so the next tap can come while
    // the camera is under way.
    _game.RunSeconds(0.3);
    // A new tween starts from where the camera is.
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/Subclasses/legs"));
    _game.RunSeconds(1.1);
    ExpectNear(Local("MenuCamera"), Local("Legs_t"));

    // Back in the menu the cinematic takes the camera again.
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/Back"));
    _game.RunSeconds(0.5);
    EXPECT_TRUE(Scenes::FindObject("MenuStudio/Lineup"));
    const auto players = Scenes::FindObject("CameraRig")->GetComponents<TimelinePlayer>();
    // The rig may carry several timelines, so one that is enabled and playing is enough.
    EXPECT_TRUE(std::ranges::any_of(
        players, [](const auto& player) { return player->IsActiveAndEnabled() && player->IsPlaying(); }));
}

TEST_F(CollectionStands, TheLineupWearsWhatIsEquipped) {
    const Handle<SceneObject> attacker = Scenes::FindObject("Lineup_t");
    ASSERT_TRUE(attacker);
    const auto& gun = *attacker->GetComponentInChildren<WeaponCustomizer>();
    // Kept to tell a replaced view from one that was merely left in place.
    const Handle<WeaponView> before = gun.view;
    ASSERT_TRUE(before);
    SharedLogicCommand::StorageModule::UnlockItem("weapon_sorrel_sand");
    SharedLogicCommand::CollectionModule::EquipItem("weapon_sorrel_sand", "t");
    _game.RunFrames(3);
    EXPECT_TRUE(gun.view);
    EXPECT_NE(gun.view, before);
    EXPECT_EQ(attacker->GetComponentInChildren<CharacterIKController>()->View, gun.view)
        << "the hands hold the new gun";
}

} // namespace
} // namespace kovar
