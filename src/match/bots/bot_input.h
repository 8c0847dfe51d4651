#pragma once

#include "engine/scene/component.h"
#include "match/gameplay/player/i_input.h"
#include "match/gameplay/round/trigger.h"

#include <memory>

namespace kovar {

class PlayerInputController;

/// A bot's input source: what its controller reads each frame, exactly as it reads a human's HUD. The bot's walking
/// and turning fill the sticks, the decisions the crouch; a bot never presses fire (it shoots automatically while the
/// auto-aim holds a target), and its pitch is the auto-aim's. A planting area's trigger tells it whether it stands
/// inside one.
class BotInput final : public Component, public ITriggerUser {
public:
    Handle<PlayerInputController> _playerInputController;

    /// The values that the controller reads.
    const std::shared_ptr<IInput> Values = std::make_shared<IInput>();

    /// The controller reads these values, not those of a script that took it over.
    bool Drives() const;

    bool InPlace() const override { return _inPlace; }
    void SetInPlace(bool inPlace) override { _inPlace = inPlace; }

private:
    void Wake() override;

    bool _inPlace = false;
};

} // namespace kovar
