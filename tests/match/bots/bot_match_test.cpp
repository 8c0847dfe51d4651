#include "support/bot_match.h"

#include "engine/net/entity.h"
#include "match/bots/bot_ai.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/net/player_state.h"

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

namespace kovar {
TEST(BotMatchDebug, DISABLED_Full) {
    for (const char* map : {"de_oldtown", "de_port", "de_station"}) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            BotMatch match(map, seed);
            const BotMatchFigures f = match.Play(0, 3000);
            std::printf("%s seed %d fin %d rounds %d T %d CT %d plants %d defuses %d expl %d prim %d/%d stuck %.1f out %d sim %.0f\n",
                        map, (int)seed, f.Finished, f.Rounds, f.TerroristWins, f.DefenderWins, f.Plants, f.Defuses, f.Explosions,
                        f.PrimariesAtBattle, f.BotsAtBattle, f.LongestStuck, f.LeftTheMap, f.SimulatedSeconds);
        }
    }
}
} // namespace kovar

namespace kovar {
TEST(BotMatchDebug, DISABLED_Rounds) {
    BotMatch match("de_oldtown", 2);
    RoundMode last = RoundMode::None;
    double t = 0;
    while (t < 200) {
        match.World.Step();
        t += match.World.StepSeconds;
        const RoundMode mode = match.Mode();
        if (mode != last || static_cast<int>(t * 60) % 120 == 0) {
            std::printf("t=%.1f mode %d:", t, static_cast<int>(mode));
            for (const auto& bot : TutorialPlayerObjectRegistry::BotPlayers()) {
                const auto& st = bot->State();
                const Vec3 p = bot->Entity()->Object().Position();
                const auto ai = bot->Entity()->GetComponent<BotAI>();
                std::printf(" [%d %s h%d d%d hid%d (%.0f,%.0f) s%d]", st.Team.Get(), st.NickName.Get().c_str(), st.Health.Get(), st.Dead.Get(), st.Hidden.Get(), p.x, p.z, ai ? (int)ai->LastState() : -1);
            }
            std::printf("\n");
            last = mode;
        }
    }
}
} // namespace kovar
