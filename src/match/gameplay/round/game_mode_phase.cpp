/*
 * Derives a phase's elapsed and remaining time from the replicated mode and timestamp, keeping no
 * running clock, so nothing has to be reset between rounds.
 */
#include "match/gameplay/round/game_mode_phase.h"

#include "match/connection/network_utils.h"
#include "match/net/match_states.h"

#include <cmath>
#include <limits>

namespace kovar {

TimeSpan GameModePhase::GetCurrentTime(const IGameModeBombDefuse& state) const {
    if (state.Mode.Get() != static_cast<int>(_mode)) {
        return {};
    }
    // Negative when the stamp is ahead of this peer's server time: 5 ms ahead gives -5 ms, which
    // lengthens the time left.
    const double seconds = static_cast<double>(NetworkUtils::ServerTime()) - static_cast<double>(state.Timestamp.Get());
    return {std::llround(seconds * 1000) * TicksPerMillisecond};
}

TimeSpan GameModePhase::GetTimeToTheEnd(const IGameModeBombDefuse& state) const {
    // The results phase lasts the longest span there is, which a negative elapsed time must not overflow.
    Ticks left = 0;
    if (__builtin_sub_overflow(_duration.Length, GetCurrentTime(state).Length, &left)) {
        return {std::numeric_limits<Ticks>::max()};
    }
    return {left};
}

float GameModePhase::GetTimeToTheEndNormalized(const IGameModeBombDefuse& state) const {
    // 45 seconds into a 90-second battle gives 0.5; nothing here clamps the result.
    return static_cast<float>(GetCurrentTime(state).TotalSeconds() / _duration.TotalSeconds());
}

bool GameModePhase::PhaseEnded(const IGameModeBombDefuse& state) const {
    return GetTimeToTheEnd(state).Length <= 0;
}

} // namespace kovar
