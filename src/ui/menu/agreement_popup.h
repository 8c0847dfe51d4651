#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class Button;
class Gui;
class KovarConfig;

/// Asks a new player, once on each device, to accept the terms of use and the privacy policy. It can only be accepted.
class AgreementPopup final : public Component, public Injectable {
public:
    static constexpr const char* AgreedKey = "agreed_key";

    Handle<Button> TermsButton;
    Handle<Button> PrivacyButton;
    Handle<Button> AcceptButton;
    bool Agreed = false;

    /// Shows it in the layer Dialog unless this device has accepted.
    static void TryShowAgreementPopup();

    void ToUClick();
    void PPClick();
    void AcceptClick();

private:
    void Wake() override { BuildUp(); }
    void Start() override;
    void Update() override;
    /// The addresses of the terms of use and of the privacy policy, settings of the application; empty for none.
    std::string ToUUrl() const;
    std::string PPUrl() const;

    Dependency<Gui> _gui{this};
    Dependency<KovarConfig> _config{this};
};

} // namespace kovar
