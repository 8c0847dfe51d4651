// A newcomer's first match, from the menu's Battle to the rewards and back, through the real input path on a simulated
// clock: once with keys and mouse and once by touch.

#include "engine/canvas/control.h"
#include "engine/canvas/rect_transform.h"
#include "engine/io/files.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/render/camera.h"
#include "engine/render/roster.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "foundation/settings/player_settings.h"
#include "match/bots/balance_utils.h"
#include "match/connection/afk_kicker.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/ladder_module.h"
#include "social/ads/ads_manager.h"
#include "social/analytics/analytics_file.h"
#include "social/analytics/analytics_utils.h"
#include "support/folders.h"
#include "support/free_port.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/gui.h"
#include "ui/framework/world/align_to_world_object.h"
#include "ui/framework/world/widget_3d_spawner.h"
#include "ui/match/hud.h"
#include "ui/match/hud_data.h"
#include "ui/match/hud_indicators.h"
#include "ui/match/in_game_settings_screen.h"
#include "ui/match/reward_screen.h"
#include "ui/match/score_screen.h"
#include "ui/match/shooting_mode_selection_popup.h"
#include "ui/match/weapon_shop_screen.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace kovar {
namespace {

using testing::IsEmpty;

/// Nobody dies in the first road; the second match is about a death.
std::string Config() {
    const std::string_view suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    const bool deadly = suite.find("SecondMatch") != std::string_view::npos;
    return deadly ? R"({"BotsDontMove": true, "MaxTeamScore": 1})"
                  : R"({"BotsDontMove": true, "NobodyCanDie": true, "MaxTeamScore": 1})";
}

std::vector<std::string> Arguments(bool touch) {
    return touch ? std::vector<std::string>{"-touch"} : std::vector<std::string>{};
}

/// A local match whose bots stand still and cannot die, so that the round runs out and the first side to win one
/// round wins the match.
class MatchRoad : public testing::TestWithParam<bool> {
protected:
    MatchRoad() {
        AnalyticsUtils::WantShowRateUs = false;
        AnalyticsUtils::RateUsDisplayed = false;
        EXPECT_TRUE(_game.RunStartup());
        NetHeadlessUtils::SetServerPort(FreePort());
        AdsManager::SetWantShowInterstitial(false);
    }

    ~MatchRoad() override {
        AnalyticsUtils::WantShowRateUs = false;
        AnalyticsUtils::RateUsDisplayed = false;
    }

    bool Touch() const { return GetParam(); }
    Gui& Screens() { return *_game.Resolve<Gui>().Get(); }
    HUDData& Data() { return *_game.Resolve<HUDData>().Get(); }
    RoundMode Mode() {
        const auto controller = _game.Resolve<GameModeBombDefuseController>();
        return controller ? controller->CurrentMode() : RoundMode::None;
    }
    PlayerInputController& Controller() {
        return *PlayerStaticAccess::LocalPlayer()->GetEntity().GetComponent<PlayerInputController>();
    }
    Vec3 Position() { return PlayerStaticAccess::LocalPlayer()->GetEntity().Object().Position(); }

    /// No label overflows or shows a text key; nicknames only look like identifiers.
    void ExpectClean(const char* where) {
        std::vector<std::string> names;
        for (PlayerRegistry* player : PlayerRegistry::Instances()) {
            names.push_back(player->State().NickName.Get());
        }
        std::vector<std::string> faults = _ui.TextFaults(names);
        // The labels over the players follow them, also out of the picture.
        std::erase_if(faults, [](const std::string& fault) { return fault.find("/HUDLabels/") != std::string::npos; });
        EXPECT_THAT(faults, IsEmpty()) << where;
    }

    /// Back in the menu, its scene is drawn: its camera is among the drawn ones, and on top of the stack.
    void ExpectMenuSceneDrawn() {
        ASSERT_TRUE(_game.RunUntil([] { return bool(Scenes::FindObject("MenuCamera")); }));
        const Handle<SceneObject> eye = Scenes::FindObject("MenuCamera");
        const Handle<Camera> camera = eye->GetComponent<Camera>();
        EXPECT_TRUE(std::ranges::find(Roster<Camera>::All(), camera.Get()) != Roster<Camera>::All().end());
        EXPECT_EQ(_game.Resolve<CameraStack>()->TopCamera(), camera);
    }

    void OpenSettings() {
        if (Touch()) {
            ASSERT_TRUE(_ui.Tap("GameModeBombDefuseView/Settings"));
        } else {
            _ui.Press(KeyCode::M);
        }
        ASSERT_TRUE(_ui.WaitFor("InGameSettingsScreen/OK"));
    }

    /// Closes the buy menu with its close button, tapped or clicked.
    void CloseBuyMenu() {
        ASSERT_TRUE(_ui.Tap("WeaponShopScreen/Close"));
        _game.RunSeconds(0.3);
        EXPECT_FALSE(Screens().IsScreenActive<WeaponShopScreen>());
    }

    /// Presses a control of the HUD for a fifth of a second, as a finger or a key does: its key on a desktop, a finger
    /// on it by touch.
    void Use(const char* control, KeyCode key) {
        if (Touch()) {
            ASSERT_TRUE(_ui.IsReachable(std::string("HUD/") + control)) << control;
            _ui.FingerDown(2, _ui.PointOf(std::string("HUD/") + control));
            _game.RunSeconds(0.2);
            _ui.FingerUp(2);
        } else {
            _ui.Hold(key, 0.2);
        }
        _game.RunSeconds(0.3);
    }

    bool WaitLookingAround(const std::function<bool()>& done, double seconds) {
        return _ui.WaitLookingAround(done, seconds, Touch());
    }

    void ToMatch() {
        ASSERT_TRUE(_ui.AcceptAgreement());
        ASSERT_TRUE(_ui.BattleToTeamChoice());
        Logged("BattleStarter: PlayerVictoryCount isn't big enough");
        ExpectClean("team choice");
        ASSERT_TRUE(_ui.Tap("TeamSelectionScreen/Attackers"));
        ASSERT_TRUE(_game.RunUntil(
            [] { return PlayerStaticAccess::LocalPlayer() && PlayerStaticAccess::LocalPlayer()->Exist(); }));
    }

    TestApplication _game{{.Arguments = Arguments(GetParam()), .Config = Config()}};
    UiDriver _ui{_game};
};

TEST_P(MatchRoad, BattleTeamBuyShootingModeFightScoreboardSettingsRewardsMenu) {
    ToMatch();

    // The buy menu of the first round.
    ASSERT_TRUE(_ui.WaitFor("WeaponShopScreen/Autobuy", 40));
    ExpectClean("buy menu");
    const int money = Data().Money.Value();
    // The menu takes no tap as it comes up.
    _game.RunSeconds(0.3);
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/ShopEquipment"));
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/Offer0"));
    _game.RunSeconds(0.5);
    EXPECT_TRUE(Data().Grenade.Value()) << "a grenade bought";
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/Autobuy"));
    _game.RunSeconds(0.5);
    EXPECT_LT(Data().Money.Value(), money) << "both spend";
    CloseBuyMenu();

    // The one-time question, then the HUD.
    ASSERT_TRUE(_ui.WaitFor("ShootingModeSelectionPopup/Controlled/Choose"));
    ExpectClean("shooting mode");
    ASSERT_TRUE(_ui.Tap("ShootingModeSelectionPopup/Controlled/Choose"));
    ASSERT_TRUE(_ui.WaitFor("HUD/Fire"));
    ASSERT_TRUE(_game.RunUntil([this] { return Mode() == RoundMode::Battle; }, 20));
    _game.RunSeconds(0.5);
    ExpectClean("HUD");

    // Move, aim, fire, reload, switch.
    const Vec3 start = Position();
    if (Touch()) {
        const Vec2 stick = _ui.PointOf("HUD/Stick", {0.3f, 0.3f});
        _ui.FingerDown(1, stick);
        _ui.FingerMove(1, stick + Vec2(0, 120));
        _game.RunSeconds(1);
        _ui.FingerUp(1);
    } else {
        _ui.Hold(KeyCode::W, 1);
    }
    _game.RunSeconds(0.3);
    EXPECT_GT(glm::length(Position() - start), 1.0f) << "moved";

    const float yaw = Controller().Yaw();
    if (Touch()) {
        _ui.Drag("HUD/AimArea", {200, 0});
    } else {
        _ui.MoveMouseBy({60, 0});
    }
    _game.RunSeconds(0.2);
    EXPECT_GT(Controller().Yaw(), yaw) << "turned right";

    const int clip = Data().CurrentClip.Value();
    Use("Fire", KeyCode::MouseLeft);
    EXPECT_LT(Data().CurrentClip.Value(), clip) << "fired";
    Use("Reload", KeyCode::R);
    _game.RunSeconds(4);
    EXPECT_EQ(Data().CurrentClip.Value(), clip) << "reloaded";
    if (Data().PrimaryWeapon.Value()) {
        const std::string weapon = Data().CurrentWeaponId.Value();
        Use("Switch", KeyCode::Q);
        _game.RunSeconds(1);
        EXPECT_NE(Data().CurrentWeaponId.Value(), weapon) << "switched";
    }

    // A grenade, if the autobuy bought one: held, aimed and let go.
    if (Data().Grenade.Value()) {
        if (Touch()) {
            const Vec2 grenade = _ui.PointOf("HUD/Grenade");
            _ui.FingerDown(3, grenade);
            _ui.FingerMove(3, grenade + Vec2(0, 60));
            _game.RunSeconds(0.5);
            _ui.FingerUp(3);
        } else {
            _ui.Hold(KeyCode::G, 0.5);
        }
        EXPECT_TRUE(_game.RunUntil([this] { return !Data().Grenade.Value(); }, 3)) << "thrown";
    }

    // The scoreboard and the settings, over the HUD.
    const auto toggleScoreboard = [&] {
        if (Touch()) {
            EXPECT_TRUE(_ui.Tap("GameModeBombDefuseView/Scoreboard"));
        } else {
            _ui.Press(KeyCode::Tab);
        }
        _game.RunSeconds(0.3);
    };
    toggleScoreboard();
    EXPECT_TRUE(Screens().IsScreenActive<ScoreScreen>());
    ExpectClean("scoreboard");
    toggleScoreboard();
    EXPECT_FALSE(Screens().IsScreenActive<ScoreScreen>());
    OpenSettings();
    ExpectClean("settings");
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/OK"));
    EXPECT_TRUE(_ui.WaitFor("HUD/Fire"));

    // Nobody dies, so the round runs out; one round wins this match, and the rewards follow.
    ASSERT_TRUE(WaitLookingAround([this] { return Mode() >= RoundMode::AfterBattlePause; }, 120));
    _game.RunSeconds(0.5);
    ExpectClean("round's end");
    ASSERT_TRUE(WaitLookingAround([this] { return _ui.IsShown("RewardScreen/Exit"); }, 30));
    ExpectClean("rewards");
    ASSERT_TRUE(_ui.Tap("RewardScreen/Exit"));
    ASSERT_TRUE(_game.RunInRealTimeUntil([this] { return _ui.IsShown("MainMenuScreen/Battle"); }));
    EXPECT_EQ(Scenes::Active().Name(), "main_menu");
    EXPECT_FALSE(Screens().Get<HUD>());
    ExpectMenuSceneDrawn();

    // The local host's match wrote its analytics: the round's end, the match's results and the battle's end.
    const std::string analytics = Files::Read(AnalyticsFile::Current().Path());
    for (const char* event : {"\"RoundEndAnalytics\"", "\"MatchAnalytics\"", "\"BattleEndAnalytics\""}) {
        EXPECT_THAT(analytics, testing::HasSubstr(event));
    }
    EXPECT_THAT(analytics, testing::HasSubstr("\"EndType\":2")) << "a battle played to its end";
}

TEST_P(MatchRoad, TheHudsExitBoxLeavesTheMatchForTheMenu) {
    ToMatch();
    ASSERT_TRUE(_ui.WaitFor("WeaponShopScreen/Autobuy", 40));
    CloseBuyMenu();
    ASSERT_TRUE(_ui.WaitFor("ShootingModeSelectionPopup/Auto/Choose"));
    ASSERT_TRUE(_ui.Tap("ShootingModeSelectionPopup/Auto/Choose"));
    ASSERT_TRUE(_ui.WaitFor("HUD/Reload"));
    _ui.Press(KeyCode::Escape);
    ASSERT_TRUE(_ui.WaitFor("MessageBoxScreen"));
    ExpectClean("exit box");
    ASSERT_TRUE(_ui.TapText("Yes"));
    ASSERT_TRUE(_game.RunInRealTimeUntil([this] { return _ui.IsShown("MainMenuScreen/Battle"); }));
    EXPECT_EQ(Scenes::Active().Name(), "main_menu");
    EXPECT_FALSE(Screens().Get<HUD>());
    ExpectMenuSceneDrawn();
}

/// Bots that stand still, and a player who can die.
class SecondMatch : public MatchRoad {};

TEST_P(SecondMatch, LeavingFromTheSettingsThenASecondMatchStartsCleanAndADeathIsWatched) {
    ToMatch();
    ASSERT_TRUE(_ui.WaitFor("WeaponShopScreen/Autobuy", 40));
    CloseBuyMenu();
    ASSERT_TRUE(_ui.WaitFor("ShootingModeSelectionPopup/Auto/Choose"));
    ASSERT_TRUE(_ui.Tap("ShootingModeSelectionPopup/Auto/Choose"));
    ASSERT_TRUE(_ui.WaitFor("HUD/Reload"));
    OpenSettings();
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/Leave"));
    ASSERT_TRUE(_ui.WaitFor("GenericMessageBoxScreen"));
    ExpectClean("leave confirmation");
    ASSERT_TRUE(_ui.TapText("Yes"));
    ASSERT_TRUE(_game.RunInRealTimeUntil([this] { return _ui.IsShown("MainMenuScreen/Battle"); }));

    // The second match: the team choice again, and nothing of the first.
    ASSERT_TRUE(_ui.BattleToTeamChoice());
    EXPECT_FALSE(Screens().Get<HUD>());
    EXPECT_FALSE(Screens().Get<InGameSettingsScreen>());
    ASSERT_TRUE(_ui.Tap("TeamSelectionScreen/Defenders"));
    ASSERT_TRUE(_ui.WaitFor("WeaponShopScreen/Autobuy", 40));
    CloseBuyMenu();
    ASSERT_TRUE(_ui.WaitFor("HUD/Reload")) << "the question was answered in the first match";
    ASSERT_TRUE(_game.RunUntil([this] { return Mode() == RoundMode::Battle; }, 20));

    // Switching sides in the battle costs the life: the spectator screen follows.
    OpenSettings();
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/SwitchTeam"));
    ASSERT_TRUE(_ui.WaitFor("SpectatorScreen"));
    _game.RunSeconds(1);
    ExpectClean("spectator");
    EXPECT_TRUE(PlayerStaticAccess::LocalPlayer()->IsDead());
    EXPECT_EQ(PlayerStaticAccess::LocalPlayer()->Team(), PlayerTeam::Terrorist);
}

TEST(InMatchSettings, ApplyAtOnceAndSurviveARestart) {
    const TemporaryFolder folder;
    float volume = 0;
    float sensitivity = 0;
    {
        TestApplication game(
            {.Config = R"({"BotsDontMove": true, "NobodyCanDie": true})", .DataFolder = folder.Path()});
        UiDriver ui(game);
        ASSERT_TRUE(game.RunStartup());
        ASSERT_TRUE(ui.LocalMatchToShootingMode("Attackers"));
        ASSERT_TRUE(ui.Tap("ShootingModeSelectionPopup/Controlled/Choose"));
        ui.Press(KeyCode::M);
        ASSERT_TRUE(ui.WaitFor("InGameSettingsScreen/OK"));
        const float volumeBefore = PlayerSettings::SoundVolume();
        ASSERT_TRUE(ui.Tap("InGameSettingsScreen/Volume/Decrease"));
        volume = PlayerSettings::SoundVolume();
        EXPECT_LT(volume, volumeBefore) << "at once";
        ASSERT_TRUE(ui.Tap("InGameSettingsScreen/Sensitivity/Increase"));
        sensitivity = PlayerSettings::Sensitivity();
        ASSERT_TRUE(ui.Tap("InGameSettingsScreen/AutoShooting"));
        EXPECT_FALSE(PlayerSettings::ManualShooting());
        ASSERT_TRUE(ui.Tap("InGameSettingsScreen/OK"));
        EXPECT_FALSE(ui.IsShown("HUD/Fire")) << "automatic shooting needs no fire button";
        game.Quit(0);
        game.RunFrames(1);
    }
    TestApplication game({.DataFolder = folder.Path()});
    ASSERT_TRUE(game.RunStartup());
    EXPECT_FLOAT_EQ(PlayerSettings::SoundVolume(), volume);
    EXPECT_FLOAT_EQ(PlayerSettings::Sensitivity(), sensitivity);
    EXPECT_FALSE(PlayerSettings::ManualShooting());
    EXPECT_TRUE(PlayerSettings::ShootingSelectionPopUpDisplayed());
}

INSTANTIATE_TEST_SUITE_P(Input, SecondMatch, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Touch" : "KeysAndMouse";
                         });

INSTANTIATE_TEST_SUITE_P(Input, MatchRoad, testing::Values(false, true), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "Touch" : "KeysAndMouse";
});

/// A new player from the menu to the side choice and the buy menu, as he first sees them.
class FirstMinutes : public testing::Test {
protected:
    FirstMinutes() {
        EXPECT_TRUE(_game.RunStartup());
        NetHeadlessUtils::SetServerPort(FreePort());
        AdsManager::SetWantShowInterstitial(false);
        EXPECT_TRUE(_ui.AcceptAgreement());
    }

    AFKKicker& Kicker() { return *_game.Resolve<GameModeBombDefuseController>()->Object().GetComponent<AFKKicker>(); }

    TestApplication _game{{.Config = R"({"BotsDontMove": true, "NobodyCanDie": true})"}};
    UiDriver _ui{_game};
};

TEST_F(FirstMinutes, TheSideChoiceShowsTheTutorialsTenSecondsFromItsFirstPicture) {
    ASSERT_TRUE(_ui.BattleToTeamChoice());
    EXPECT_EQ(_ui.TextOf("TeamSelectionScreen/Timer"), "00:10");
    _game.RunSeconds(2);
    EXPECT_EQ(_ui.TextOf("TeamSelectionScreen/Timer"), "00:08");
}

TEST_F(FirstMinutes, PastTheTutorialTheDefendersCardMakesHimADefenderAmongThreeBotsOnEachSide) {
    // His fourth match: three played and lost, so a local one, past the tutorial: three bots on each side.
    _game.Resolve<ISharedLogic>()->GetModule<LadderModule>()->PlayerDefeatCount.Set(3);
    ASSERT_TRUE(_ui.BattleToTeamChoice());
    ASSERT_TRUE(_ui.Tap("TeamSelectionScreen/Defenders"));
    ASSERT_TRUE(
        _game.RunUntil([] { return PlayerStaticAccess::LocalPlayer() && PlayerStaticAccess::LocalPlayer()->Exist(); }));
    EXPECT_EQ(PlayerStaticAccess::LocalPlayer()->Team(), PlayerTeam::RizuruvTerrorist);
    _game.RunSeconds(1);
    EXPECT_EQ(BalanceUtils::TeamAmountCT(), 4);
    EXPECT_EQ(BalanceUtils::TeamAmountT(), 3);
}

TEST_F(FirstMinutes, AShopperWhoOnlyClicksIsNotIdle) {
    ASSERT_TRUE(_ui.BattleToTeamChoice());
    ASSERT_TRUE(_ui.Tap("TeamSelectionScreen/Attackers"));
    ASSERT_TRUE(_ui.WaitFor("WeaponShopScreen/ShopPistols", 40));
    for (int step = 0; step < 8; ++step) {
        _game.RunSeconds(9);
        ASSERT_TRUE(_ui.IsShown("WeaponShopScreen")) << step;
        if (_ui.IsShown("WeaponShopScreen/ShopPistols")) {
            ASSERT_TRUE(_ui.Tap("WeaponShopScreen/ShopPistols"));
        } else {
            ASSERT_TRUE(_ui.Tap("WeaponShopScreen/Back"));
        }
        EXPECT_LT(Kicker().IdleSeconds(), 1) << step;
    }
    EXPECT_EQ(Scenes::Active().Name(), "de_oldtown");
}

/// The upright boxes, in pixels, of what the HUD shows to be worked or read at a glance: every control with its key
/// cap, the minimap and the panels along the top and the bottom, and the buttons and the bomb mark of the match's
/// overlay.
std::vector<std::pair<std::string, Rect>> HudControls(UiDriver& ui) {
    std::vector<std::pair<std::string, Rect>> boxes;
    const std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
        if (!object.IsActive()) {
            return;
        }
        const std::string& name = object.Name();
        constexpr std::array<std::string_view, 5> panels{"KeyCap", "Minimap", "MatchStats", "PlayerStats", "HasBomb"};
        if (object.GetComponent<Control>() || std::ranges::find(panels, name) != panels.end()) {
            const std::string parent = object.Parent() ? object.Parent()->Name() : "";
            boxes.emplace_back(parent + "/" + name, RectTransform::Find(&object)->ScreenRect());
        }
        for (SceneObject* child : object.Children()) {
            visit(*child);
        }
    };
    for (const char* screen : {"HUD", "GameModeBombDefuseView"}) {
        if (const Handle<SceneObject> found = ui.Find(screen)) {
            visit(*found);
        }
    }
    return boxes;
}

bool Overlap(const Rect& a, const Rect& b) {
    return !a.Intersection(b).IsEmpty();
}

// The bomb planted off his left hand, a defender turns right round by the mouse, 15 degrees at a time, on screens of
// 4:3, 16:9 and 21:9. While the bomb is out of the picture its marker keeps to the border on the side that he must
// turn to, also with the bomb behind him, and its caret points that way; in the picture it stands over the bomb where
// no control of the HUD is. At every step the marker lies wholly on the screen and clear of the HUD's controls and
// panels, which would hide it.
TEST_F(FirstMinutes, ThePlantedBombsMarkerKeepsToTheSideThatADefenderMustTurnTo) {
    _game.Resolve<ISharedLogic>()->GetModule<LadderModule>()->PlayerDefeatCount.Set(3);
    ASSERT_TRUE(_ui.BattleToTeamChoice());
    ASSERT_TRUE(_ui.Tap("TeamSelectionScreen/Defenders"));
    ASSERT_TRUE(_ui.WaitFor("WeaponShopScreen/Close", 40));
    _game.RunSeconds(0.3);
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/Close"));
    ASSERT_TRUE(_ui.Tap("ShootingModeSelectionPopup/Controlled/Choose"));
    ASSERT_TRUE(_ui.WaitFor("HUD/Reload"));
    const auto mode = [&] { return _game.Resolve<GameModeBombDefuseController>()->CurrentMode(); };
    ASSERT_TRUE(_game.RunUntil([&] { return mode() == RoundMode::Battle; }, 20));

    const SceneObject& body = PlayerStaticAccess::LocalPlayer()->GetEntity().Object();
    net::Entity& bomb =
        net::Network::Current().Instantiate(NetTemplates::BombTemplate, body.Position() - body.Right() * 8.0f);
    _game.Resolve<GameModeBombDefuseController>()->TrySwitchToBombPlantedMode();
    ASSERT_TRUE(_game.RunUntil([&] { return mode() == RoundMode::BombPlanted; }, 2));
    _game.RunSeconds(0.5);
    const Handle<TaskIconSpawner> spawner = bomb.GetComponent<TaskIconSpawner>();
    ASSERT_TRUE(spawner && spawner->Widget());
    const AlignToWorldObject& marker = *spawner->Widget();
    const BombTaskVisibility& task = *marker.Object().GetComponent<BombTaskVisibility>();
    ASSERT_EQ(task.mode, BombTaskVisibility::Modes::DefuseAlert);
    RectTransform& disc = RectTransform::Of(*task.iconObject->FindChild("Disc"));
    RectTransform& caret = RectTransform::Of(*marker.Arrow->FindChild("Caret"));
    const float discSize = disc.Size().x;

    for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 720}, {2520, 1080}}) {
        Screen::SetSize(width, height);
        _game.RunSeconds(0.3);
        const Vec2 canvas = RectTransform::Find(&marker.Object().Root())->Size();
        const float pixels = static_cast<float>(height) / canvas.y;
        const Rect screen{{0, 0}, Vec2(width, height)};
        int leftOfHim = 0;
        int rightOfHim = 0;
        int inSight = 0;
        for (int step = 0; step < 24; ++step) {
            // Degrees to the right of the eye's forward, seen from above.
            const Camera& camera = *_game.Resolve<CameraStack>()->TopCamera();
            const SceneObject& eye = camera.Object();
            const Vec3 to = bomb.Object().Position() - eye.Position();
            const float bearing = std::atan2(glm::dot(to, eye.Right()), glm::dot(to, eye.Forward())) * RadToDeg;
            const Vec2 at(marker.Object().LocalPosition());
            const bool atEdge = marker.Arrow && marker.Arrow->IsActiveSelf();
            const std::string where =
                fmt::format("{}x{} step {}: bearing {:.0f}, marker at ({:.0f}, {:.0f}) of {:.0f}x{:.0f}", width, height,
                            step, bearing, at.x, at.y, canvas.x, canvas.y);
            ASSERT_TRUE(task.iconObject->IsActiveSelf()) << where;

            Rect box = disc.ScreenRect();
            if (atEdge) {
                const Rect tip = caret.ScreenRect();
                box = {glm::min(box.Min, tip.Min), glm::max(box.Max, tip.Max)};
            }
            EXPECT_EQ(box.Intersection(screen), box)
                << where
                << fmt::format(": off the screen from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) px", box.Min.x, box.Min.y,
                               box.Max.x, box.Max.y);
            const std::vector<std::pair<std::string, Rect>> controls = HudControls(_ui);
            bool besideControl = false;
            for (const auto& [name, control] : controls) {
                EXPECT_FALSE(Overlap(box, control)) << where << ": under " << name;
                besideControl |= Overlap({box.Min - 16 * pixels, box.Max + 16 * pixels}, control);
            }

            if (std::abs(bearing) < 30) {
                const Vec3 point = bomb.Object().Position() + marker.WorldOffset;
                const Vec2 over =
                    canvas * AlignToWorldObject::WorldToScreenPointProjected(camera, point) + marker.ScreenOffset;
                const Rect spot{(over - discSize / 2) * pixels, (over + discSize / 2) * pixels};
                if (std::ranges::none_of(controls,
                                         [&](const auto& control) { return Overlap(spot, control.second); })) {
                    EXPECT_FALSE(atEdge) << where;
                    EXPECT_LT(glm::distance(at, over), 1) << where;
                    ++inSight;
                } else {
                    EXPECT_TRUE(atEdge) << where << ": held off the control over the bomb";
                }
            } else if (std::abs(bearing) > 60) {
                ASSERT_TRUE(atEdge) << where;
                const float fromBorder = std::min({at.x, at.y, canvas.x - at.x, canvas.y - at.y});
                EXPECT_TRUE(std::abs(fromBorder - marker.EdgeBuffer) < 1 || besideControl)
                    << where << ": neither at the border nor beside a control";
                EXPECT_EQ(at.x > canvas.x / 2, bearing > 0) << where;
                EXPECT_EQ(caret.ScreenRect().Center().x > disc.ScreenRect().Center().x, bearing > 0)
                    << where << ": the caret's side";
                ++(bearing > 0 ? rightOfHim : leftOfHim);
            }
            _ui.MoveMouseBy({75, 0});
            _game.RunSeconds(0.3);
        }
        EXPECT_GE(leftOfHim, 4) << width << "x" << height;
        EXPECT_GE(rightOfHim, 4) << width << "x" << height;
        EXPECT_GE(inSight, 3) << width << "x" << height;
    }
}

/// A click on a side's card, at a point under which the buy menu has a tile, with the button's down and up as the
/// window gives them: both in one frame, or in two frames one after the other.
class FirstClick : public FirstMinutes, public testing::WithParamInterface<bool> {};

TEST_P(FirstClick, OnASideCardChoosesTheSideAndOpensNoPageOfTheBuyMenuBeneath) {
    const bool oneFrame = GetParam();
    ASSERT_TRUE(_ui.BattleToTeamChoice());
    _game.RunFrames(2);
    const Vec2 point = _ui.PointOf("TeamSelectionScreen/Attackers", {0.5f, 0.4f});
    _ui.MoveMouseTo(point);
    _game.RunFrames(1);
    Input::Post(KeyInput{KeyCode::MouseLeft, true});
    if (!oneFrame) {
        _game.RunFrames(1);
    }
    Input::Post(KeyInput{KeyCode::MouseLeft, false});
    ASSERT_TRUE(_ui.WaitFor("WeaponShopScreen/ShopEquipment", 40));
    _game.RunSeconds(1);
    EXPECT_TRUE(_ui.IsShown("WeaponShopScreen/ShopEquipment")) << testing::PrintToString(_ui.Texts());
    EXPECT_EQ(PlayerStaticAccess::LocalPlayer()->Team(), PlayerTeam::Terrorist);

    // The menu's own click there opens the page that the card's click did not.
    _ui.TapAt(point);
    EXPECT_TRUE(_ui.WaitUntilGone("WeaponShopScreen/ShopEquipment", 1)) << "no tile lies under the card there";
}

INSTANTIATE_TEST_SUITE_P(DownAndUp, FirstClick, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "InOneFrame" : "InTwoFrames";
});

} // namespace
} // namespace kovar
