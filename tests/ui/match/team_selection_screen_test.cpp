#include "engine/canvas/label.h"
#include "foundation/injection/container.h"
#include "match/net/player_state.h"
#include "support/hud_on_client.h"
#include "support/match_fixture.h"
#include "support/ui_driver.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/gui.h"
#include "ui/match/game_mode_bomb_defuse_view.h"
#include "ui/match/hud.h"
#include "ui/match/notification_label.h"
#include "ui/match/team_selection_screen.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

/// A client that has joined and chosen no team, in the phase that the test sets.
class TeamSelectionTest : public testing::Test {
protected:
    static TestEngine& ConnectWithScreens(MatchFixture& match) {
        match.BeforeTeamChoice = [](TestEngine&) { HudOnClient::AddScreens(); };
        TestEngine& client = match.Connect();
        match.BeforeTeamChoice = nullptr;
        return client;
    }

    Gui& Screens() {
        _client.MakeCurrent();
        return *ContainerHolder::Container().Resolve<Gui>();
    }
    /// The director shows it as soon as the round controller is there; this is the same screen.
    TeamSelectionScreen& Show(RoundMode mode) {
        _match.SetRoundMode(mode);
        EXPECT_TRUE(_match.World.RunUntil([&] { return static_cast<bool>(Screens().Get<GameModeBombDefuseView>()); }));
        const Handle<TeamSelectionScreen> screen = Screens().Show<TeamSelectionScreen>();
        _client.RunFrames(2);
        return *screen;
    }
    const ITutorialPlayerState& ServerState(const MatchPlayer& player) {
        return MatchFixture::StateOn(_match.Server, player.Id);
    }

    MatchFixture _match;
    TestEngine& _client = ConnectWithScreens(_match);
    UiDriver _ui{_client};
};

TEST_F(TeamSelectionTest, WithNobodyAtTheKeysTheCountdownChoosesOneFrameAfterItRunsOut) {
    TeamSelectionScreen& screen = Show(RoundMode::WarmingUp);
    EXPECT_TRUE(screen.limitTime) << "that is how a bot client joins";
    EXPECT_EQ(_ui.TextOf("TeamSelectionScreen/Timer"), "00:20");
    EXPECT_THAT(_ui.TextFaults(), testing::IsEmpty());
    _match.World.RunSeconds(11.4);
    EXPECT_EQ(_ui.TextOf("TeamSelectionScreen/Timer"), "00:09") << "8.6 s left rounds to 9";

    ASSERT_TRUE(_match.World.RunUntil([&] { return screen.CountdownTimer() <= 0; }, 30));
    EXPECT_FALSE(screen.TeamWasChosen()) << "the test comes before the frame's decrement";
    _client.RunFrames(1);
    EXPECT_FALSE(Screens().Get<TeamSelectionScreen>()) << "it sends and closes in the next frame";
    const MatchPlayer& player = _match.AwaitPlayer(_client);
    EXPECT_FALSE(ServerState(player).Hidden.Get()) << "a choice in warm-up joins at once";
}

TEST_F(TeamSelectionTest, AChoiceDuringTheBattleWaitsHiddenAndAClickAndTheCountdownInOneFrameSendOnce) {
    TeamSelectionScreen& screen = Show(RoundMode::Battle);
    // A click and the end of the countdown in one frame: the screen goes only at the frame's end.
    screen.OnClickRizuruvTerrorist();
    EXPECT_TRUE(screen.TeamWasChosen());
    screen.OnClickAutoSelect();
    const MatchPlayer& player = _match.AwaitPlayer(_client);
    _match.World.RunSeconds(0.5);
    EXPECT_EQ(ServerState(player).Team.Get(), 1);
    EXPECT_TRUE(ServerState(player).Hidden.Get());
    EXPECT_FALSE(Screens().Get<TeamSelectionScreen>());
}

TEST_F(TeamSelectionTest, AFullTeamShowsTheNoticeAndSendsNothingAndTheAutomaticChoiceTakesTheOther) {
    // Three humans, two of them defenders: the defenders are limited.
    _match.JoinClient(1);
    _match.JoinClient(1);
    _match.JoinClient(0);
    TeamSelectionScreen& screen = Show(RoundMode::WarmingUp);
    ASSERT_TRUE(_ui.Tap("TeamSelectionScreen/Defenders"));
    _match.World.RunSeconds(1);
    EXPECT_FALSE(screen.TeamWasChosen());
    EXPECT_TRUE(_ui.IsShown("TeamSelectionScreen/Notification"));
    EXPECT_EQ(_ui.TextOf("TeamSelectionScreen/Notification"), "That side is full: choose the other one");
    EXPECT_THAT(_ui.TextFaults(), testing::IsEmpty());
    ASSERT_TRUE(_ui.Tap("TeamSelectionScreen/Auto"));
    const MatchPlayer& player = _match.AwaitPlayer(_client);
    EXPECT_EQ(ServerState(player).Team.Get(), 0);
}

TEST_F(TeamSelectionTest, InGameModeHasNoCountdownAndItsCloseButtonSendsNothingAndShowsTheHud) {
    TeamSelectionScreen& screen = Show(RoundMode::WarmingUp);
    screen.SetMode(TeamSelectionScreen::Modes::Ingame);
    _client.RunFrames(1);
    EXPECT_FALSE(_ui.IsShown("TeamSelectionScreen/Timer"));
    _match.World.RunSeconds(25);
    EXPECT_FALSE(screen.TeamWasChosen());
    ASSERT_TRUE(_ui.Tap("TeamSelectionScreen/Close"));
    EXPECT_FALSE(Screens().Get<TeamSelectionScreen>());
    EXPECT_TRUE(Screens().IsScreenActive<HUD>());
}

/// The countdown is the time that the player has the screen in front of him: a dialog or a loading screen over it
/// stops it, and it goes on from where it was once they have gone.
TEST_F(TeamSelectionTest, TheCountdownStandsWhileADialogOrALoadingScreenCoversTheScreen) {
    TeamSelectionScreen& screen = Show(RoundMode::WarmingUp);
    for (const GuiScreenType* layer : {&GuiScreenType::Dialog, &GuiScreenType::Loading}) {
        const float before = screen.CountdownTimer();
        const Handle<MessageBoxScreen> cover = Screens().Show<MessageBoxScreen>(*layer);
        ASSERT_TRUE(cover) << layer->Name;
        _match.World.RunSeconds(25);
        EXPECT_FALSE(screen.TeamWasChosen()) << layer->Name;
        EXPECT_NEAR(screen.CountdownTimer(), before, 0.05f) << layer->Name;
        Screens().Close(cover->Object());
        _match.World.RunSeconds(2);
        EXPECT_NEAR(screen.CountdownTimer(), before - 2, 0.1f) << layer->Name;
    }
    EXPECT_EQ(_ui.TextOf("TeamSelectionScreen/Timer"), "00:16");
}

} // namespace
} // namespace kovar
