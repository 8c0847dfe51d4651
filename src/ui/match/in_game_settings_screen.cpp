/*
 * Opens the in-match settings and carries out what the player does there. The screen loads the
 * stored values into its widgets in Wake; from then on the widget handlers write straight to
 * PlayerSettings, and some also send network events. Update polls Escape and works out again
 * whether a team switch is allowed, which decides which of two switch buttons is visible. Closing
 * by button, by Escape or after a team switch goes through OnClickClose, which picks the next
 * screen.
 */
#include "ui/match/in_game_settings_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/toggle.h"
#include "engine/input/input.h"
#include "engine/net/entity.h"
#include "foundation/localization/localization.h"
#include "foundation/settings/player_settings.h"
#include "match/bots/balance_utils.h"
#include "match/connection/exit_to_menu_processor.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "social/analytics/i_user_analytics.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/framework/i_gui.h"
#include "ui/framework/widgets/slider_extended.h"
#include "ui/framework/widgets/ui_utils.h"
#include "ui/match/hud.h"
#include "ui/match/notification_label.h"
#include "ui/match/score_screen.h"
#include "ui/match/team_selection_screen.h"
#include "ui/match/weapon_shop_screen.h"

namespace kovar {
namespace {

/// The local player, once his entity is attached; null before.
Handle<PlayerStaticAccess> Local() {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    // A local player object may be there before its entity, so both are tested. Callers read
    // state, team and entity only from a handle that passed this test.
    return local && local->Exist() ? local : nullptr;
}

} // namespace

void InGameSettingsButton::Update() {
    if (Input::WentDown(hotKey)) {
        ShowScreen();
    }
}

void InGameSettingsButton::OnPointerClick(const PointerEvent& /*event*/) {
    ShowScreen();
}

void InGameSettingsButton::ShowScreen() {
    if (!GUI) {
        return;
    }
    // These are hidden, and closing the settings brings back only the HUD or the team choice; an
    // open scoreboard or buy menu does not return.
    GUI->Hide<ScoreScreen>();
    GUI->Hide<TeamSelectionScreen>();
    GUI->Hide<WeaponShopScreen>();
    GUI->Hide<HUD>();
    GUI->Show<InGameSettingsScreen>(GuiScreenType::Overlay);
}

void InGameSettingsScreen::Wake() {
    BuildUp();
    if (sensitivitySlider) {
        // The stored value goes in silently and before the subscription, so that opening the
        // screen does not write the setting back. The volume slider below follows the same order.
        sensitivitySlider->SetValueWithoutNotification(PlayerSettings::Sensitivity());
        sensitivitySlider->OnValueChanged.Subscribe(this, &InGameSettingsScreen::UpdateSensitivity);
    }
    if (volumeSlider) {
        volumeSlider->SetValueWithoutNotification(PlayerSettings::SoundVolume());
        volumeSlider->OnValueChanged.Subscribe(this, &InGameSettingsScreen::UpdateVolume);
    }
    // Buttons are optional in the template; one that is not set is passed over.
    const auto bind = [this](const Handle<Button>& button, void (InGameSettingsScreen::*handler)()) {
        if (button) {
            button->Clicked.Subscribe(this, handler);
        }
    };
    bind(buttonClose, &InGameSettingsScreen::OnClickClose);
    bind(buttonOK, &InGameSettingsScreen::OnClickApply);
    bind(buttonLeave, &InGameSettingsScreen::OnClickLeave);
    bind(buttonSwitchTeamEnabled, &InGameSettingsScreen::OnClickSwitchTeamEnabled);
    bind(buttonSwitchTeamDisabled, &InGameSettingsScreen::OnClickSwitchTeamDisabled);
    // The stored choice is shown before the toggles are heard, so that showing it sends nothing.
    const bool manual = PlayerSettings::ManualShooting();
    if (autoShooting) {
        autoShooting->SetOnWithoutNotify(!manual);
        autoShooting->ValueChanged.Subscribe(this, [this](bool on) {
            // Only the toggle that goes on acts. When one goes off as the other goes on, the
            // change is stored and sent once, not twice.
            if (on) {
                UpdateAutoshooting(true);
            }
        });
    }
    if (controlledShooting) {
        controlledShooting->SetOnWithoutNotify(manual);
        controlledShooting->ValueChanged.Subscribe(this, [this](bool on) {
            if (on) {
                UpdateAutoshooting(false);
            }
        });
    }
}

void InGameSettingsScreen::OnEnable() {
    if (sensitivitySlider) {
        sensitivitySlider->ForceDelayedUpdate();
    }
    if (volumeSlider) {
        volumeSlider->ForceDelayedUpdate();
    }
    // Brings the switch buttons up to date as the screen is enabled, without waiting for the next
    // Update.
    UpdateSwitchButton();
}

void InGameSettingsScreen::OnDestroy() {
    // The dialog is a screen of its own, and its buttons hold a pointer to this one. Closing it
    // here keeps them from being pressed after this object is gone.
    if (_exitDialog && GUI) {
        GUI->Close(Handle<SceneObject>(&_exitDialog->Object()));
    }
}

// Nothing in this class decides by these copies: UpdateSwitchButton asks BalanceUtils itself.
void InGameSettingsScreen::RefreshInspection() {
    usersCountTotal = BalanceUtils::TotalUsersAmount();
    usersCountCT = BalanceUtils::TeamUsersAmountCT();
    usersCountT = BalanceUtils::TeamUsersAmountT();
    limitJoinCT = BalanceUtils::LimitJoinCT();
    limitJoinT = BalanceUtils::LimitJoinT();
    MinTotalPlayersReached = BalanceUtils::MinTotalPlayersReached();
    CTGreaterThanT = BalanceUtils::CTGreaterThanT();
    TGreaterThanCT = BalanceUtils::TGreaterThanCT();
}

void InGameSettingsScreen::Update() {
    RefreshInspection();
    if (Input::WentDown(KeyCode::Escape)) {
        Input::Consume(KeyCode::Escape);
        // Escape takes away one layer at a time: an open leave dialog first, and the settings only
        // on the next press. A handle to a dialog that is no longer active is just dropped, and
        // the settings close at once.
        if (_exitDialog && _exitDialog->Object().IsActiveSelf()) {
            if (GUI) {
                GUI->Close(Handle<SceneObject>(&_exitDialog->Object()));
            }
            _exitDialog = nullptr;
        } else {
            _exitDialog = nullptr;
            OnClickClose();
            // The screen has just been closed, so its switch buttons need no update.
            return;
        }
    }
    UpdateSwitchButton();
}

// Sets limitSwitch from three sources in turn: no local player, a limit on the team he would join,
// then the limit in his own state.
void InGameSettingsScreen::UpdateSwitchButton() {
    const Handle<PlayerStaticAccess> local = Local();
    if (!local) {
        // Without a player there is no team to leave, so the switch counts as blocked.
        limitSwitch = true;
    } else if ((local->Team() == PlayerTeam::Terrorist && BalanceUtils::LimitJoinCT()) ||
               (local->Team() == PlayerTeam::RizuruvTerrorist && BalanceUtils::LimitJoinT())) {
        limitSwitch = true;
    } else {
        limitSwitch = local->State().LimitTeamSwitch.Get();
    }
    // The two buttons get opposite values, so a blocked switch still leaves something to click,
    // and that click explains the reason.
    SetShown(buttonSwitchTeamEnabled, !limitSwitch);
    SetShown(buttonSwitchTeamDisabled, limitSwitch);
}

void InGameSettingsScreen::OnClickSwitchTeamDisabled() {
    const Handle<PlayerStaticAccess> local = Local();
    // The reason is worked out at the click. His own limit is tested before falling back to the
    // full team, so a player held by both reads the message about his own limit.
    const std::string& key = !local                                 ? warningNotSelectedKey
                             : local->State().LimitTeamSwitch.Get() ? warningLimitedKey
                                                                    : warningFullTeamKey;
    // It stays until the screen goes.
    if (notificationLabel) {
        notificationLabel->SetMessage(Text(key));
        notificationLabel->Show();
        notificationLabel->FadeIn();
    }
}

void InGameSettingsScreen::OnClickSwitchTeamEnabled() {
    const Handle<PlayerStaticAccess> local = Local();
    if (!local) {
        return;
    }
    const Handle<net::Entity> entity(&local->GetEntity());
    auto change = SwitchPlayerTeam::Create(net::GlobalTargets::Everyone, net::Reliability::ReliableOrdered);
    change.Player = entity->Id();
    change.KeepInventory = false;
    // Without a controller the mode counts as None, and the switch is handled as it is before a
    // round.
    const RoundMode mode = gameController ? gameController->CurrentMode() : RoundMode::None;
    if (mode == RoundMode::None || mode == RoundMode::WarmingUp) {
        // In None and WarmingUp the player is moved alive and a respawn is requested. In any other
        // mode no respawn is requested, and a living player is first made to die.
        change.ForceRespawn = true;
    } else {
        change.ForceRespawn = false;
        if (local->IsAlive()) {
            // Goes out before the switch event below, and to the owner of the player's entity
            // only.
            SuicideEvent::Create(entity, net::EntityTargets::OnlyOwner).Send();
        }
    }
    change.Send();
    OnClickClose();
}

void InGameSettingsScreen::OnClickClose() {
    if (!GUI) {
        return;
    }
    GUI->Close(Handle<SceneObject>(&Object()));
    const Handle<PlayerStaticAccess> local = Local();
    // There are three cases: no player leads to the team choice, a living player to the HUD, and
    // for a dead one no screen is opened here.
    if (!local) {
        GUI->Show<TeamSelectionScreen>(GuiScreenType::Screen);
    } else if (local->IsAlive()) {
        GUI->Show<HUD>(GuiScreenType::Screen);
    }
}

void InGameSettingsScreen::UpdateSensitivity(float value) {
    PlayerSettings::SetSensitivity(value);
}

void InGameSettingsScreen::UpdateVolume(float value) {
    PlayerSettings::SetSoundVolume(value);
    // Takes no value, so the new volume has to be stored before this call can put it into effect.
    PlayerSettings::ApplyVolumeSettings();
}

void InGameSettingsScreen::UpdateAutoshooting(bool isAutoShooting) {
    // The setting is stored the other way round, as manual shooting: automatic on stores false.
    // The event below carries the value as it is.
    PlayerSettings::SetManualShooting(!isAutoShooting);
    // Before the player exists the choice is only stored, and no event is sent.
    if (const Handle<PlayerStaticAccess> local = Local()) {
        auto event =
            SetPlayerShootingMode::Create(Handle<net::Entity>(&local->GetEntity()), net::EntityTargets::OnlyOwner);
        event.AutoShooting = isAutoShooting;
        event.Send();
    }
}

std::string InGameSettingsScreen::Text(const std::string& key) const {
    return localization ? localization->Get(key) : key;
}

void InGameSettingsScreen::OnClickLeave() {
    // The handle is kept so that Escape and OnDestroy can close the dialog. Both answers clear it,
    // since an answered dialog must not be closed again from there.
    _exitDialog = GenericMessageBoxScreen::Show({
        .Caption = Text("ExitCaption"),
        .Description = Text("ExitDescription"),
        .ButtonALabel = Text("No"),
        .ButtonBLabel = Text("Yes"),
        .ButtonAAction = [this] { _exitDialog = nullptr; },
        .ButtonBAction =
            [this] {
                // Cleared before leaving, because the exit may bring down this screen, and
                // OnDestroy would then still find a dialog to close.
                _exitDialog = nullptr;
                if (userAnalytics) {
                    // Reported before the exit starts, while the match is still there.
                    userAnalytics->OnUserLeave(BattleFinaleTypes::UserLeft);
                }
                if (exitToMenuProcessor) {
                    exitToMenuProcessor->ExitToMenu(false, ExitToMenuProcessor::PostExitScreens::None);
                }
            },
    });
}

} // namespace kovar
