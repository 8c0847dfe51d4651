/*
 * Takes its address from the configuration if it has none, wires the click and hides its object
 * when there is still no address.
 */
#include "ui/menu_scene/ui_discord_button.h"

#include "engine/canvas/button.h"
#include "engine/services/browser.h"
#include "foundation/config/kovar_config.h"

namespace kovar {

void UIDiscordButton::Wake() {
    BuildUp();
    // An address set on the component wins over the configured one.
    if (serverURL.empty() && _config) {
        serverURL = _config->CommunityChatUrl;
    }
    if (const Handle<Button> button = Object().GetComponent<Button>()) {
        button->Clicked.Subscribe(this, &UIDiscordButton::OnClick);
    }
    Object().SetActive(!serverURL.empty());
}

void UIDiscordButton::OnClick() {
    if (!serverURL.empty()) {
        Browser::Open(serverURL);
    }
}

} // namespace kovar
