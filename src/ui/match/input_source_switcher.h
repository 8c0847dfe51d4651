#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class HUDData;
class PlayerInputController;
class ReplayPlayer;

/// Makes HUDData the input of the player's controller, unless something else already feeds it, and hands the
/// controller to the replay player while a recording plays.
class InputSourceSwitcher final : public Component, public Injectable {
public:
    Handle<PlayerInputController> playerInputController;
    /// May be absent.
    Handle<ReplayPlayer> replayPlayer;

private:
    void Start() override;
    void UseHud();
    void UseReplay();

    Dependency<HUDData> _hudInput{this};
};

} // namespace kovar
