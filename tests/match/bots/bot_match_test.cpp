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
    EXPECT_LT(figures.LongestStuck, 10);
    EXPECT_EQ(figures.LeftTheMap, 0);
    std::printf("rounds %d T %d CT %d plants %d defuses %d explosions %d primaries %d/%d stuck %.1f sim %.0f\n",
                figures.Rounds, figures.TerroristWins, figures.DefenderWins, figures.Plants, figures.Defuses,
                figures.Explosions, figures.PrimariesAtBattle, figures.BotsAtBattle, figures.LongestStuck,
                figures.SimulatedSeconds);
}

} // namespace
} // namespace kovar
namespace kovar {
TEST(BotMatchDebug, DISABLED_Trace) {
    BotMatch match("de_oldtown", 1);
    const BotMatchFigures figures = match.Play(1, 400);
    const std::size_t players = 6;
    for (std::size_t i = 0; i + 2 * players <= figures.Track.size(); i += 2 * players) {
        std::printf("t=%3zu", i / (2 * players) * 5);
        for (std::size_t p = 0; p < players; ++p) {
            std::printf(" (%5.1f,%5.1f)", figures.Track[i + 2 * p], figures.Track[i + 2 * p + 1]);
        }
        std::printf("\n");
    }
}
} // namespace kovar
