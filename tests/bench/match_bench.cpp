#include "engine/net/entity.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/net/player_command.h"
#include "support/match_fixture.h"

#include <benchmark/benchmark.h>

namespace kovar {
namespace {

/// One executed command of a player who runs in circles on the range among nine others doing the same: the motor's
/// step and the command's first-execution work, as on the server.
void PlayerCommand(benchmark::State& state) {
    MatchFixture match;
    match.SetRoundMode(RoundMode::WarmingUp);
    std::vector<net::Entity*> players;
    for (int i = 0; i < 10; ++i) {
        players.push_back(&match.EntityOn(match.Server, match.AddBot(i % 2).Id));
    }
    On(match.Server);
    TutorialPlayerCommand command;
    command.Input.Vertical = 1;
    int step = 0;
    for (auto _ : state) {
        net::Entity& entity = *players[static_cast<std::size_t>(step % 10)];
        command.Input.CameraRotation = AngleAxis(static_cast<float>(step) * 3, Axis::Up);
        command.IsFirstExecution = true;
        static_cast<net::EntityBehaviourBase&>(*entity.GetComponent<PlayerInputController>())
            .ExecuteCommand(command, false);
        benchmark::DoNotOptimize(command.Result.Position);
        ++step;
    }
}
BENCHMARK(PlayerCommand);

} // namespace
} // namespace kovar
