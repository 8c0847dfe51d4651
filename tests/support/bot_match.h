#pragma once

#include "match/gameplay/round/round_mode.h"
#include "support/test_network.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kovar {

class KovarConfig;

/// What one match of bots came to.
struct BotMatchFigures {
    bool Finished = false;
    int Rounds = 0;
    int TerroristWins = 0;
    int DefenderWins = 0;
    int Plants = 0;
    int Defuses = 0;
    int Explosions = 0;
    /// Bots that held a primary weapon when a battle began, summed over the battles.
    int PrimariesAtBattle = 0;
    int BotsAtBattle = 0;
    /// Of those, the bots that wore three skin items, all of their own team.
    int DressedForTheirTeamAtBattle = 0;
    /// The longest that any bot stayed stuck, in seconds.
    double LongestStuck = 0;
    /// Times a living bot stood outside the play area.
    int LeftTheMap = 0;
    double SimulatedSeconds = 0;
    /// Round endings in order, with the positions of all players every 5 s: equal for equal seeds.
    std::vector<int> Endings;
    std::vector<float> Track;
};

/// A server alone with a map, its round controller and the bots that the controller's factory brings, on a simulated
/// clock, with the match's random numbers drawn from `seed`. The server's platform can give it a dedicated server's
/// command line.
///
///     BotMatch match("de_oldtown", 7);
///     const BotMatchFigures figures = match.Play(1);
class BotMatch {
public:
    BotMatch(const std::string& map, std::uint64_t seed, int botBalanceAmount = 6, Platform server = {});
    ~BotMatch();

    /// Runs until the match is over, or `rounds` rounds have ended (0: all of them), or `timeout` simulated seconds.
    BotMatchFigures Play(int rounds = 0, double timeout = 3600);
    /// A client that connects and loads the map, but picks no team. Throws if it never loads the map.
    TestEngine& JoinWatcher();
    /// Runs until the round is in `mode`.
    bool RunUntilMode(RoundMode mode, double timeout = 200);
    RoundMode Mode();

    std::shared_ptr<KovarConfig> Config;
    TestNetwork World;
    TestEngine& Server;
};

} // namespace kovar
