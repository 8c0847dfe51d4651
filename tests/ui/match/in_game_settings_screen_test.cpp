/*
 * Taps and key presses go in on the client, and the checks read that client's screens, the stored
 * PlayerSettings and the player's state on the server. The fixture stops at the team choice, so a
 * test that needs a player in the match picks the attackers first. Whatever has to cross the
 * network needs the world to run between the input and the check. Client and server are separate
 * engines in one process, so the right one must be current before its container or state is used.
 */
#include "engine/canvas/toggle.h"
#include "foundation/injection/container.h"
#include "foundation/settings/player_settings.h"
#include "match/net/player_state.h"
#include "support/hud_on_client.h"
#include "support/match_fixture.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/match/game_mode_bomb_defuse_view.h"
#include "ui/match/hud.h"
#include "ui/match/in_game_settings_screen.h"
#include "ui/match/team_selection_screen.h"
#include "ui/match/weapon_shop_screen.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

/// A client with the match's screens, in warm-up, that has chosen no team yet.
class InGameSettingsTest : public testing::Test {
protected:
    // The settings are stored outside the fixture, so both are written here: each test starts from
    // manual shooting, whatever an earlier one left behind.
    InGameSettingsTest() {
        _client.MakeCurrent();
        PlayerSettings::SetShootingSelectionPopUpDisplayed(true);
        PlayerSettings::SetManualShooting(true);
        _match.SetRoundMode(RoundMode::WarmingUp);
        // The team choice comes up after some simulated time. It has to be showing before a test
        // taps a side or presses M over it.
        EXPECT_TRUE(_match.World.RunUntil([&] { return Shown<TeamSelectionScreen>(); }));
    }

    // Runs as the initialiser of _client, so it works on the match passed in alone. The hook must
    // be in place before Connect, since the screens are added just ahead of the team choice.
    static TestEngine& ConnectWithScreens(MatchFixture& match) {
        match.BeforeTeamChoice = [](TestEngine&) { HudOnClient::AddScreens(); };
        return match.Connect();
    }
    // A test may have left the server current, so the client is made current before its container
    // is asked for the Gui.
    Gui& Screens() {
        _client.MakeCurrent();
        return *ContainerHolder::Container().Resolve<Gui>();
    }
    template <class T>
    bool Shown() {
        return Screens().IsScreenActive<T>();
    }
    // Works only while the team choice is showing. The extra half second after the player appears
    // lets the client's screens settle. Attackers are team 0, which the team switch test counts
    // on.
    MatchPlayer& ChooseAttackers() {
        EXPECT_TRUE(_ui.Tap("TeamSelectionScreen/Attackers"));
        MatchPlayer& player = _match.AwaitPlayer(_client);
        _match.World.RunSeconds(0.5);
        return player;
    }
    // Reads the server's copy, so a check on it passes only when the client's request has arrived
    // there.
    ITutorialPlayerState& ServerState(const MatchPlayer& player) {
        return MatchFixture::StateOn(_match.Server, player.Id);
    }
    // Returns whether the screen came up, so that a caller can stop the test with ASSERT_TRUE.
    bool OpenSettings() {
        _ui.Press(KeyCode::M);
        _match.World.RunSeconds(0.2);
        return Shown<InGameSettingsScreen>();
    }

    // The order of these three matters: _client connects through _match, and _ui is built on
    // _client.
    MatchFixture _match;
    TestEngine& _client = ConnectWithScreens(_match);
    UiDriver _ui{_client};
};

TEST_F(InGameSettingsTest, MInTheBuyPhaseHidesTheBuyMenuAndTheHudAndClosingBringsTheHud) {
    ChooseAttackers();
    _match.SetRoundMode(RoundMode::BuyWeapons);
    _match.World.RunSeconds(0.5);
    // The shop has to be up first, or finding it hidden below would prove nothing.
    ASSERT_TRUE(Shown<WeaponShopScreen>());
    ASSERT_TRUE(OpenSettings());
    EXPECT_FALSE(Shown<WeaponShopScreen>());
    EXPECT_FALSE(Shown<HUD>());
    EXPECT_THAT(_ui.TextFaults(), testing::IsEmpty());
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/OK"));
    EXPECT_FALSE(Screens().Get<InGameSettingsScreen>());
    EXPECT_TRUE(Shown<HUD>());
}

TEST_F(InGameSettingsTest, BeforeATeamTheSwitchExplainsItselfAndClosingBringsBackTheTeamChoice) {
    ASSERT_TRUE(OpenSettings());
    EXPECT_FALSE(Shown<TeamSelectionScreen>());
    // The switch is two objects: SwitchTeam when it is allowed, and SwitchTeamDisabled, which
    // still takes a tap and answers with the reason.
    EXPECT_FALSE(_ui.IsShown("InGameSettingsScreen/SwitchTeam"));
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/SwitchTeamDisabled"));
    EXPECT_EQ(_ui.TextOf("InGameSettingsScreen/Notification"), "Choose a side first");
    _ui.Press(KeyCode::Escape);
    EXPECT_FALSE(Screens().Get<InGameSettingsScreen>());
    EXPECT_TRUE(Shown<TeamSelectionScreen>());
}

TEST_F(InGameSettingsTest, ASwitchInWarmUpRespawnsAtOnceInTheBattleTheLivingDieFirstAndThenItIsLimited) {
    MatchPlayer& player = ChooseAttackers();
    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/SwitchTeam"));
    _match.World.RunSeconds(1);
    // The attackers are team 0, so the first switch leads to 1 and the second, further down, back
    // to 0.
    EXPECT_EQ(ServerState(player).Team.Get(), 1);
    EXPECT_FALSE(ServerState(player).Dead.Get()) << "respawned in the new team at once";
    EXPECT_FALSE(Screens().Get<InGameSettingsScreen>());
    EXPECT_TRUE(Shown<HUD>());

    ASSERT_TRUE(ServerState(player).LimitTeamSwitch.Get());
    ASSERT_TRUE(OpenSettings());
    EXPECT_FALSE(_ui.IsShown("InGameSettingsScreen/SwitchTeam"));
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/SwitchTeamDisabled"));
    EXPECT_EQ(_ui.TextOf("InGameSettingsScreen/Notification"), "You can switch again from the next round");
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/Close"));

    // The limit and the round mode belong to the server. Clearing the limit by hand stands in for
    // a new round, so the second switch differs from the first by the round mode alone.
    _match.Server.MakeCurrent();
    ServerState(player).LimitTeamSwitch = false;
    _match.SetRoundMode(RoundMode::Battle);
    // Gives the cleared limit time to reach the client, whose screen then offers SwitchTeam again.
    _match.World.RunSeconds(0.5);
    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/SwitchTeam"));
    _match.World.RunSeconds(1);
    EXPECT_EQ(ServerState(player).Team.Get(), 0);
    EXPECT_TRUE(ServerState(player).Dead.Get()) << "he waits for the next round in the new team";
}

TEST_F(InGameSettingsTest, SettingsApplyAtOnceAndAShootingModeIsSentOnlyWhenTurnedOn) {
    MatchPlayer& player = ChooseAttackers();
    ASSERT_TRUE(OpenSettings());
    EXPECT_TRUE(_ui.Get<Toggle>("InGameSettingsScreen/ManualShooting").IsOn()) << "the stored choice";

    // Compared with the value before the tap, so the test depends on neither the stored value nor
    // the step size. The volume must start above its lowest value and the sensitivity below its
    // highest.
    const float volume = PlayerSettings::SoundVolume();
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/Volume/Decrease"));
    EXPECT_LT(PlayerSettings::SoundVolume(), volume);
    const float sensitivity = PlayerSettings::Sensitivity();
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/Sensitivity/Increase"));
    EXPECT_GT(PlayerSettings::Sensitivity(), sensitivity);

    // Cleared on the server first, so that finding it true after the tap shows the choice was
    // sent.
    ServerState(player).AutoShooting = false;
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/AutoShooting"));
    _match.World.RunSeconds(0.5);
    EXPECT_FALSE(PlayerSettings::ManualShooting());
    EXPECT_TRUE(ServerState(player).AutoShooting.Get());

    // The choice that is on already sends nothing again.
    ServerState(player).AutoShooting = false;
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/AutoShooting"));
    // Had the second tap been sent, the flag cleared by hand would be true again after this half
    // second.
    _match.World.RunSeconds(0.5);
    EXPECT_FALSE(ServerState(player).AutoShooting.Get());
    ASSERT_TRUE(_ui.Tap("InGameSettingsScreen/ManualShooting"));
    EXPECT_TRUE(PlayerSettings::ManualShooting());
}

} // namespace
} // namespace kovar
