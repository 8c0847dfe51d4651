#pragma once

#include "engine/scene/component.h"
#include "match/gameplay/round/round_mode.h"

namespace kovar {

class GameModeBombDefuseController;

/// The announcer beside the round controller: a line when a battle begins, and two seconds after a round is decided
/// the line of the side that won it, a defuse apart.
class GameModeBombDefuseSounds final : public Component {
public:
    Handle<GameModeBombDefuseController> gameModeBombDefuseController;

    void OnModeChanged(RoundMode mode);

private:
    void Start() override;
    void OnDestroy() override;

    bool bombPlanted = false;
};

} // namespace kovar
