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
    if (const auto gui = ContainerHolder::Container().Resolve<Gui>()) {
        gui->Show<AgreementPopup>(GuiScreenType::Dialog);
    }
}

void AgreementPopup::Start() {
    const auto wire = [this](const Handle<Button>& button, void (AgreementPopup::*handler)(), const std::string* url) {
        if (!button) {
            return;
        }
        button->Clicked.Subscribe(this, handler);
        if (url != nullptr) {
            button->Object().SetActive(!url->empty());
        }
    };
    wire(TermsButton, &AgreementPopup::ToUClick, _config ? &_config->TermsOfUseUrl : nullptr);
    wire(PrivacyButton, &AgreementPopup::PPClick, _config ? &_config->PrivacyPolicyUrl : nullptr);
    wire(AcceptButton, &AgreementPopup::AcceptClick, nullptr);
}

void AgreementPopup::Update() {
    // Nothing but accepting closes it; the key must not reach the screens behind either.
    if (Input::WentDown(KeyCode::Escape) && _gui->TopDialog() == this) {
        Input::Consume(KeyCode::Escape);
    }
}

void AgreementPopup::ToUClick() {
    if (_config && !_config->TermsOfUseUrl.empty()) {
        Browser::Open(_config->TermsOfUseUrl);
    }
}

void AgreementPopup::PPClick() {
    if (_config && !_config->PrivacyPolicyUrl.empty()) {
        Browser::Open(_config->PrivacyPolicyUrl);
    }
}

void AgreementPopup::AcceptClick() {
    Agreed = true;
    Preferences::SetInt(AgreedKey, 1);
    Preferences::Save();
    _gui->Close(Object());
}

} // namespace kovar
