#pragma once

#include "engine/core/date_time.h"
#include "match/gameplay/round/round_mode.h"

namespace kovar {

struct IGameModeBombDefuse;

/// One timed phase of a round, measured against the replicated mode and the server time at which it began.
class GameModePhase {
public:
    GameModePhase(TimeSpan duration, RoundMode mode) : _duration(duration), _mode(mode) {}

    /// While the phase's own mode runs, the time since it began, in whole milliseconds; otherwise zero.
    TimeSpan GetCurrentTime(const IGameModeBombDefuse& state) const;
    /// While another mode runs, the full duration.
    TimeSpan GetTimeToTheEnd(const IGameModeBombDefuse& state) const;
    /// Grows from 0 to 1 while the phase runs, whatever the name says.
    float GetTimeToTheEndNormalized(const IGameModeBombDefuse& state) const;
    /// Only ever true while the phase's own mode is the replicated one.
    bool PhaseEnded(const IGameModeBombDefuse& state) const;
    void OverrideDuration(TimeSpan duration) { _duration = duration; }

    TimeSpan Duration() const { return _duration; }

private:
    TimeSpan _duration;
    RoundMode _mode;
};

} // namespace kovar
