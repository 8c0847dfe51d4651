#pragma once

// Asks once per device, before the first HUD of a battle, whether the weapon fires by itself while the aim holds a
// target (automatic) or only with the fire button (controlled). The choice is stored, sent to the server as
// SetPlayerShootingMode, and marks the question as asked; the popup then gives way to the HUD.

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class Button;
class Gui;
class PlayerStaticAccess;

class ShootingModeSelectionPopup final : public Component, public Injectable {
public:
    Handle<Button> autoButton;
    Handle<Button> controlledButton;

    static Handle<PlayerStaticAccess> localPlayer();
    void OnModeSelected(bool manual);

private:
    void Wake() override;

    Dependency<Gui> GUI{this};
};

} // namespace kovar
