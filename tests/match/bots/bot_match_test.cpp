#include "support/allocation_counter.h"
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

// The address sanitizer takes every recycled block from the heap, which adds two allocations a frame here (2.9 a frame
// against 1.0), so its bound leaves the same room above that.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVAR_BLOCKS_UNRECYCLED 1
#endif
#endif
#ifdef KOVAR_BLOCKS_UNRECYCLED
constexpr std::uint64_t AllocationsAFrame = 4;
#else
constexpr std::uint64_t AllocationsAFrame = 2;
#endif

/// A dedicated server's frames in the middle of a fight of sixteen bots, with a client connected, take memory only for
/// what is rare: a hit's events, a new decision's first list. The simulated link's own copies are not counted.
TEST(BotMatchTest, ASteadyServerFrameOfSixteenBotsFightingAllocatesNextToNothing) {
    BotMatch match("de_port", 1, 16, {.Arguments = {"kovar", "-batchmode", "-nographics"}});
    (void)match.JoinWatcher();
    ASSERT_TRUE(match.RunUntilMode(RoundMode::Battle, 200));
    match.World.RunSeconds(2);
    std::uint64_t before = 0;
    std::uint64_t allocations = 0;
    int frames = 0;
    match.World.FrameBegins = [&](const TestEngine& engine) {
        if (&engine == &match.Server) {
            before = AllocationCounter::Count();
        }
    };
    match.World.FrameTimer = [&](const TestEngine& engine, double) {
        if (&engine == &match.Server) {
            allocations += AllocationCounter::Count() - before;
            ++frames;
        }
    };
    match.World.RunSeconds(5);
    match.World.FrameBegins = nullptr;
    match.World.FrameTimer = nullptr;
    ASSERT_EQ(frames, 300);
    EXPECT_LE(allocations, AllocationsAFrame * frames)
        << "a frame takes memory " << static_cast<double>(allocations) / frames << " times on average";
}

} // namespace
} // namespace kovar
