/*
 * Shows the consent dialog and records the answer in the device's preferences. The stored value 1
 * is what keeps TryShowAgreementPopup from opening it again, and AcceptClick is the one place that
 * writes it. The two links take their addresses from the configuration, and an empty address both
 * hides the button and makes its click do nothing.
 */
#include "ui/menu/agreement_popup.h"

#include "engine/canvas/button.h"
#include "engine/input/input.h"
#include "engine/io/preferences.h"
#include "engine/services/browser.h"
#include "foundation/config/kovar_config.h"
#include "foundation/injection/container.h"
#include "ui/framework/gui.h"

namespace kovar {

void AgreementPopup::TryShowAgreementPopup() {
    if (Preferences::GetInt(AgreedKey) == 1) {
        return;
    }
    // Static, so there is no injected field to use and the Gui comes from the container. If none
    // is found, nothing is stored and a later call can still ask.
    if (const auto gui = ContainerHolder::Container().Resolve<Gui>()) {
        gui->Show<AgreementPopup>(GuiScreenType::Dialog);
    }
}

std::string AgreementPopup::ToUUrl() const {
    return _config ? _config->TermsOfUseUrl : std::string();
}

std::string AgreementPopup::PPUrl() const {
    return _config ? _config->PrivacyPolicyUrl : std::string();
}

void AgreementPopup::Start() {
    const auto wire = [this](const Handle<Button>& button, void (AgreementPopup::*handler)()) {
        if (button) {
            button->Clicked.Subscribe(this, handler);
        }
    };
    wire(TermsButton, &AgreementPopup::ToUClick);
    wire(PrivacyButton, &AgreementPopup::PPClick);
    wire(AcceptButton, &AgreementPopup::AcceptClick);
    // A link whose address is empty is not shown.
    if (TermsButton) {
        TermsButton->Object().SetActive(!ToUUrl().empty());
    }
    if (PrivacyButton) {
        PrivacyButton->Object().SetActive(!PPUrl().empty());
    }
}

void AgreementPopup::Update() {
    // Nothing but accepting closes it; the key must not reach the screens behind either.
    if (Input::WentDown(KeyCode::Escape) && _gui->TopDialog() == this) {
        Input::Consume(KeyCode::Escape);
    }
}

void AgreementPopup::ToUClick() {
    if (const std::string address = ToUUrl(); !address.empty()) {
        Browser::Open(address);
    }
}

void AgreementPopup::PPClick() {
    if (const std::string address = PPUrl(); !address.empty()) {
        Browser::Open(address);
    }
}

void AgreementPopup::AcceptClick() {
    Agreed = true;
    // Stored and saved before the dialog closes, so that the answer is already kept if the
    // application ends right afterwards.
    Preferences::SetInt(AgreedKey, 1);
    Preferences::Save();
    _gui->Close(Object());
}

} // namespace kovar
