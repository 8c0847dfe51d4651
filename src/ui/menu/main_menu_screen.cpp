/*
 * Opens the menu's screens from its buttons and decides, at each showing, which extra prompts
 * appear. OnEnable sets the background state, the survey button, the interstitial and the rating
 * request, then marks the first showing as done; Start wires the buttons once. From then on Update
 * polls the keys and switches the background's swipe control according to what is in front.
 * DialogueWindow links the click handlers with the back key, which closes the dialog stored there
 * before it considers asking to quit.
 */
#include "ui/menu/main_menu_screen.h"

#include "engine/audio/audio.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/label.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/scenes.h"
#include "foundation/config/kovar_config.h"
#include "foundation/localization/localization.h"
#include "foundation/settings/player_settings.h"
#include "match/connection/battle_starter.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/advertisement_bonus_module.h"
#include "sharedlogic/modules/analytics_module.h"
#include "sharedlogic/modules/ladder_module.h"
#include "social/ads/ads_manager.h"
#include "social/analytics/analytics_utils.h"
#include "social/analytics/i_user_analytics.h"
#include "ui/design_utils.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/gui.h"
#include "ui/framework/main_menu_state.h"
#include "ui/menu/ads_offer_popup.h"
#include "ui/menu/chat_screen.h"
#include "ui/menu/ladder_screen.h"
#include "ui/menu/rate_us_screen.h"
#include "ui/menu/settings_screen.h"
#include "ui/menu/survey_screen.h"
#include "ui/menu_scene/user_swipe_controller.h"

namespace kovar {
namespace {

// True until the first OnEnable has reached its end. It lives outside the screen object, so a menu
// built anew after a match still finds it false.
const PerEngine<bool> FirstLaunchFlag(true);
constexpr float RateUsDelaySeconds = 2;

// A null handle and a screen whose object is inactive both count as closed.
bool IsOpen(const Handle<Component>& screen) {
    return screen && screen->Object().IsActive();
}

} // namespace

bool MainMenuScreen::FirstLaunch() {
    return *FirstLaunchFlag;
}

void MainMenuScreen::OnEnable() {
    MainMenuStateViewSwitcher::SetState(MainMenuState::MainBackground);
    const Handle<AnalyticsModule> analytics = _sharedLogic ? _sharedLogic->GetModule<AnalyticsModule>() : nullptr;
    if (SurveyButton) {
        SurveyButton->Object().SetActive(analytics && !analytics->GetSurveyPassed());
    }
    // Not on the first showing after the start, and not before the player has played more matches than the interval.
    const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
    // With an interval of 3, three matches played are not enough and a fourth is. While one of
    // these conditions fails the wish stays set, so a later showing can still honour it.
    if (_adsManager && AdsManager::WantShowInterstitial() && !*FirstLaunchFlag && ladder &&
        ladder->PlayerTotalMatches() > _adsManager->InterstitialInterval()) {
        _adsManager->TryShowInterstitial();
        // The wish is spent by the attempt, whatever came of it.
        AdsManager::SetWantShowInterstitial(false);
    }
    // Asked from the second victory on. The routine itself clears the want flag, so one wish leads
    // to one request.
    if (ladder && analytics && ladder->PlayerVictoryCount.Value() > 1 && AnalyticsUtils::WantShowRateUs &&
        !analytics->GetRateUsPassed()) {
        StartRoutine(DisplayRateUsRoutine());
    }
    *FirstLaunchFlag = false;
}

void MainMenuScreen::Start() {
    // A button that is not assigned is skipped, so a layout may leave some out.
    const auto wire = [this](const Handle<Button>& button, void (MainMenuScreen::*handler)()) {
        if (button) {
            button->Clicked.Subscribe(this, handler);
        }
    };
    wire(BattleButton, &MainMenuScreen::OnClickBattle);
    wire(LadderButton, &MainMenuScreen::OnClickLadder);
    wire(SettingsButton, &MainMenuScreen::OnClickSettings);
    wire(PlayerSettingsButton, &MainMenuScreen::OnClickSettings);
    wire(SurveyButton, &MainMenuScreen::OnClickSurvey);
    wire(HideGuiButton, &MainMenuScreen::OnClickHideGui);
    if (HideGuiButton) {
        HideGuiButton->Object().SetActive(_kovarConfig && _kovarConfig->VideomakingMode);
    }
    Audio::StartPlaylist("menu");
    if (_userAnalytics) {
        _userAnalytics->OnBackToMenu();
    }
}

void MainMenuScreen::OnDestroy() {
    if (BattleButton) {
        BattleButton->Clicked.Unsubscribe(this);
    }
}

void MainMenuScreen::Update() {
    // The handle is tested first because OtherDialogIsUp dereferences it without a check.
    HearSwipes(_gui && !OtherDialogIsUp());
    if (Input::WentDown(KeyCode::F6)) {
        PlayerSettings::SetShootingSelectionPopUpDisplayed(false);
        Console::Warning("Clearing player prefs on ManualShootingPopUpDisplayed: {}",
                         PlayerSettings::ShootingSelectionPopUpDisplayed() ? "True" : "False");
    }
    if (Input::WentDown(KeyCode::F7)) {
        SharedLogicCommand::AnalyticsModule::SetRateUsPassed(false);
    }
    // This screen reads the survey flag in OnEnable, so its button follows at the next showing
    // rather than at the key press.
    if (Input::WentDown(KeyCode::F8)) {
        SharedLogicCommand::AnalyticsModule::SetSurveyPassed(false);
    }
    if (Input::WentDown(KeyCode::Escape)) {
        OnBackKey();
    }
}

void MainMenuScreen::OnDisable() {
    // The switching in Update stops with the screen, so the control has to be turned off here.
    if (_swipes) {
        _swipes->SetEnabled(false);
    }
}

void MainMenuScreen::HearSwipes(bool heard) {
    // The background scene loads after the menu is first shown, and anew after every match.
    if (!_swipes) {
        // The search is repeated on each call until it finds the controller, and again once the
        // handle has gone empty.
        _swipes = Scenes::FindComponent<UserSwipeController>();
    }
    if (_swipes) {
        _swipes->SetEnabled(heard);
    }
}

void MainMenuScreen::OnBackKey() {
    // Checked before OtherDialogIsUp because the quit box is itself a message box, which that test
    // could take for another screen's.
    if (IsOpen(DialogueWindow)) {
        Input::Consume(KeyCode::Escape);
        _gui->Close(DialogueWindow->Object());
        DialogueWindow = nullptr;
        return;
    }
    // The key belongs to whatever dialog is in front; it may already have closed itself with it.
    if (OtherDialogIsUp()) {
        return;
    }
    // Both paths that act on the press consume it; the one that leaves it to another dialog does
    // not.
    Input::Consume(KeyCode::Escape);
    const Handle<MessageBoxScreen> box = _gui->Show<MessageBoxScreen>(GuiScreenType::Overlay);
    if (!box) {
        return;
    }
    // Remembered so that a second press of the key closes the question instead of asking again.
    DialogueWindow = box;
    box->Setup(
        _localization->Get("ExitCaption"), _localization->Get("ExitDescriptionMenu"), _localization->Get("No"),
        [box] {
            // The callback keeps a handle and tests it, as the box may be gone by the time it
            // runs.
            if (box) {
                box->Close();
            }
        },
        MessageBoxButtonOptions::Green, _localization->Get("Yes"), [] { Engine::Current().Quit(0); },
        MessageBoxButtonOptions::Red);
}

bool MainMenuScreen::OtherDialogIsUp() const {
    if (_gui->MessageBoxInFront() || _gui->IsLoading()) {
        return true;
    }
    const Handle<Component> overlay = _gui->TopOverlay();
    // Among overlays only the chat counts; one of another kind blocks neither the swipes nor the
    // quit question.
    return overlay && overlay->Object().GetComponent<UiChatScreen>();
}

void MainMenuScreen::OnClickBattle() {
    const Handle<AdvertisementBonusModule> bonus =
        _sharedLogic ? _sharedLogic->GetModule<AdvertisementBonusModule>() : nullptr;
    // Without the ads manager or the bonus module, with no bonus on offer or with one already
    // active, the match starts straight away.
    if (_adsManager && bonus && _adsManager->BattleCashAvailable() && !bonus->BattleCashBonusActive.Value()) {
        // The offer starts the match itself: when it is declined, or when its video ends.
        const Handle<AdsOfferPopUp> offer = _gui->Show<AdsOfferPopUp>(GuiScreenType::Dialog);
        if (offer) {
            DialogueWindow = offer;
            offer->Setup(AdRewardTypes::BattleCash);
        }
        return;
    }
    if (_battleStarter) {
        _battleStarter->StartBattle();
    }
}

Routine MainMenuScreen::DisplayRateUsRoutine() {
    // Cleared before the wait, so a menu shown again within these 2 s does not ask twice.
    AnalyticsUtils::WantShowRateUs = false;
    co_await WaitSeconds{RateUsDelaySeconds};
    AnalyticsUtils::RateUsDisplayed = true;
    _gui->Show<RateUsScreen>(GuiScreenType::Dialog, false);
}

void MainMenuScreen::OnClickLadder() {
    _gui->Show<LadderScreen>();
}

void MainMenuScreen::OnClickSettings() {
    _gui->Show<SettingsScreen>();
}

void MainMenuScreen::OnClickSurvey() {
    _gui->Show<SurveyScreen>();
}

void MainMenuScreen::OnClickHideGui() {
    // The handler is public, so it checks the mode itself and does not rely on the button being
    // hidden.
    if (!_kovarConfig || !_kovarConfig->VideomakingMode) {
        return;
    }
    // Stores the state that the helper returns, not the one requested, so the next click toggles
    // from what was reported.
    IsGuiHidden = DesignUtils::SetInterfaceHidden(Object(), !IsGuiHidden);
    Console::Warning("GUI IS HIDDEN: {}", IsGuiHidden ? "True" : "False");
}

void MainMenuScreen::DebugLogMessage(std::string_view message) {
    if (DebugOutput) {
        // The break precedes the message, so the first one on an empty label lands on its second
        // line.
        DebugOutput->Text += "\n";
        DebugOutput->Text += message;
    }
}

void MainMenuScreen::DebugLogClear() {
    if (DebugOutput) {
        DebugOutput->Text.clear();
    }
}

} // namespace kovar
