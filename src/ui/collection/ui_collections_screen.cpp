/*
 * Connects the collections screen's widgets with the screen state, the menu scene and the shared
 * logic. Widget events are subscribed once in Wake, while the state's class and team events are
 * followed only between OnEnable and OnDisable and lead to UpdateSceneState, which picks the
 * matching menu scene. The locked toggle goes the other way: it writes to the state, whose event
 * makes the item lists rebuild. Update refreshes the ad button and polls the Escape key. The
 * video-making tools check their mode again when clicked.
 */
#include "ui/collection/ui_collections_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/label.h"
#include "engine/canvas/toggle.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "foundation/config/kovar_config.h"
#include "foundation/settings/player_settings.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/definitions/shop_defs.h"
#include "sharedlogic/modules/storage_module.h"
#include "social/ads/ads_manager.h"
#include "ui/collection/ui_collections_screen_state.h"
#include "ui/design_utils.h"
#include "ui/framework/gui.h"
#include "ui/framework/main_menu_state.h"
#include "ui/menu/ads_offer_popup.h"

namespace kovar {

void UiCollectionsScreen::Wake() {
    BuildUp();
    if (_exitButton) {
        _exitButton->Clicked.Subscribe(this, &UiCollectionsScreen::OnClickExit);
    }
    if (_unlockAllButton) {
        _unlockAllButton->Clicked.Subscribe(this, &UiCollectionsScreen::OnClickUnlockAll);
    }
    if (_hideGUIButton) {
        _hideGUIButton->Clicked.Subscribe(this, &UiCollectionsScreen::OnClickHideGUI);
        // Set once here, since it depends on the configuration alone; the unlock button also
        // depends on what is locked, so OnEnable sets that one.
        _hideGUIButton->Object().SetActive(_kovarConfig && _kovarConfig->VideomakingMode);
    }
    if (_showLockedToggle) {
        _showLockedToggle->ValueChanged.Subscribe(this, &UiCollectionsScreen::OnShowLockedToggle);
    }
}

void UiCollectionsScreen::Start() {
    const AdvertisementBonusDef* tokens = adsManager ? adsManager->GetDef(AdRewardTypes::Tokens) : nullptr;
    if (_adsExtraTokensLabel) {
        // Without an ads manager or a token bonus the label reads "+0"; a bonus of 5 reads "+5".
        _adsExtraTokensLabel->Text = fmt::format("+{}", tokens ? tokens->Value : 0);
    }
}

void UiCollectionsScreen::OnEnable() {
    UpdateAdsExtraTokens();
    if (_showLockedToggle) {
        // Restores the stored preference, which the state's SetShowLockedTag saves on a change.
        _showLockedToggle->SetOn(PlayerSettings::ShowLockedCollectionItems());
    }
    if (_screenState) {
        _screenState->onClassTagChanged.Subscribe(this, &UiCollectionsScreen::UpdateSceneState);
        _screenState->onTeamTagChanged.Subscribe(this, &UiCollectionsScreen::UpdateSceneState);
    }
    if (_unlockAllButton) {
        _unlockAllButton->Object().SetActive(_kovarConfig && _kovarConfig->VideomakingMode && !lockedItems().empty());
    }
    // Tags may have been set before the subscription, so the scene is matched once directly.
    UpdateSceneState();
}

void UiCollectionsScreen::OnDisable() {
    if (_screenState) {
        _screenState->onClassTagChanged.Unsubscribe(this);
        _screenState->onTeamTagChanged.Unsubscribe(this);
    }
}

void UiCollectionsScreen::Update() {
    // The interval may run out while the screen is open.
    UpdateAdsExtraTokens();
    if (!Input::WentDown(KeyCode::Escape)) {
        return;
    }
    // The key belongs to a dialog that some other screen put in front.
    if (!dialogWindow && GUI->AnyVisibleDialog()) {
        return;
    }
    Input::Consume(KeyCode::Escape);
    // With the screen's own dialog open, the first press closes it and clears the handle, so that
    // a later one can leave the screen.
    if (dialogWindow) {
        GUI->Close(dialogWindow);
        dialogWindow = nullptr;
    } else {
        GUI->GoBack();
    }
}

void UiCollectionsScreen::UpdateAdsExtraTokens() {
    if (_adsExtraTokens) {
        _adsExtraTokens->SetInteractable(adsManager && adsManager->TokensAvailable());
    }
}

void UiCollectionsScreen::OnShowLockedToggle(bool on) {
    if (_screenState) {
        _screenState->SetShowLockedTag(on);
    }
}

void UiCollectionsScreen::OnClickExit() {
    GUI->GoBack();
}

void UiCollectionsScreen::UpdateSceneState() {
    if (!_screenState || !_screenState->classTag) {
        return;
    }
    const std::string& classTag = *_screenState->classTag;
    // Team() gives "" for no team, so a character class without a team matches no branch and the
    // menu scene stays as it is; weapons and decor ignore the team.
    const std::string team = _screenState->Team();
    if (classTag == ItemDef::WEAPON_TAG) {
        MainMenuStateViewSwitcher::SetState(MainMenuState::WeaponCollection);
    } else if (classTag == ItemDef::SKIN_TAG && team == Def::RED_TEAM_TAG) {
        MainMenuStateViewSwitcher::SetState(MainMenuState::RedCollectionCharacter);
    } else if (classTag == ItemDef::SKIN_TAG && team == Def::BLUE_TEAM_TAG) {
        MainMenuStateViewSwitcher::SetState(MainMenuState::BlueCollectionCharacter);
    } else if (classTag == ItemDef::DECOR_TAG) {
        MainMenuStateViewSwitcher::SetState(MainMenuState::DecorCollection);
    }
}

std::vector<const ItemDef*> UiCollectionsScreen::lockedItems() const {
    std::vector<const ItemDef*> locked;
    const Handle<StorageModule> storage = _sharedLogic ? _sharedLogic->GetModule<StorageModule>() : nullptr;
    // Ownership cannot be told without storage, so the result is empty rather than every craftable
    // item.
    if (!Defs || !storage) {
        return locked;
    }
    for (const ItemDef& item : *Defs) {
        if ((item.Class == ItemDef::WEAPON_TAG || item.Class == ItemDef::SKIN_TAG) && item.Craftable &&
            !storage->UserHasItem(item.Id)) {
            locked.push_back(&item);
        }
    }
    return locked;
}

void UiCollectionsScreen::OnClickUnlockAll() {
    if (!_kovarConfig || !_kovarConfig->VideomakingMode) {
        return;
    }
    // The list is a snapshot made before the loop, so unlocking items does not change what is
    // iterated.
    for (const ItemDef* item : lockedItems()) {
        SharedLogicCommand::StorageModule::UnlockItem(item->Id);
        SharedLogicCommand::StorageModule::InspectItem(item->Id);
    }
}

void UiCollectionsScreen::OnClickHideGUI() {
    if (!_kovarConfig || !_kovarConfig->VideomakingMode) {
        return;
    }
    // Starting from a visible interface, the first click passes true and stores it, and the second
    // passes false and brings the canvas back.
    IsGUIHidden = DesignUtils::SetInterfaceHidden(Object(), !IsGUIHidden);
    Console::Warning("GUI IS HIDDEN: {}", IsGUIHidden ? "True" : "False");
}

} // namespace kovar
