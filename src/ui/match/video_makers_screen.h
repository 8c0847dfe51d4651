#pragma once

// Two buttons for recording footage of a match: one hides the whole interface, the other keeps the local player from
// dying (where this process computes the damage). Both act only with the configuration's VideomakingMode; otherwise
// they are inert. Destroying the screen with the interface hidden shows it again.

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class Button;
class IGui;
class KovarConfig;

class VideoMakersScreen final : public Component, public Injectable {
public:
    Handle<Button> hideGUIButton;
    Handle<Button> invulnerableButton;

    bool IsGUIHidden() const { return _isGUIHidden; }
    void OnClickHideGUI();
    void OnClickInvulnerable();

private:
    void Wake() override { BuildUp(); }
    void Start() override;
    void OnDestroy() override;

    Dependency<IGui> GUI{this};
    Dependency<KovarConfig> kovarConfig{this};

    bool _isGUIHidden = false;
};

} // namespace kovar
