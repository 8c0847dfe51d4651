/*
 * Keeps a per-engine list of the attached players, filled and emptied by their own lifecycle
 * callbacks, and formats each one's scoreboard line.
 */
#include "match/gameplay/round/player_score_controller.h"

#include "engine/scene/per_engine.h"

#include <fmt/format.h>

#include <algorithm>

namespace kovar {
namespace {

PerEngine<std::vector<PlayerScoreController*>> players;

} // namespace

const std::vector<PlayerScoreController*>& PlayerScoreController::Players() {
    return *players;
}

void PlayerScoreController::Attached() {
    players->push_back(this);
}

void PlayerScoreController::Detached() {
    std::erase(*players, this);
}

void PlayerScoreController::OnDestroy() {
    // Covers destruction without a prior Detached; erasing an absent pointer does nothing, so both
    // may run.
    std::erase(*players, this);
}

std::string PlayerScoreController::ScoreString() const {
    const ITutorialPlayerState& state = State();
    // The widths are minimums: a nickname over 20 characters is not cut and shifts the columns
    // after it.
    const std::string line =
        fmt::format("{:<20}{:<10}{:<10}", state.NickName.Get(), state.Frags.Get(), state.Deaths.Get());
    const net::Entity& entity = GetEntity();
    return !entity.Controller() && entity.HasControl() ? "<b>" + line + "</b>" : line;
}

} // namespace kovar
