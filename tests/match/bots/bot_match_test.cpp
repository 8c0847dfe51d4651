#include "support/bot_match.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(BotMatchTest, BotsPlayARoundToItsEndOnTheOldTown) {
    BotMatch match("de_oldtown", 1);
    const BotMatchFigures figures = match.Play(1, 400);
    EXPECT_TRUE(figures.Finished);
    EXPECT_EQ(figures.Rounds, 1);
    EXPECT_EQ(figures.BotsAtBattle, 6);
    EXPECT_EQ(figures.DressedForTheirTeamAtBattle, 6);
    EXPECT_LT(figures.LongestStuck, 10);
    EXPECT_EQ(figures.LeftTheMap, 0);
}

class BotMatchOnMap : public testing::TestWithParam<const char*> {};

TEST_P(BotMatchOnMap, IsPlayedToItsResultsWithPurchasesAndNobodyStuckOrOutside) {
    BotMatch match(GetParam(), 3);
    const BotMatchFigures figures = match.Play(0, 3000);
    EXPECT_TRUE(figures.Finished);
    EXPECT_GE(figures.Rounds, 5);
    EXPECT_EQ(std::max(figures.TerroristWins, figures.DefenderWins), 5);
    EXPECT_GT(figures.PrimariesAtBattle, 0);
    EXPECT_EQ(figures.DressedForTheirTeamAtBattle, figures.BotsAtBattle) << "after team switches too";
    EXPECT_LT(figures.LongestStuck, 10);
    EXPECT_EQ(figures.LeftTheMap, 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, BotMatchOnMap, testing::Values("de_oldtown", "de_port", "de_station"));

TEST(BotMatchTest, TheSameSeedPlaysTheSameMatch) {
    const auto play = [](std::uint64_t seed) {
        BotMatch match("de_port", seed);
        return match.Play(3, 1000);
    };
    const BotMatchFigures first = play(5);
    const BotMatchFigures again = play(5);
    EXPECT_EQ(first.Endings, again.Endings);
    EXPECT_EQ(first.Track, again.Track);
    EXPECT_NE(first.Track, play(6).Track);
}

} // namespace
} // namespace kovar
