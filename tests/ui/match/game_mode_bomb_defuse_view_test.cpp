/*
 * The tests run a match server and a client in one process and check which screens and notices the
 * client's director shows as the round changes. A test changes state on the server, lets the
 * shared world run long enough for the client to receive it, and then reads or taps the client's
 * screens. Look-ups of the container and the network go to whichever engine is current, so the
 * helpers make the right one current before they use it. The shooting question is a stored setting
 * that the fixture clears, so tests about other things mark it as answered first.
 */
#include "engine/canvas/image_view.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "foundation/injection/container.h"
#include "foundation/settings/player_settings.h"
#include "match/connection/network_utils.h"
#include "match/gameplay/round/shopping_zone.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/entity_events.h"
#include "match/net/match_states.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "social/analytics/user_analytics.h"
#include "support/hud_on_client.h"
#include "support/log_watch.h"
#include "support/match_fixture.h"
#include "support/ui_driver.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/gui.h"
#include "ui/match/game_mode_bomb_defuse_view.h"
#include "ui/match/hud.h"
#include "ui/match/hud_controls.h"
#include "ui/match/in_game_settings_screen.h"
#include "ui/match/notification_label.h"
#include "ui/match/player_healthbar.h"
#include "ui/match/reward_screen.h"
#include "ui/match/score_screen.h"
#include "ui/match/shooting_mode_selection_popup.h"
#include "ui/match/spectator_screen.h"
#include "ui/match/team_selection_screen.h"
#include "ui/match/weapon_shop_screen.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

/// Keeps the reasons of the player's leaving.
struct LeaveRecorder final : UserAnalyticsMock {
    // Appends without filtering, so a leave reported twice would show up as two entries.
    void OnUserLeave(BattleFinaleTypes leaveType) override { Leaves.push_back(leaveType); }
    std::vector<BattleFinaleTypes> Leaves;
};

/// A client with the match's screens that has joined and chosen no team yet; the round controller attaches after the
/// screens are there, as it does in the game.
class DirectorTest : public testing::Test {
protected:
    DirectorTest() {
        // The player settings and the screen look-ups below belong to the client, so it has to be
        // current first.
        _client.MakeCurrent();
        // Marks the shooting question as not asked yet, so the first battle of a test brings up
        // the popup unless the test sets this to true.
        PlayerSettings::SetShootingSelectionPopUpDisplayed(false);
        _match.SetRoundMode(RoundMode::WarmingUp);
        // The director comes to the client through the network after the round mode is set, so the
        // constructor waits for it. The test bodies can then use Director() at once.
        EXPECT_TRUE(_match.World.RunUntil([&] { return static_cast<bool>(Director()); }));
    }

    // Makes the client current on each call, because helpers that touch the server leave the
    // server current and the container would then be the wrong one.
    Gui& Screens() {
        _client.MakeCurrent();
        return *ContainerHolder::Container().Resolve<Gui>();
    }
    Handle<GameModeBombDefuseView> Director() { return Screens().Get<GameModeBombDefuseView>(); }
    // Tells whether the screen is on show. Tests that expect a screen to be closed altogether ask
    // Get for an empty handle instead.
    template <class T>
    bool Shown() {
        return Screens().IsScreenActive<T>();
    }
    // The half second after the change lets the new mode reach the client and the director react,
    // so a test can check the screens right after this call.
    void Phase(RoundMode mode) {
        _match.SetRoundMode(mode);
        _match.World.RunSeconds(0.5);
    }
    // Taps the team button and waits until the player exists, then gives the director half a
    // second to replace the team screen.
    MatchPlayer& ChooseAttackers() {
        EXPECT_TRUE(_ui.Tap("TeamSelectionScreen/Attackers"));
        MatchPlayer& player = _match.AwaitPlayer(_client);
        _match.World.RunSeconds(0.5);
        return player;
    }
    // The event is sent from the client for its own player, so the client's network has to be
    // current when the entity is looked up.
    void Suicide(const MatchPlayer& player) {
        _client.MakeCurrent();
        SuicideEvent::Create(net::Network::Current().FindEntity(player.Id), net::EntityTargets::OnlyOwner).Send();
        _match.World.RunSeconds(0.5);
    }

    // The screens have to be there before the player chooses a team, so the hook is set before
    // Connect is called. The function is static because it runs while the fixture's members are
    // still being initialised.
    static TestEngine& ConnectWithScreens(MatchFixture& match) {
        match.BeforeTeamChoice = [](TestEngine&) { HudOnClient::AddScreens(); };
        return match.Connect();
    }

    /// The centre notice as it reads now; empty while it is hidden.
    std::string Notice() {
        // A hidden label may still hold its last text, so visibility is checked first and a hidden
        // notice reads as empty.
        _client.MakeCurrent();
        return _ui.IsShown("GameModeBombDefuseView/Notification") ? _ui.TextOf("GameModeBombDefuseView/Notification")
                                                                  : std::string();
    }
    /// The battle, with `secondsLeft` of it to go.
    void BattleWith(float secondsLeft) {
        // Sets the round's start back in time instead of running the world for a minute. For 59
        // seconds left of the 90, the timestamp becomes the server time minus 31.
        _match.SetRoundMode(RoundMode::Battle);
        // The entity and its timestamp belong to the server, so the server must be current before
        // the entities are listed. The change then travels to the client during the half second
        // below.
        _match.Server.MakeCurrent();
        for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
            if (entity->GetTemplateId() == NetTemplates::GameModeBombDefuse) {
                entity->State<IGameModeBombDefuse>().Timestamp = NetworkUtils::ServerTime() - (90 - secondsLeft);
            }
        }
        _match.World.RunSeconds(0.5);
    }

    // The order of these members matters: the client comes from connecting the match, and the
    // driver is built on the client.
    MatchFixture _match;
    TestEngine& _client = ConnectWithScreens(_match);
    UiDriver _ui{_client};
};

TEST_F(DirectorTest, TeamChoiceThenHudThenTheOneTimeQuestionThenTheBuyMenuWhichOnceClosedStaysClosed) {
    EXPECT_TRUE(Shown<TeamSelectionScreen>());
    EXPECT_THAT(_ui.TextFaults(), testing::IsEmpty());
    const MatchPlayer& player = ChooseAttackers();
    EXPECT_FALSE(Screens().Get<TeamSelectionScreen>()) << "the choice closes it";
    EXPECT_TRUE(Shown<HUD>());

    // The first battle asks once how to shoot, and the answer gives the HUD.
    Phase(RoundMode::Battle);
    ASSERT_TRUE(Shown<ShootingModeSelectionPopup>());
    EXPECT_THAT(_ui.TextFaults(), testing::IsEmpty());
    // Automatic shooting is turned on at the server first, so that finding it off at the end
    // proves that the player's answer travelled there.
    MatchFixture::StateOn(_match.Server, player.Id).AutoShooting = true;
    ASSERT_TRUE(_ui.Tap("ShootingModeSelectionPopup/Controlled/Choose"));
    EXPECT_TRUE(PlayerSettings::ManualShooting());
    EXPECT_TRUE(PlayerSettings::ShootingSelectionPopUpDisplayed());
    EXPECT_TRUE(Shown<HUD>());
    EXPECT_TRUE(_ui.IsShown("HUD/Fire")) << "controlled shooting shows the fire button";
    _match.World.RunSeconds(1);
    EXPECT_FALSE(Screens().Get<ShootingModeSelectionPopup>());
    EXPECT_FALSE(MatchFixture::StateOn(_match.Server, player.Id).AutoShooting.Get());

    Phase(RoundMode::BuyWeapons);
    EXPECT_TRUE(Shown<WeaponShopScreen>());
    // The menu is hidden while the buying phase goes on, and the second that follows gives the
    // director time to open it again if it wanted to.
    Screens().Hide<WeaponShopScreen>();
    _match.World.RunSeconds(1);
    EXPECT_FALSE(Shown<WeaponShopScreen>()) << "the director showed it last, so it does not come back";
}

TEST_F(DirectorTest, ThePhasesNoticesAndTheBombReminderOnceForAnAttackerWithAMinuteLeft) {
    PlayerSettings::SetShootingSelectionPopUpDisplayed(true);
    ChooseAttackers();
    Phase(RoundMode::BuyWeapons);
    EXPECT_EQ(Notice(), "A new round: buy your gear");
    // Over the name tags, and opaque: a tag behind it would read through as a second line.
    const Handle<HUDLabels> tags = Screens().Get<HUDLabels>();
    ASSERT_TRUE(tags);
    ASSERT_EQ(tags->Object().Parent(), Director()->Object().Parent());
    // Siblings are drawn in order, so the lower index puts the name tags beneath the notice.
    EXPECT_LT(tags->Object().SiblingIndex(), Director()->Object().SiblingIndex());
    const auto& panel = _ui.Get<ImageView>("GameModeBombDefuseView/Notification");
    // The visible opacity is the product of the tint's alpha and the fill's alpha, so both have to
    // be 1.
    EXPECT_FLOAT_EQ(panel.Tint.A * panel.Box.Fill.A, 1);
    BattleWith(80);
    EXPECT_EQ(Notice(), "Cover the bomb carrier to a site");
    // At 80 seconds left the attacker read the ordinary battle notice. 59 is the first value here
    // under a minute, and it brings the reminder.
    BattleWith(59);
    EXPECT_EQ(Notice(), "Less than a minute left: plant the bomb");
    // The notice is hidden by hand while less than a minute is still left, so a reminder that was
    // not limited to once would come back within the next second.
    Director()->notificationLabel->Hide();
    _match.World.RunSeconds(1);
    EXPECT_EQ(Notice(), "") << "once in a battle";
}

TEST_F(DirectorTest, ADefenderGetsNoReminder) {
    PlayerSettings::SetShootingSelectionPopUpDisplayed(true);
    ASSERT_TRUE(_ui.Tap("TeamSelectionScreen/Defenders"));
    _match.AwaitPlayer(_client);
    // The same 59 seconds that remind an attacker leave the defender with the ordinary notice of
    // her side.
    BattleWith(59);
    EXPECT_EQ(Notice(), "Defend the sites: keep the bomb off them");
    Director()->notificationLabel->Hide();
    _match.World.RunSeconds(1);
    EXPECT_EQ(Notice(), "");
}

TEST_F(DirectorTest, WhoJoinsDuringTheBattleWaitsHiddenOnTheSpectatorScreen) {
    // The battle starts before a team is chosen, so the player arrives in a round that is already
    // running.
    BattleWith(60);
    ASSERT_TRUE(_match.World.RunUntil([&] { return Shown<TeamSelectionScreen>(); }));
    ChooseAttackers();
    EXPECT_TRUE(Shown<SpectatorScreen>());
    EXPECT_FALSE(Shown<HUD>());
    EXPECT_EQ(Logged("Displaying observer screen for hidden player"), 1);
}

TEST_F(DirectorTest, ABuyMenuLeftOpenIntoTheBattleStaysOpen) {
    ChooseAttackers();
    Phase(RoundMode::BuyWeapons);
    ASSERT_TRUE(Shown<WeaponShopScreen>());
    Phase(RoundMode::Battle);
    EXPECT_TRUE(Shown<WeaponShopScreen>());
    // The shooting question is still unasked in this test, yet the open menu keeps it from
    // appearing.
    EXPECT_FALSE(Screens().Get<ShootingModeSelectionPopup>());
}

TEST_F(DirectorTest, ABuyMenuLeftOpenIntoTheBattleSellsInHerZoneAndSaysWhyItSellsNothingOutsideIt) {
    const MatchPlayer& player = ChooseAttackers();
    // A zone of her side where she stands, on her client and on the server, as the maps have at the spawn points.
    const Vec3 at = MatchFixture::PositionOn(_match.Server, player);
    std::vector<Handle<SceneObject>> zones;
    // Server and client have separate scenes, so the zone is made once in each. The server comes
    // first, which makes zones[0] the server's and zones[1] the client's. The move further down
    // relies on this order.
    for (TestEngine* peer : {&_match.Server, &_client}) {
        On(*peer);
        zones.emplace_back(&Instantiate([&](SceneObject& zone) {
            zone.SetLocalPosition(at);
            zone.Add<BoxCollider>(Vec3(4, 3, 4)).SetTrigger(true);
            zone.Add<ShoppingZone>().Team = PlayerTeam::Terrorist;
        }));
    }
    const ITutorialPlayerState& onServer = MatchFixture::StateOn(_match.Server, player.Id);
    // 2000 covers the Tansy for 500 and leaves 1500, which would still cover the Ingot for 700. A
    // refusal of the second purchase therefore cannot be due to money.
    MatchFixture::StateOn(_match.Server, player.Id).Money = 2000;
    Phase(RoundMode::BuyWeapons);
    ASSERT_TRUE(Shown<WeaponShopScreen>());
    Phase(RoundMode::Battle);
    _match.World.RunSeconds(5);
    // The attackers' pistols: the one she holds, the Tansy for 500 and the Ingot for 700.
    const auto buyPistol = [&](std::string_view weapon) {
        EXPECT_TRUE(_ui.Tap("WeaponShopScreen/ShopPistols"));
        const std::string offer = weapon == "weapon_tansy" ? "WeaponShopScreen/Offer1" : "WeaponShopScreen/Offer2";
        // Checks that the tile holds the expected weapon before it is tapped, so a changed order
        // of offers fails here and not as a puzzling amount of money.
        EXPECT_EQ(_ui.Get<WeaponShopItemButton>(offer).weapon->Id, weapon);
        EXPECT_TRUE(_ui.Tap(offer));
        _match.World.RunSeconds(0.5);
        // The world has just run both peers, so the client is made current again for the reads
        // that follow.
        _client.MakeCurrent();
    };
    const int tansy = WeaponDefHelper::GetWeaponIdNum("weapon_tansy");

    // In her zone, 5 s into the battle, a click buys.
    buyPistol("weapon_tansy");
    EXPECT_EQ(onServer.Money.Get(), 1500);
    EXPECT_EQ(WeaponSlotUtils::WeaponId(onServer.SecondaryWeapon), tansy);
    EXPECT_EQ(_ui.TextOf("WeaponShopScreen/Money"), "1500$");

    // A moment after she has left it, a click sends nothing, and the notice over the menu says why.
    for (std::size_t i = 0; i < zones.size(); ++i) {
        On(i == 0 ? _match.Server : _client);
        // The zone is moved away instead of the player, 30 units along z and on both peers, so
        // that client and server agree that she is outside.
        zones[i]->SetLocalPosition(at + Vec3(0, 0, 30));
    }
    _match.World.RunSeconds(1.5);
    buyPistol("weapon_ingot");
    EXPECT_EQ(Notice(), "You can only buy in your side's zone");
    EXPECT_EQ(_ui.TextOf("WeaponShopScreen/Money"), "1500$");
    EXPECT_EQ(onServer.Money.Get(), 1500);
    EXPECT_EQ(WeaponSlotUtils::WeaponId(onServer.SecondaryWeapon), tansy);
    // No refusal in the log means that the client held the purchase back itself and the server was
    // not asked.
    EXPECT_EQ(Logged("here: refused"), 0);

    // A card that her money does not cover sells nothing either, and the notice says so.
    MatchFixture::StateOn(_match.Server, player.Id).Money = 600;
    _match.World.RunSeconds(0.5);
    _client.MakeCurrent();
    // The Ingot costs 700 and she has 600. She is also still outside the zone, so this shows that
    // the notice about money comes before the one about the zone.
    EXPECT_TRUE(_ui.Tap("WeaponShopScreen/Offer2"));
    EXPECT_EQ(Notice(), "Not enough money");
}

TEST_F(DirectorTest, OverTheBuyMenuTheNoticeCoversNeitherTheMoneyNorTheTilesNorTheFoot) {
    PlayerSettings::SetShootingSelectionPopUpDisplayed(true);
    ASSERT_TRUE(_ui.Tap("TeamSelectionScreen/Defenders"));
    const MatchPlayer& player = _match.AwaitPlayer(_client);
    // Builds the rectangle from two opposite corners of the element, given as shares of its size,
    // so parts of different screens can be compared in the same coordinates.
    const auto rect = [&](std::string_view path) { return Rect{_ui.PointOf(path, {0, 0}), _ui.PointOf(path, {1, 1})}; };
    // The comparisons are strict, so rectangles that just share an edge do not count as
    // overlapping.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
    };
    _match.World.RunSeconds(0.5);
    ASSERT_TRUE(Shown<HUD>());
    // A notice is printed over the HUD first to record its usual place, which the end of the test
    // compares with.
    Director()->notificationLabel->Print("Warm-up");
    _match.World.RunSeconds(0.2);
    const Rect overHud = rect("GameModeBombDefuseView/Notification");
    Phase(RoundMode::BuyWeapons);
    ASSERT_TRUE(Shown<WeaponShopScreen>());
    MatchFixture::StateOn(_match.Server, player.Id).Money = 16000;
    // The longest of the round's notices, left open into the battle.
    BattleWith(80);
    ASSERT_TRUE(Shown<WeaponShopScreen>());
    ASSERT_EQ(Notice(), "Defend the sites: keep the bomb off them");
    const Rect notice = rect("GameModeBombDefuseView/Notification");
    // The checks below compare areas, so the notice must have one for them to mean anything.
    ASSERT_FALSE(notice.IsEmpty());
    for (const char* part :
         {"WeaponShopScreen/Money", "WeaponShopScreen/Close", "WeaponShopScreen/Title", "WeaponShopScreen/ShopPistols",
          "WeaponShopScreen/ShopEquipment", "WeaponShopScreen/Foot"}) {
        EXPECT_FALSE(overlap(notice, rect(part))) << part;
    }
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/ShopRifles"));
    for (const char* part : {"WeaponShopScreen/Offer0", "WeaponShopScreen/Offer2", "WeaponShopScreen/Money"}) {
        // The notice is measured again for each part, because changing the page may have moved it.
        EXPECT_FALSE(overlap(rect("GameModeBombDefuseView/Notification"), rect(part))) << part;
    }
    // Back over the HUD, it takes its own place again.
    _ui.Press(KeyCode::Escape);
    _ui.Press(KeyCode::Escape);
    ASSERT_TRUE(Shown<HUD>());
    _match.World.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(rect("GameModeBombDefuseView/Notification").Max.y, overHud.Max.y);
}

TEST_F(DirectorTest, TheBombMarkShowsWheneverTheLocalPlayerCarriesTheBombOverTheBuyMenuAndTheSettingsToo) {
    PlayerSettings::SetShootingSelectionPopUpDisplayed(true);
    const MatchPlayer& player = ChooseAttackers();
    const auto mark = [&] { return _ui.IsShown("GameModeBombDefuseView/HasBomb"); };
    Phase(RoundMode::BuyWeapons);
    ASSERT_TRUE(Shown<WeaponShopScreen>());
    EXPECT_FALSE(mark());
    MatchFixture::StateOn(_match.Server, player.Id).HasBomb = true;
    _match.World.RunSeconds(0.5);
    EXPECT_TRUE(mark()) << "over the buy menu";
    // It covers none of the menu's tiles, on either of its pages.
    const auto covered = [&] {
        // One frame is run first so that the icon and the tiles are measured with their current
        // layout.
        _client.RunFrames();
        const Rect at = RectTransform::Of(*Director()->_hasBombIcon).ScreenRect();
        const Handle<WeaponShopScreen> shop = Screens().Get<WeaponShopScreen>();
        std::vector<std::string> tiles;
        const auto check = [&](Component& tile) {
            // Tiles that are not active on the current page are left out, since they may still
            // have a rectangle under the icon. The paths of the covered tiles are collected, so a
            // failure names them.
            if (tile.Object().IsActive() && !at.Intersection(RectTransform::Of(tile.Object()).ScreenRect()).IsEmpty()) {
                tiles.push_back(tile.Object().Path());
            }
        };
        std::ranges::for_each(shop->buttonsCategories, [&](const auto& tile) { check(*tile); });
        std::ranges::for_each(shop->buttonsWeapons, [&](const auto& tile) { check(*tile); });
        std::ranges::for_each(shop->inventorySlots, [&](const auto& tile) { check(*tile); });
        return tiles;
    };
    EXPECT_THAT(covered(), testing::IsEmpty());
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/ShopRifles"));
    EXPECT_THAT(covered(), testing::IsEmpty());
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/Close"));
    _match.World.RunSeconds(0.5);
    ASSERT_TRUE(Shown<HUD>());
    EXPECT_TRUE(mark());
    _ui.Press(KeyCode::M);
    _match.World.RunSeconds(0.5);
    ASSERT_TRUE(Shown<InGameSettingsScreen>());
    EXPECT_TRUE(mark()) << "over the settings";
    // Taking the bomb away while the settings are open shows that the mark follows the state and
    // not the change of screens.
    MatchFixture::StateOn(_match.Server, player.Id).HasBomb = false;
    _match.World.RunSeconds(0.5);
    EXPECT_FALSE(mark());
}

TEST_F(DirectorTest, ADeathOpensTheSpectatorScreenAndTheHudComesBackNoSoonerThanTheCooldown) {
    PlayerSettings::SetShootingSelectionPopUpDisplayed(true);
    MatchPlayer& player = ChooseAttackers();
    Phase(RoundMode::Battle);
    ASSERT_TRUE(Shown<HUD>());
    Suicide(player);
    EXPECT_TRUE(Shown<SpectatorScreen>());

    // Respawned in the pause after the round: the HUD waits for the cool-down of the last kill.
    _match.SetRoundMode(RoundMode::AfterBattlePause);
    _match.Server.MakeCurrent();
    // The player is brought back to life directly on the server, so the wait that follows is due
    // to the cooldown and not to the respawn.
    MatchFixture::StateOn(_match.Server, player.Id).Dead = false;
    // About 1.5 seconds have passed since the death when the spectator screen is checked again,
    // and about 4.5 when the HUD is expected, so the cooldown has to end between the two.
    _match.World.RunSeconds(1);
    EXPECT_TRUE(Shown<SpectatorScreen>());
    _match.World.RunSeconds(3);
    EXPECT_TRUE(Shown<HUD>());
}

TEST_F(DirectorTest, TheScoreboardToggleClosesTheBuyMenuAndTheResultsBringTheRewardScreen) {
    ChooseAttackers();
    Phase(RoundMode::BuyWeapons);
    ASSERT_TRUE(Shown<WeaponShopScreen>());
    // The same key opens and closes the scoreboard. Opening it closes the buy menu for good, so
    // the HUD is what remains when the board goes away.
    _ui.Press(KeyCode::Tab);
    _match.World.RunSeconds(0.2);
    EXPECT_TRUE(Shown<ScoreScreen>());
    EXPECT_FALSE(Screens().Get<WeaponShopScreen>());
    EXPECT_TRUE(Shown<HUD>());
    _ui.Press(KeyCode::Tab);
    _match.World.RunSeconds(0.2);
    EXPECT_FALSE(Screens().Get<ScoreScreen>());

    // In the battle the scoreboard frees the cursor, so that a click on its button closes it too.
    PlayerSettings::SetShootingSelectionPopUpDisplayed(true);
    // The buy menu is closed by now and the shooting question is marked as asked, so the battle
    // leads straight to the HUD with the cursor locked.
    Phase(RoundMode::Battle);
    ASSERT_TRUE(Shown<HUD>());
    EXPECT_TRUE(Input::IsCursorLocked());
    _ui.Press(KeyCode::Tab);
    _match.World.RunSeconds(0.2);
    ASSERT_TRUE(Shown<ScoreScreen>());
    EXPECT_FALSE(Input::IsCursorLocked());
    ASSERT_TRUE(_ui.Tap("GameModeBombDefuseView/Scoreboard"));
    _match.World.RunSeconds(0.2);
    EXPECT_FALSE(Screens().Get<ScoreScreen>());
    EXPECT_TRUE(Input::IsCursorLocked());

    Phase(RoundMode::Results);
    EXPECT_FALSE(Director()->_scoreScreenToggle->Object().IsActiveSelf()) << "at once";
    // Half a second into the results the toggle is already gone but the reward screen has not come
    // yet. It is expected within the next two seconds.
    EXPECT_FALSE(Screens().Get<RewardScreen>());
    _match.World.RunSeconds(2);
    EXPECT_TRUE(Shown<RewardScreen>());
    // The director's object is switched off but still exists, as the call through its handle
    // shows.
    EXPECT_FALSE(Director()->Object().IsActiveSelf());
}

TEST_F(DirectorTest, LeavingThroughTheExitBoxIsReportedAsTheUsersOwnChoice) {
    PlayerSettings::SetShootingSelectionPopUpDisplayed(true);
    const auto analytics = std::make_shared<LeaveRecorder>();
    // The recorder replaces the registered analytics before the exit box is used, so the report of
    // leaving ends up in its list.
    ContainerHolder::Container().RegisterInstance<IUserAnalytics>(analytics);
    ChooseAttackers();
    _ui.Press(KeyCode::Escape);
    ASSERT_TRUE(_ui.Tap("MessageBoxScreen/Buttons/A")) << "No";
    // Answering No must report nothing, so the single entry at the end comes from the second time
    // the box was opened.
    EXPECT_THAT(analytics->Leaves, testing::IsEmpty());
    _ui.Press(KeyCode::Escape);
    ASSERT_TRUE(_ui.Tap("MessageBoxScreen/Buttons/B")) << "Yes";
    EXPECT_THAT(analytics->Leaves, testing::ElementsAre(BattleFinaleTypes::UserLeft));
}

TEST_F(DirectorTest, TheMatchScreensAndTheExitBoxCloseWithTheDirector) {
    // The first pass removes the director while the team choice is open, the second while the HUD
    // has its exit box open, so both sets of screens are covered.
    for (const bool withPlayer : {false, true}) {
        if (withPlayer) {
            // The first pass destroyed the game mode's entity, so the round mode is set again and
            // the team choice has to return before the player can pick a side.
            _match.SetRoundMode(RoundMode::WarmingUp);
            ASSERT_TRUE(_match.World.RunUntil([&] { return Shown<TeamSelectionScreen>(); }));
            ChooseAttackers();
            ASSERT_TRUE(Shown<HUD>());
            _ui.Press(KeyCode::Escape);
            ASSERT_TRUE(Screens().Get<HUD>()->IsExitDialogOpen());
        } else {
            ASSERT_TRUE(Shown<TeamSelectionScreen>());
        }
        // The entity is destroyed on the server, and the client then loses its director through
        // the network. That is why the test waits for the handle to become empty.
        _match.Server.MakeCurrent();
        for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
            if (entity->GetTemplateId() == NetTemplates::GameModeBombDefuse) {
                net::Network::Current().Destroy(entity);
            }
        }
        ASSERT_TRUE(_match.World.RunUntil([&] { return !Director(); })) << withPlayer;
        // The screens are given half a second after the director has gone to finish closing.
        _match.World.RunSeconds(0.5);
        EXPECT_FALSE(Screens().Get<TeamSelectionScreen>()) << withPlayer;
        EXPECT_FALSE(Screens().Get<HUD>()) << withPlayer;
        EXPECT_FALSE(Screens().IsScreenActive<MessageBoxScreen>()) << withPlayer;
    }
}

} // namespace
} // namespace kovar
