/*
 * Checks the league panel, the awardee card and the choice of leagues without a match. A widget is
 * spawned on a test engine with its parts assigned by hand, a routine is started on it, and the
 * simulated clock is moved to the moments at which labels, fills and alphas are read. The choice
 * of leagues is a plain function and needs no engine.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "sharedlogic/definitions/ladder_defs.h"
#include "support/test_engine.h"
#include "ui/match/reward_screen.h"
#include "ui/match/reward_widgets.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::ElementsAre;

/// The league panel with every part, on a simulated clock of 60 frames a second.
struct Panel {
    // The parts are assigned in the callback given to Spawn, so they are in place before the first
    // frame. That frame is needed: the badge is expected to be hidden once it has run.
    Panel() {
        reward = &Spawn<RewardScreenPlayerReward>([](RewardScreenPlayerReward& made) {
            SceneObject& root = made.Object();
            made.nameLabel = root.AddChild("Name").Add<Label>();
            made.increaseLabel = root.AddChild("Increase").Add<Label>();
            made.progressRizuruv = root.AddChild("Progress").Add<Label>();
            made.progressBar = root.AddChild("Bar").Add<ImageView>();
            made.progressBarTint = root.AddChild("Tint").Add<ImageView>();
            SceneObject& badge = root.AddChild("Badge");
            made.unclaimedIcon = badge.Add<CanvasGroup>();
            made.unclaimedLabel = badge.AddChild("Label").Add<Label>();
        });
        engine.RunFrames(1);
    }

    // The engine is declared first and owns the spawned scene; the pointer below is only a view
    // into it and is valid as long as the engine lives.
    TestEngine engine;
    RewardScreenPlayerReward* reward = nullptr;
};

TEST(RewardScreenPlayerReward, TheBarTintsTheGainOverTheOldFillAndCountsThePoints) {
    Panel panel;
    RewardScreenPlayerReward& reward = *panel.reward;
    // From 120 to 180 points in a league of 100 to 200, over three seconds. The old fill is (120 -
    // 100) / 100 = 0.2 and the new one 0.8.
    reward.StartRoutine(reward.DisplayProgresBarRoutine(120, 180, 100, 200, 3));
    // Read before any frame has run: starting the routine sets its first values at once.
    EXPECT_EQ(reward.progressRizuruv->Text, "120/200");
    EXPECT_FLOAT_EQ(reward.progressBar->FillAmount, 0.2f);
    panel.engine.RunSeconds(1.5);
    // Half of the time gives half of the way from 0.2 to 0.8. The tolerance allows for a clock
    // that moves in whole frames.
    EXPECT_NEAR(reward.progressBarTint->FillAmount, 0.5f, 0.02f);
    panel.engine.RunSeconds(2);
    EXPECT_EQ(reward.progressRizuruv->Text, "180/200");
    EXPECT_FLOAT_EQ(reward.progressBarTint->FillAmount, 0.8f);
    EXPECT_FLOAT_EQ(reward.progressBar->FillAmount, 0.2f) << "the base keeps the old fill";

    // A league of no width, and a value beyond it, keep the bar within 0..1.
    reward.StartRoutine(reward.DisplayProgresBarRoutine(50, 50, 50, 50, 0));
    EXPECT_FLOAT_EQ(reward.progressBarTint->FillAmount, 1);
    // 900 points in a league of 100 would fill the bar nine times over; it stops at 1.
    reward.StartRoutine(reward.DisplayProgresBarRoutine(0, 900, 0, 100, 0.5f));
    panel.engine.RunSeconds(1);
    EXPECT_FLOAT_EQ(reward.progressBarTint->FillAmount, 1);
}

TEST(RewardScreenPlayerReward, PointsCountUpAndALossHasNoPlus) {
    Panel panel;
    RewardScreenPlayerReward& reward = *panel.reward;
    struct Case {
        int Value;
        const char* Final;
    };
    // The cases share one label, so each also has to replace the text left by the one before.
    for (const Case& each : {Case{24, "+24"}, {0, "+0"}, {-5, "-5"}}) {
        reward.StartRoutine(reward.DisplayIncreaseRizuruvRoutine(each.Value, 2));
        // Nothing is counted for zero or a loss: the final text stands before any frame. A gain of
        // 24 over two seconds reads +12 after one.
        if (each.Value <= 0) {
            EXPECT_EQ(reward.increaseLabel->Text, each.Final) << "at once";
        } else {
            panel.engine.RunSeconds(1);
            EXPECT_EQ(reward.increaseLabel->Text, "+12");
        }
        panel.engine.RunSeconds(1.5);
        EXPECT_EQ(reward.increaseLabel->Text, each.Final);
    }
    EXPECT_EQ(SignedPoints(-15), "-15");
    EXPECT_EQ(SignedPoints(7), "+7");
}

TEST(RewardScreenPlayerReward, TheBadgeCountsAndFadesInAtTheFirstPrize) {
    Panel panel;
    RewardScreenPlayerReward& reward = *panel.reward;
    // Without this the badge would flash at full strength before the prizes are counted.
    EXPECT_EQ(reward.unclaimedIcon->Alpha, 0) << "hidden from the first frame";
    // No prizes still give the text +0, but the badge stays clear. The 0.6 s that follow cover
    // both steps of 0.3 s.
    reward.DisplayPrizes(0, 0.3f, 0.3f);
    panel.engine.RunSeconds(0.6);
    EXPECT_EQ(reward.unclaimedLabel->Text, "+0");
    EXPECT_EQ(reward.unclaimedIcon->Alpha, 0);
    reward.DisplayPrizes(1, 0.3f, 0.3f);
    panel.engine.RunSeconds(0.6);
    EXPECT_EQ(reward.unclaimedLabel->Text, "+1");
    EXPECT_FLOAT_EQ(reward.unclaimedIcon->Alpha, 1);
    EXPECT_FLOAT_EQ(reward.unclaimedIcon->Object().LocalScale().x, 1) << "the pulse is over";
}

TEST(RewardScreenAwardee, FadesInFromNothing) {
    TestEngine engine;
    auto& card = Spawn<RewardScreenAwardee>([](RewardScreenAwardee& made) {
        made.nameLabel = made.Object().AddChild("Name").Add<Label>();
        made.killsLabel = made.Object().AddChild("Kills").Add<Label>();
        made.playerIcon = made.Object().AddChild("Icon").Add<ImageView>();
    });
    card.FadeInstant();
    EXPECT_EQ(card.nameLabel->Tint.A, 0);
    // A null picture is allowed: the icon keeps no sprite, yet its tint fades in with the rest of
    // the card.
    card.Display("Wren", nullptr, "Kills: 4");
    engine.RunSeconds(1);
    EXPECT_EQ(card.nameLabel->Text, "Wren");
    EXPECT_EQ(card.killsLabel->Text, "Kills: 4");
    EXPECT_FLOAT_EQ(card.nameLabel->Tint.A, 1);
    EXPECT_FLOAT_EQ(card.playerIcon->Tint.A, 1);
}

TEST(RewardScreen, AGainAnimatesItsLeagueAndEachThatItEnters) {
    const LadderLeagueDef a{.Id = "a", .MinRating = 0, .MaxRating = 25};
    const LadderLeagueDef b{.Id = "b", .MinRating = 25, .MaxRating = 60};
    const LadderLeagueDef c{.Id = "c", .MinRating = 60, .MaxRating = 105};
    const LadderLeagueDef d{.Id = "d", .MinRating = 105, .MaxRating = 150};
    // Deliberately out of order, as the result has to follow the ratings and not the order of the
    // list.
    const std::vector<const LadderLeagueDef*> season{&d, &b, &a, &c};
    const auto ids = [](const std::vector<const LadderLeagueDef*>& leagues) {
        std::vector<std::string> names;
        for (const LadderLeagueDef* league : leagues) {
            names.push_back(league->Id);
        }
        return names;
    };
    EXPECT_THAT(ids(LeaguesToDisplay(&a, season, 20)), ElementsAre("a"));
    EXPECT_THAT(ids(LeaguesToDisplay(&a, season, 25)), ElementsAre("a")) << "reaching a threshold enters nothing";
    // A league is entered when the rating goes beyond its minimum: 70 is over 25 and 60 but not
    // over 105, so d stays out. A rating of exactly 25 does not enter b.
    EXPECT_THAT(ids(LeaguesToDisplay(&a, season, 70)), ElementsAre("a", "b", "c"));
    EXPECT_THAT(ids(LeaguesToDisplay(&c, season, 50)), ElementsAre("c")) << "a loss stays in its league";
    // Without a current league there is nowhere to start from, so nothing is animated.
    EXPECT_TRUE(LeaguesToDisplay(nullptr, season, 70).empty());
}

} // namespace
} // namespace kovar
