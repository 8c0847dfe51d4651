#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class HUDData;
class PlayerInputController;

/// Makes HUDData the input of the player's controller, unless something else already feeds it.
class InputSourceSwitcher final : public Component, public Injectable {
public:
    Handle<PlayerInputController> playerInputController;

private:
    void Start() override;

    Dependency<HUDData> _hudInput{this};
};

} // namespace kovar
