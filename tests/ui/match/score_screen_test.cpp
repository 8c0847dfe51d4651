/*
 * Checks the order, contents and visibility of the scoreboard's rows as one client sees them.
 * Names, kills, money and the rest are written on the server and reach the board over the
 * simulated network, so a change has to be followed by Settle before it is read. The board is
 * shown once in the set-up and stays open, which lets the tests see it follow the live state.
 */
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sprite.h"
#include "foundation/injection/container.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/identity_defs.h"
#include "support/hud_on_client.h"
#include "support/match_fixture.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/framework/kit/theme.h"
#include "ui/match/score_screen.h"
#include "ui/match/stats_panels.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

/// Carol defends on her own client; three bots: two attackers and a defender.
class ScoreScreenTest : public testing::Test {
protected:
    // The order of these members matters: the match has to exist before Join and AddBot are called
    // on it, and Carol joins before the bots.
    MatchFixture _match;
    MatchPlayer& _carol = Join();
    MatchPlayer& _ann = _match.AddBot(0);
    MatchPlayer& _bea = _match.AddBot(0);
    MatchPlayer& _dan = _match.AddBot(1);
    Handle<ScoreScreen> _board;

    MatchPlayer& Join() {
        // Has to be set before the client joins, as the fixture calls it during the joining;
        // without it Carol's client would have no screens.
        _match.BeforeTeamChoice = [](TestEngine&) { HudOnClient::AddScreens(); };
        return _match.JoinClient(1);
    }

    // The values are settled before the board is shown, and once more afterwards so that its rows
    // are filled from them.
    void SetUp() override {
        _match.SetRoundMode(RoundMode::Battle);
        Set(_carol, "Carol", 2, 1, 900);
        Set(_ann, "ann", 5, 0, 1200);
        Set(_bea, "Bea", 5, 3, 4000);
        Set(_dan, "Dan", 7, 2, 300);
        Settle();
        _board = ContainerHolder::Container().Resolve<Gui>()->Show<ScoreScreen>(GuiScreenType::Overlay);
        Settle();
    }

    // The server's copy of the state. Writing to the client's copy would not test what comes over
    // the network.
    ITutorialPlayerState& State(const MatchPlayer& player) { return MatchFixture::StateOn(_match.Server, player.Id); }
    void Set(const MatchPlayer& player, const char* nick, int frags, int deaths, int money) {
        ITutorialPlayerState& state = State(player);
        state.NickName = nick;
        state.Frags = frags;
        state.Deaths = deaths;
        state.Money = money;
    }
    // Gives the change time to reach the client, then makes Carol's engine current again, because
    // the container and the board are looked up in the current one.
    void Settle() {
        _match.World.RunSeconds(0.3);
        _carol.Peer->MakeCurrent();
    }
    ScoreRecord& Row(const Handle<ScorePanel>& panel, int row) { return *panel->records.at(row); }
    // Skips hidden rows: a panel keeps its spare records, and those would otherwise add names that
    // are not on show.
    std::vector<std::string> Names(const Handle<ScorePanel>& panel) {
        std::vector<std::string> names;
        for (const Handle<ScoreRecord>& record : panel->records) {
            if (!record->isHidden()) {
                names.push_back(record->labelName->Text);
            }
        }
        return names;
    }
};

TEST_F(ScoreScreenTest, RowsFollowFragsThenNicknamesAndHideEnemyMoneyAndTheDeadUntilThePostmatch) {
    ASSERT_TRUE(_board);
    UiDriver ui(*_carol.Peer);
    // Equal frags: the nickname that sorts later comes first, whatever the deaths; the case does not count.
    EXPECT_THAT(Names(_board->scorePanelT), testing::ElementsAre("Bea", "ann"));
    EXPECT_THAT(Names(_board->scorePanelCT), testing::ElementsAre("Dan", "Carol"));
    // Eight records for two players: the rows exist beforehand and are hidden, not created for
    // each player.
    EXPECT_EQ(_board->scorePanelT->records.size(), 8u);
    EXPECT_THAT(ui.TextFaults({"Bea", "ann", "Dan", "Carol"}), testing::IsEmpty());

    // Money only for her own team; her own row is inverted.
    EXPECT_EQ(Row(_board->scorePanelCT, 1).labelMoney->Text, "$900");
    EXPECT_EQ(Row(_board->scorePanelCT, 0).labelMoney->Text, "$300");
    EXPECT_EQ(Row(_board->scorePanelT, 0).labelMoney->Text, "");
    ScoreRecord& own = Row(_board->scorePanelCT, 1);
    // Inverted means that the background takes the text's colour and the name takes the
    // background's. One colour channel is enough to tell the two apart.
    EXPECT_EQ(own.background->Tint.R, own.colorText.R);
    EXPECT_EQ(own.labelName->Tint.R, own.colorBackground.R);
    EXPECT_EQ(Row(_board->scorePanelCT, 0).background->Tint.R, Row(_board->scorePanelCT, 0).colorBackground.R);

    // Live: a death and a kill show in the next frame.
    State(_bea).Dead = true;
    // Six kills put ann ahead of Bea's five, so the rows swap. The mark of the dead has to move
    // with Bea to the second row.
    State(_ann).Frags = 6;
    Settle();
    EXPECT_THAT(Names(_board->scorePanelT), testing::ElementsAre("ann", "Bea"));
    EXPECT_TRUE(Row(_board->scorePanelT, 1).markedDead());
    EXPECT_FALSE(Row(_board->scorePanelT, 0).markedDead());

    // Frozen after the match: money for all, nobody dead.
    _board->FreezeUpdate();
    _board->UpdateScreen(ScoreScreen::UpdateModes::Postmatch);
    Settle();
    EXPECT_EQ(Row(_board->scorePanelT, 1).labelMoney->Text, "$4000");
    EXPECT_FALSE(Row(_board->scorePanelT, 1).markedDead());
}

TEST_F(ScoreScreenTest, AvatarAndFlagNumbersOutsideTheTablesShowTheDefaultAndSurplusRowsComeAndGo) {
    const auto avatars = ContainerHolder::Container().Resolve<DefList<PlayerAvatarDef>>();
    const auto flags = ContainerHolder::Container().Resolve<DefList<PlayerFlagDef>>();
    // Makes sure that the numbers written below really lie outside the tables; with larger tables
    // the test would prove nothing.
    ASSERT_LT(avatars->size(), 64u);
    ASSERT_LT(flags->size(), 64u);
    // A peer may send any number the field holds.
    State(_dan).AvatarIdNumber = 64;
    State(_dan).FlagIdNumber = 63;
    // A number inside the table, to show that the default is not simply given to everyone.
    State(_carol).AvatarIdNumber = 3;
    Settle();
    ScoreRecord& dan = Row(_board->scorePanelCT, 0);
    // The sprite is read through this handle on the next line, so an empty one has to end the test
    // here.
    ASSERT_TRUE(dan.playerIcon->image->Source);
    EXPECT_EQ(dan.playerIcon->image->Source->Name, avatars->front().Foreground);
    EXPECT_EQ(dan.playerFlag->Source->Name, flags->front().Sprite);
    EXPECT_EQ(Row(_board->scorePanelCT, 1).playerIcon->image->Source->Name, avatars->at(3).Foreground);

    // A team of one hides the rest of its rows; they come back with the players.
    State(_ann).Team = 1;
    Settle();
    EXPECT_EQ(Names(_board->scorePanelT).size(), 1u);
    EXPECT_EQ(Names(_board->scorePanelCT).size(), 3u);
    State(_ann).Team = 0;
    Settle();
    EXPECT_EQ(Names(_board->scorePanelT).size(), 2u);
}

} // namespace
} // namespace kovar
