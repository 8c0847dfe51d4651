/*
 * Covers what the HUD tells a player: the feed of kills and messages, the team panel, the health
 * and ammo panel, and short notices. Most tests share one battle of four players and feed the HUD
 * in one of three ways: signals fired on the client's own bus, values set directly in HUDData, or
 * changes on the server, which need world time to arrive. The feed writes into a fixed set of five
 * records, and TopIndex is both the number in use and the index of the next free one. The last
 * test needs no match, just one label on a canvas.
 */
#include "content/screens/spectator_screens.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sprite.h"
#include "engine/net/entity.h"
#include "engine/render/texture.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/player_state.h"
#include "support/hud_on_client.h"
#include "support/kit_samples.h"
#include "support/log_watch.h"
#include "support/match_fixture.h"
#include "support/test_network.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/match/hud.h"
#include "ui/match/hud_data.h"
#include "ui/match/hud_status_messages.h"
#include "ui/match/log_panel.h"
#include "ui/match/notification_label.h"
#include "ui/match/stats_panels.h"
#include "ui/match/weapon_shop_screen.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

/// Alice and a bot attack, two bots defend; Alice's client shows the HUD.
class MatchPanelsTest : public testing::Test {
protected:
    // The hook that adds the screens is set just for Alice's join and cleared before the bots are
    // added. Team 0 attacks and team 1 defends. _enemy is added before _other, and the top panel
    // test relies on that order for its icons.
    MatchPanelsTest() {
        _match.BeforeTeamChoice = [](TestEngine&) { HudOnClient::AddScreens(); };
        _alice = &_match.JoinClient(0);
        _match.BeforeTeamChoice = nullptr;
        _mate = &_match.AddBot(0);
        _enemy = &_match.AddBot(1);
        _other = &_match.AddBot(1);
        _match.SetRoundMode(RoundMode::Battle);
        // The HUD needs Alice's engine and id, so it is created after she has joined, and the
        // panels are then looked up beneath it.
        _hud.emplace(*_alice->Peer, _alice->Id);
        _messages = _hud->Hud->Object().GetComponentInChildren<HUDStatusMessages>();
        _feed = _messages->Panel();
        _stats = _hud->Hud->Object().GetComponentInChildren<MatchStatsPanel>();
    }

    TestEngine& Client() { return *_alice->Peer; }
    // Reads the client's copy of the state, which is what the HUD has to agree with.
    const ITutorialPlayerState& StateOf(const MatchPlayer& player) {
        return MatchFixture::StateOn(Client(), player.Id);
    }
    // The signal goes straight to the client's bus without crossing the network, so tests check
    // the result right after the call.
    template <class Signal>
    void Fire(const Signal& signal) {
        Client().MakeCurrent();
        ContainerHolder::Container().Resolve<SignalBus>()->FireSignal(signal);
    }
    // A null killer means a death credited to nobody. The 0.3 seconds carry the death to the
    // client, which is made current last so that the caller's next lookups are made there.
    void Kill(const MatchPlayer& victim, const MatchPlayer* killer) {
        _match.Kill(victim, killer);
        _match.World.RunSeconds(0.3);
        Client().MakeCurrent();
    }
    // The index is a position from oldest to newest, not a fixed record: once the feed is full,
    // records move. It must be between 0 and 4.
    LogRecord& Line(int index) { return *_feed->records[static_cast<std::size_t>(index)]; }

    // Declared first and therefore destroyed last, so the HUD is gone before the match whose
    // client it shows.
    MatchFixture _match;
    MatchPlayer* _alice = nullptr;
    MatchPlayer* _mate = nullptr;
    MatchPlayer* _enemy = nullptr;
    MatchPlayer* _other = nullptr;
    std::optional<HudOnClient> _hud;
    Handle<HUDStatusMessages> _messages;
    Handle<LogPanel> _feed;
    Handle<MatchStatsPanel> _stats;
};

TEST_F(MatchPanelsTest, KillsDeathsWithoutKillerAndMessagesBecomeLinesInTheirColours) {
    ASSERT_TRUE(_feed);
    // Line(4) further down is the last record there is, so the number is checked before anything
    // is indexed.
    ASSERT_EQ(_feed->records.size(), 5u);

    // A kill names both, each in his team's colour; the killer's entity is known, the weapon number is not.
    KillLogEvent kill;
    kill.Killer = _mate->Id;
    kill.Victim = _enemy->Id;
    // No weapon has the number 999: the lookup logs one message and the line falls back to the
    // default icon. The critical hit is what turns the headshot icon on.
    kill.WeaponId = 999;
    kill.CriticalHit = true;
    Fire(kill);
    EXPECT_EQ(Logged("weaponDef is NULL! (Requested ID is 999)"), 1);
    LogRecord& line = Line(0);
    EXPECT_EQ(_feed->TopIndex(), 1);
    EXPECT_EQ(line.labelKiller->Text, StateOf(*_mate).NickName.Get());
    EXPECT_EQ(line.labelVictim->Text, StateOf(*_enemy).NickName.Get());
    // A line fades in, so its alpha can still be below 1 here. Setting it to 1 on the copy
    // compares the colour alone.
    EXPECT_EQ(line.labelKiller->Tint.WithAlpha(1), line.TLabelColor);
    EXPECT_EQ(line.labelVictim->Tint.WithAlpha(1), line.CTLabelColor);
    // With rich text off, markup in a nickname is shown as typed.
    EXPECT_FALSE(line.labelKiller->RichText);
    EXPECT_EQ(line.iconWeapon->Source, _messages->defaultIcon);
    EXPECT_TRUE(line.iconRectHeadshot->Object().IsActiveSelf());
    EXPECT_FALSE(line.labelMessage->Object().IsActiveSelf());

    // Without a known killer: the victim's name alone with the bomb or the suicide icon.
    for (const auto& [weapon, icon] : {std::pair{-2, _messages->bombIcon}, std::pair{-1, _messages->suicideIcon}}) {
        KillLogEvent death;
        death.Victim = _other->Id;
        death.WeaponId = weapon;
        Fire(death);
        // TopIndex has already moved past the new line: after the bomb death it is 2 and the line
        // is Line(1), after the suicide it is 3 and the line is Line(2).
        LogRecord& newest = Line(_feed->TopIndex() - 1);
        // The lone name goes into the killer's label, in the victim's team colour, and the
        // victim's label is left empty.
        EXPECT_EQ(newest.labelKiller->Text, StateOf(*_other).NickName.Get());
        EXPECT_EQ(newest.labelKiller->Tint.WithAlpha(1), newest.CTLabelColor);
        EXPECT_EQ(newest.labelVictim->Text, "");
        EXPECT_EQ(newest.iconWeapon->Source, icon);
    }
    // An unknown victim writes nothing.
    KillLogEvent unknown;
    unknown.Victim = net::NetworkId{};
    Fire(unknown);
    // Still 3: one kill and two deaths without a killer.
    EXPECT_EQ(_feed->TopIndex(), 3);

    // A reward in yellow with its amount; a refused purchase in red.
    LogRewardEvent reward;
    reward.Amount = 300;
    // The message is a localization key; the amount is put into the text it stands for.
    reward.Message = "KillRewardMessage";
    Fire(reward);
    EXPECT_EQ(Line(3).labelMessage->Text, "+$300 for a kill");
    EXPECT_EQ(Line(3).labelMessage->Tint.WithAlpha(1), Color(1, 235.0f / 255, 4.0f / 255, 1));
    // This fills the fifth and last record. One more line would take over the oldest.
    Fire(NotEnoughMoneySignal{});
    EXPECT_EQ(Line(4).labelMessage->Text, "Not enough money");
    EXPECT_EQ(Line(4).labelMessage->Tint.WithAlpha(1), Line(4).errorLabelColor);
    EXPECT_FALSE(Line(4).labelKiller->Object().IsActiveSelf());
}

TEST_F(MatchPanelsTest, TheGreyedSwitchWritesTheHudsOwnRedLine) {
    UiDriver ui(Client());
    ui.Press(KeyCode::K);
    ASSERT_TRUE(ui.Tap("HUD/Controls/SwitchDisabled"));
    ASSERT_EQ(_feed->TopIndex(), 1);
    EXPECT_EQ(Line(0).labelMessage->Text, "You have no main weapon to switch to");
    EXPECT_EQ(Line(0).labelMessage->Tint.WithAlpha(1), Line(0).errorLabelColor);
}

TEST_F(MatchPanelsTest, OnlyThePlayerMovedToTheOtherTeamIsToldSoForFourSeconds) {
    // The event reaches Alice's client but names her teammate, so no notice may open there.
    RebalanceNotifyEvent other;
    other.PlayerId = _mate->Id;
    Fire(other);
    EXPECT_FALSE(_hud->Screens->Get<FullscreenNotificationPopUp>());

    RebalanceNotifyEvent moved;
    moved.PlayerId = _alice->Id;
    Fire(moved);
    const Handle<FullscreenNotificationPopUp> notice = _hud->Screens->Get<FullscreenNotificationPopUp>();
    ASSERT_TRUE(notice);
    _match.World.RunSeconds(2);
    // Halfway through, the notice is at full strength. The background is compared with its own
    // alpha, which is set apart from that of the labels.
    EXPECT_FLOAT_EQ(notice->labelGroup->Alpha, 1);
    EXPECT_NEAR(notice->backgroundImage->Tint.A, notice->alphaBackground, 1e-4f);
    _match.World.RunSeconds(2.2);
    // 2 + 2.2 seconds is just past four. The handle turns empty because the pop-up was destroyed,
    // not merely hidden.
    EXPECT_FALSE(notice);
}

TEST_F(MatchPanelsTest, TheFeedReusesItsOldestLineRunsOutAndDropsWhatComesWhileItIsHidden) {
    // The handle follows the record itself, so it can be recognised after it has moved to another
    // index.
    const Handle<LogRecord> first = _feed->records[0];
    for (int i = 0; i < 6; ++i) {
        // Messages 0 to 4 fill the five records, and message 5 finds none free.
        _feed->LogMessage("line " + std::to_string(i), LogRecord::ColorOption::neutral);
    }
    // The first line took the sixth message and moved to the end.
    EXPECT_EQ(_feed->TopIndex(), 5);
    EXPECT_EQ(_feed->records.back(), first);
    EXPECT_EQ(first->labelMessage->Text, "line 5");
    EXPECT_EQ(_feed->records.front()->labelMessage->Text, "line 1");

    // Any option outside the table is neutral.
    _feed->LogMessage("odd", static_cast<LogRecord::ColorOption>(7));
    EXPECT_EQ(_feed->records.back()->labelMessage->Tint.WithAlpha(1), _feed->records.back()->neutralLabelColor);

    // Visible from a third of a second to three, gone at four.
    _match.World.RunSeconds(4.2);
    EXPECT_EQ(_feed->TopIndex(), 0);

    // Hidden, the feed drops what it is given; shown again, it is empty and its lines run out as before.
    _hud->Screens->Hide(_hud->Hud->Object());
    // A signal and a direct call are two separate ways into the feed, so both are tried while it
    // is hidden.
    Fire(NotEnoughMoneySignal{});
    _feed->LogMessage("while hidden", LogRecord::ColorOption::neutral);
    EXPECT_EQ(_feed->TopIndex(), 0);
    _hud->Screens->Show<HUD>();
    // One frame lets the feed update after it is shown, which would bring out a line kept from
    // before.
    Client().RunFrames(1);
    EXPECT_EQ(_feed->TopIndex(), 0);
    for (const Handle<LogRecord>& record : _feed->records) {
        EXPECT_FALSE(record->Object().IsActiveSelf());
    }
    _feed->LogMessage("shown", LogRecord::ColorOption::neutral);
    EXPECT_EQ(_feed->TopIndex(), 1);
    _hud->Screens->Hide(_hud->Hud->Object());
    // Checked without running a frame: the lines go at the moment of hiding.
    EXPECT_EQ(_feed->TopIndex(), 0) << "hiding clears the feed";

    // A duration of 0 keeps a line until it is taken over.
    _hud->Screens->Show<HUD>();
    _feed->displayTime = 0;
    _feed->LogMessage("stays", LogRecord::ColorOption::neutral);
    // Six seconds is well past the four after which a line with the usual duration is gone.
    _match.World.RunSeconds(6);
    EXPECT_EQ(_feed->TopIndex(), 1);
}

TEST_F(MatchPanelsTest, AWeaponIconIsNarrowedToTheBoxProportionsAtItsHeight) {
    LogRecord& line = Line(0);
    const float ratio = line.IconDefaultRatio();
    const float height = line.iconRectWeapon->Size().y;
    ASSERT_GT(height, 0);
    // Builds a blank picture, since its proportions are all that matters here.
    const auto sprite = [](int width, int high) {
        return Sprite::FromTexture("test", std::make_shared<Texture>(Image(width, high)));
    };
    // The height stays and the width follows the picture, up to the box's own ratio. With a height
    // of 40 and a ratio of 3, a 1000 by 50 picture would want 800 but gets 120, while a square one
    // gets 40.
    line.FitWeaponIcon(sprite(1000, 50));
    EXPECT_FLOAT_EQ(line.iconRectWeapon->Size().x, height * ratio);
    line.FitWeaponIcon(sprite(50, 50));
    EXPECT_FLOAT_EQ(line.iconRectWeapon->Size().x, height);
    EXPECT_FLOAT_EQ(line.iconRectWeapon->Size().y, height);
}

TEST_F(MatchPanelsTest, TheTopPanelShowsEachTeamsPlayersTheirDeathsTheScoresAndTheTimer) {
    ASSERT_TRUE(_stats);
    Client().RunFrames(2);
    EXPECT_EQ(_stats->TeamTElements(), 2);
    EXPECT_EQ(_stats->TeamCTElements(), 2);
    ASSERT_EQ(_stats->iconsT.size(), 8u);
    ASSERT_EQ(_stats->iconsCT.size(), 8u);
    // Each side has eight icons for its two players, so icons 0 and 1 show and the other six are
    // hidden.
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(_stats->iconsT[i]->IsHidden(), i >= 2) << i;
        EXPECT_EQ(_stats->iconsCT[i]->IsHidden(), i >= 2) << i;
    }
    EXPECT_TRUE(_stats->labelTimer->Object().IsActiveSelf());
    EXPECT_THAT(_stats->labelTimer->Text, testing::MatchesRegex("0[01]:[0-5][0-9]"));

    // An avatar number outside the table shows the default avatar.
    On(_match.Server);
    // Written on the server; the time that Kill runs the world carries it to the client together
    // with the death.
    MatchFixture::StateOn(_match.Server, _enemy->Id).AvatarIdNumber = 64;
    Kill(*_enemy, nullptr);
    Client().RunFrames(1);
    const auto iconOf = [&](const MatchPlayer& player) -> PlayerIcon& {
        // The defenders in attach order: the enemy first.
        return *_stats->iconsCT[&player == _enemy ? 0 : 1];
    };
    EXPECT_TRUE(iconOf(*_enemy).MarkedDead());
    EXPECT_FALSE(iconOf(*_other).MarkedDead());
    ASSERT_TRUE(iconOf(*_enemy).image->Source);
    EXPECT_EQ(iconOf(*_enemy).image->Source->Name, "avatar_user");

    // No timer while the bomb ticks or between rounds.
    _match.SetRoundMode(RoundMode::BombPlanted);
    Client().RunFrames(2);
    EXPECT_FALSE(_stats->labelTimer->Object().IsActiveSelf());
}

TEST_F(MatchPanelsTest, HealthTurnsToDangerAtAQuarterAndTheTrailingBarCatchesUp) {
    Handle<PlayerStatsPanel> panel = _hud->Hud->Object().GetComponentInChildren<PlayerStatsPanel>();
    ASSERT_TRUE(panel);
    HUDData& data = *_hud->Data;
    data.Health.Set(100);
    // Lets the trailing bar settle at full, so that the drop to 60 starts from a known 1.
    _match.World.RunSeconds(0.6);
    data.Health.Set(60);
    // On a loss the main bar jumps at once while the trailing bar stays at 1 and then glides down
    // within the 0.6 seconds.
    EXPECT_FLOAT_EQ(panel->healthBar->FillAmount, 0.6f);
    EXPECT_FLOAT_EQ(panel->healthBarTint->FillAmount, 1);
    _match.World.RunSeconds(0.6);
    EXPECT_NEAR(panel->healthBarTint->FillAmount, 0.6f, 1e-4f);
    data.Health.Set(80);
    // A gain leaves nothing to trail, so this bar rises at once, with no time run.
    EXPECT_FLOAT_EQ(panel->healthBarTint->FillAmount, 0.8f);
    EXPECT_EQ(panel->healthRizuruvText->Text, "80");

    // 26 and 25 sit on either side of the limit, and 25 itself counts as danger. The 90 at the end
    // shows that the normal colours come back.
    for (const auto& [health, danger] : {std::pair{26, false}, {25, true}, {90, false}}) {
        data.Health.Set(health);
        EXPECT_EQ(panel->healthRizuruvText->Tint, danger ? panel->colorDanger : panel->colorNormalText) << health;
        EXPECT_EQ(panel->healthBar->Tint, danger ? panel->colorDangerFill : panel->colorNormalFill) << health;
    }

    // A reload shows "-"; an empty clip with nothing spare shows two red zeros.
    data.CurrentClip.Set(7);
    // Progress below 1 means a reload is running and hides the count. At 1 the 7 returns although
    // the clip was not set again.
    data.ReloadingProgress.Set(0.5f);
    EXPECT_EQ(panel->ammoClipText->Text, "-");
    data.ReloadingProgress.Set(1);
    EXPECT_EQ(panel->ammoClipText->Text, "7");
    data.CurrentClip.Set(0);
    EXPECT_EQ(panel->ammoClipText->Text, "0");
    EXPECT_EQ(panel->ammoClipMaxText->Text, "0");
    EXPECT_EQ(panel->ammoClipText->Tint, panel->colorDanger);
}

TEST(NotificationLabelTest, APrintStaysItsTimeFadesAndStaysActiveAndAHiddenScreenDropsIt) {
    TestEngine engine;
    NotificationLabel* label = nullptr;
    // The label is created inside the callback, so its address is handed out through the captured
    // pointer. The root is kept to hide and show the whole screen later.
    SceneObject& root = ShowOnCanvas([&](kit::Node node) { label = &AddNotificationLabel(node); });
    engine.RunFrames(1);
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->IsActive()) << "hidden from the start";

    // A duration of 0 means no end, so the text is still fully opaque after ten seconds.
    label->Print("Forever", 0);
    engine.RunSeconds(10);
    EXPECT_TRUE(label->IsActive());
    EXPECT_FLOAT_EQ(label->text->Tint.A, 1);
    EXPECT_EQ(label->text->Text, "Forever");

    label->Print("Three seconds");
    engine.RunSeconds(2.5);
    EXPECT_FLOAT_EQ(label->text->Tint.A, 1);
    // By now 3.5 seconds plus the whole fade have passed, so the fade is over. The label is then
    // transparent but still active, which is why the alpha is checked as well.
    engine.RunSeconds(label->fadeOutDuration + 1);
    EXPECT_TRUE(label->IsActive());
    EXPECT_FLOAT_EQ(label->text->Tint.A, 0);

    // Its screen hidden and shown again: no old notice.
    root.SetActive(false);
    root.SetActive(true);
    // Hiding the root dropped the notice, so the label stays inactive although its parent is
    // active again.
    EXPECT_FALSE(label->IsActive());
}

} // namespace
} // namespace kovar
