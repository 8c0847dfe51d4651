/*
 * Runs the bomb mode's interface from two sides. Signals, mode changes and the scoreboard toggle
 * are answered when they come, while the frame update polls the round mode and the local player to
 * choose a screen. Both sides meet in TryShowScreen, whose remembered class lets the polling ask
 * every frame without showing the same screen again. A kill starts a cooldown that holds back the
 * HUD, and CheckDeath steps in for a death that no kill event has reported.
 */
#include "ui/match/game_mode_bomb_defuse_view.h"

#include "engine/canvas/rect_transform.h"
#include "engine/core/console.h"
#include "engine/core/date_time.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/scene/time.h"
#include "foundation/injection/container.h"
#include "foundation/localization/localization.h"
#include "foundation/settings/player_settings.h"
#include "foundation/signals/signal_bus.h"
#include "match/connection/exit_to_menu_processor.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/signals.h"
#include "match/net/global_events.h"
#include "social/analytics/i_user_analytics.h"
#include "ui/framework/gui.h"
#include "ui/match/hud.h"
#include "ui/match/hud_controls.h"
#include "ui/match/in_game_settings_screen.h"
#include "ui/match/notification_label.h"
#include "ui/match/reward_screen.h"
#include "ui/match/score_screen.h"
#include "ui/match/shooting_mode_selection_popup.h"
#include "ui/match/spectator_screen.h"
#include "ui/match/team_selection_screen.h"
#include "ui/match/video_makers_screen.h"
#include "ui/match/weapon_shop_screen.h"

namespace kovar {
namespace {

// Compared with the time left in the round: at 59 s the reminder is due, at exactly 60 s not yet.
constexpr double ReminderSeconds = 60;
constexpr float ResultsDelaySeconds = 2;

/// The local player, once his entity is attached; null before.
Handle<PlayerStaticAccess> Local() {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    return local && local->Exist() ? local : nullptr;
}

} // namespace

void GameModeBombDefuseView::Wake() {
    // Has to come before the tests below, which would otherwise find the injected members empty
    // and skip the subscriptions.
    BuildUp();
    if (gameController) {
        gameController->OnModeChanged.Subscribe(this, &GameModeBombDefuseView::OnModeChanged);
    }
    if (GUI) {
        GUI->Show<StatusMessagesPrinter>(GuiScreenType::Overlay);
        GUI->Show<VideoMakersScreen>(GuiScreenType::Overlay);
    }
    if (signalBus) {
        signalBus->Subscribe(this, &GameModeBombDefuseView::OnKillLogEvent);
        signalBus->Subscribe<HidePlayerSignal>(this, [this] { OnHidePlayer(); });
        // The buy menu hides the HUD and its messages: the notice, which lies over the menu, tells why it sold nothing.
        signalBus->Subscribe<NotInShoppingZoneSignal>(this, [this] { Print("NotInShoppingZone"); });
        signalBus->Subscribe<NotEnoughMoneySignal>(this, [this] { Print("DontHaveEnoughMoney"); });
    }
}

void GameModeBombDefuseView::Start() {
    if (_scoreScreenToggle) {
        _scoreScreenToggle->onSwitch.Subscribe(this, &GameModeBombDefuseView::OnScoreScreenSwitch);
    }
}

void GameModeBombDefuseView::OnDestroy() {
    if (gameController) {
        gameController->OnModeChanged.Unsubscribe(this);
    }
    if (_scoreScreenToggle) {
        _scoreScreenToggle->onSwitch.Clear();
    }
    if (signalBus) {
        // The handlers subscribed in Wake use this object, some through a captured pointer, so
        // they have to be gone before it is.
        signalBus->UnSubscribeFromAll(this);
    }
    if (!GUI) {
        return;
    }
    // The match's screens hold on to the match: none of them may outlive it, nor a dialog that one of them opened.
    GUI->Close<ScoreScreen>();
    GUI->Close<HUD>();
    GUI->Close<StatusMessagesPrinter>();
    GUI->Close<VideoMakersScreen>();
    GUI->Close<TeamSelectionScreen>();
    GUI->Close<InGameSettingsScreen>();
    GUI->Close<ShootingModeSelectionPopup>();
    GUI->Close<WeaponShopScreen>();
    GUI->Close<SpectatorScreen>();
}

// Asking for the remembered class shows nothing and returns the stored handle, which may be null
// by then; this is what makes the call cheap enough for every frame. The spectator screen is
// singled out for logging alone.
Handle<Component> GameModeBombDefuseView::TryShowScreen(const ScreenClass& screenClass) {
    const bool spectator = *screenClass.Type == typeid(SpectatorScreen);
    if (spectator) {
        Log(fmt::format("TryShowScreen: {}", screenClass.Name));
    }
    if (IsActiveScreen(screenClass)) {
        if (spectator) {
            Log("TryShowScreen: failed");
        }
        return _activeScreen;
    }
    // This branch only writes the log; what becomes of the spectator screen follows from the Show
    // call below.
    if (_activeScreen && ScreenClass::Of<SpectatorScreen>().IsExactly(_activeScreen.Get()) &&
        _activeScreen->Object().IsActiveSelf()) {
        Log("TryShowScreen: HIDING SpectatorScreen!!!!!!!");
    }
    if (GUI) {
        _activeScreen = GUI->Show(screenClass, GuiScreenType::Screen);
        // Remembered whatever Show returned, so a null result is not asked for again until another
        // class has been shown. Without a GUI nothing is remembered, and the next frame tries
        // again.
        _activeScreenClass = screenClass;
    }
    if (spectator) {
        Log("TryShowScreen: success");
    }
    return _activeScreen;
}

Handle<SpectatorScreen> GameModeBombDefuseView::ShowSpectatorScreen() {
    return TryShowScreen<SpectatorScreen>().As<SpectatorScreen>();
}

bool GameModeBombDefuseView::IsActiveScreen(const ScreenClass& screenClass) const {
    return _activeScreenClass && *_activeScreenClass->Type == *screenClass.Type;
}

void GameModeBombDefuseView::ShowResults() {
    StartRoutine(ShowResultsRoutine());
}

Routine GameModeBombDefuseView::ShowResultsRoutine() {
    if (_scoreScreenToggle) {
        _scoreScreenToggle->Object().SetActive(false);
    }
    co_await WaitSeconds{ResultsDelaySeconds};
    HideNotification();
    if (!GUI) {
        co_return;
    }
    // Hiding itself ends this routine once the step is over, so the reward screen still comes.
    GUI->Hide(Handle<SceneObject>(&Object()));
    GUI->Hide<InGameSettingsScreen>();
    GUI->Hide<ScoreScreen>();
    GUI->Show<RewardScreen>(GuiScreenType::Screen);
}

void GameModeBombDefuseView::Update() {
    if (NetHeadlessUtils::IsDedicatedServer()) {
        return; // it shows the round to a player, and a dedicated server has none
    }
    const Handle<PlayerStaticAccess> local = Local();
    if (_hasBombIcon) {
        // Whatever screen is in front: the player who carries the bomb knows it in the buy menu and the settings too.
        const bool carries = local && local->HasBomb();
        if (_hasBombIcon->IsActiveSelf() != carries) {
            _hasBombIcon->SetActive(carries);
        }
    }
    // The toggle follows the screen: when it reads on but the scoreboard is gone or inactive,
    // however that came about, it is set back to off, so that the next press opens the board
    // instead of only switching off.
    if (_scoreScreenToggle && _scoreScreenToggle->IsOn() && (!scoreScreen || !scoreScreen->Object().IsActive())) {
        _scoreScreenToggle->SetIsOn(false);
    }
    HookExitBox();
    PlaceNotice();
    PlaceBombMark();
    // One reading serves both calls below, so the screen choice and the death check judge the same
    // phase. Without a controller the mode is None, for which UpdateScreens changes nothing.
    const RoundMode mode = gameController ? gameController->CurrentMode() : RoundMode::None;
    UpdateScreens(mode);
    CheckDeath(mode);
}

void GameModeBombDefuseView::PlaceNotice() {
    // Over the buy menu the notice lies in the band that the menu keeps free for it, between the offers and the foot:
    // in the middle of its header a long notice covered the money.
    if (!notificationLabel || !notificationLabel->containerRect) {
        return;
    }
    RectTransform& box = *notificationLabel->containerRect;
    const Vec2 current = box.AnchoredPosition();
    if (!_noticeHome) {
        // Taken once, before this method first moves the box. Taken later, it could record the
        // place over the buy menu as the home.
        _noticeHome = current;
    }
    Vec2 wanted = *_noticeHome;
    const Handle<WeaponShopScreen> shop = GUI ? GUI->Get<WeaponShopScreen>() : nullptr;
    RectTransform* parent = RectTransform::Find(box.Object().Parent());
    if (shop && shop->Object().IsActive() && shop->noticeArea && parent) {
        // The box's centre goes to the band's; both are measured on the screen, as the two screens are apart.
        const Vec2 centre = parent->ScreenToLocal(shop->noticeArea->ScreenRect().Center());
        const Vec2 pivot(box.Object().LocalPosition());
        // Shifts the box by the distance between the two centres, in the parent's coordinates. On
        // one axis, with the box anchored at 10, its centre at 25 and the band's centre at 100,
        // wanted is 10 + 100 - 25 = 85: the move of 75 carries the centre from 25 to 100. Once it
        // is there, wanted equals current.
        wanted = current + centre - (pivot + box.LocalRect().Center());
    }
    // The tolerance keeps rounding in the screen conversion from setting the position anew each
    // frame.
    if (glm::distance(current, wanted) > 0.01f) {
        box.SetAnchoredPosition(wanted);
    }
}

void GameModeBombDefuseView::PlaceBombMark() {
    // Over the buy menu the mark leaves the place under the minimap, where the menu has its tiles.
    if (!_hasBombIcon || !_hasBombIconOverShop) {
        return;
    }
    RectTransform& mark = RectTransform::Of(*_hasBombIcon);
    if (!_hasBombIconSpot) {
        // Only the pivot is stored, and it is used as the anchor on the way back, so the
        // template's anchors have to coincide with its pivot for the mark to return to the same
        // place.
        _hasBombIconSpot = Spot{mark.Pivot, mark.AnchoredPosition()};
    }
    const Handle<WeaponShopScreen> shop = GUI ? GUI->Get<WeaponShopScreen>() : nullptr;
    const Spot& spot = shop && shop->Object().IsActive() ? *_hasBombIconOverShop : *_hasBombIconSpot;
    if (mark.Pivot != spot.Anchor || mark.AnchoredPosition() != spot.Position) {
        // The offset is measured from the anchor, so the anchors and the pivot take their new
        // value before the position is set.
        mark.AnchorMin = mark.AnchorMax = mark.Pivot = spot.Anchor;
        mark.SetAnchoredPosition(spot.Position);
    }
}

// A dead player gets no screen here outside the buying phase: the spectator screen comes from
// OnKillLogEvent or CheckDeath and stays because nothing replaces it. Modes without a case, None
// and Results among them, leave the screens alone.
void GameModeBombDefuseView::UpdateScreens(RoundMode mode) {
    const Handle<PlayerStaticAccess> local = Local();
    switch (mode) {
    case RoundMode::WarmingUp:
    case RoundMode::BombPlanted:
    case RoundMode::AfterBattlePause:
        if (!local) {
            TryShowScreen<TeamSelectionScreen>();
        } else if (local->IsAlive() && CooldownIsOver()) {
            TryShowScreen<HUD>();
        }
        break;
    case RoundMode::BuyWeapons:
        if (!local) {
            TryShowScreen<TeamSelectionScreen>();
        } else if (local->IsAlive()) {
            // While the GUI holds a scoreboard, the menu is not even asked for, so its class is
            // not remembered and a later frame can still open it. The kill cooldown does not count
            // here: buying may replace the spectator screen at once.
            if (GUI && !GUI->Get<ScoreScreen>()) {
                TryShowScreen<WeaponShopScreen>();
            }
        } else if (!gameController || !gameController->GameIsOver()) {
            // For a player who is still dead when buying starts. After the end of the game he
            // keeps the screen he has.
            TryShowScreen<SpectatorScreen>();
        }
        break;
    case RoundMode::Battle:
        if (!local) {
            TryShowScreen<TeamSelectionScreen>();
        } else if (local->IsAlive()) {
            CheckReminder();
            // A buy menu that is still alive from the buying phase blocks this branch, so the
            // start of the battle does not take it away from a player who is shopping. Once it is
            // destroyed its handle is null, and the HUD can come.
            if (!ScreenClass::Of<WeaponShopScreen>().IsExactly(_activeScreen.Get()) && CooldownIsOver()) {
                // Until the setting says that the popup has been displayed, the popup takes the
                // HUD's turn. When the setting changes, the next frame asks for the HUD, which is
                // a different class and is therefore shown.
                if (PlayerSettings::ShootingSelectionPopUpDisplayed()) {
                    TryShowScreen<HUD>();
                } else {
                    TryShowScreen<ShootingModeSelectionPopup>();
                }
            }
        }
        break;
    default: break;
    }
}

void GameModeBombDefuseView::CheckReminder() {
    const Handle<PlayerStaticAccess> local = Local();
    // The tests run from left to right, so the controller and the player are known to exist before
    // they are asked. The flag limits the reminder to one for each battle; OnModeChanged clears it
    // when the next battle starts.
    if (remindNotificationShown || !gameController || !local ||
        gameController->TimeToTheEndOfCurrentRound().TotalSeconds() >= ReminderSeconds ||
        local->Team() != PlayerTeam::Terrorist) {
        return;
    }
    Print("TaskBombRadicalsReminder");
    remindNotificationShown = true;
}

void GameModeBombDefuseView::CheckDeath(RoundMode mode) {
    if (mode == RoundMode::BuyWeapons) {
        // The flag lasts from a death to the next buying phase, and while it is set the fallback
        // below stays quiet.
        _playerKilledEventReceived = false;
    }
    const Handle<PlayerStaticAccess> local = Local();
    if (!local) {
        return;
    }
    const bool gameOver = gameController && gameController->GameIsOver();
    // True on the frame when the player is first seen dead after being seen alive. If the kill
    // event came first, its flag blocks this, so the view of the killer is not replaced by the
    // view of the victim. A kill event that comes later is still handled and can then show the
    // killer.
    if (local->IsDead() && _playerWasAliveOnPrevFrame && !_playerKilledEventReceived && !gameOver) {
        Log("OnKillLogEvent: antifail");
        _playerKilledEventReceived = true;
        if (const Handle<SpectatorScreen> spectator = ShowSpectatorScreen()) {
            spectator->DisplayVictimToObserver(local->GetEntity());
        }
    }
    // Written after the test, which needs the value of the frame before. Without a local player
    // the method returns earlier and the old value stays.
    _playerWasAliveOnPrevFrame = local->IsAlive();
}

void GameModeBombDefuseView::OnModeChanged(RoundMode mode) {
    switch (mode) {
    case RoundMode::WarmingUp: Print("WarmingUp"); break;
    case RoundMode::BuyWeapons: Print("MatchBegins"); break;
    case RoundMode::Battle:
        // An empty text means that there is no local player; the notice on the screen is then left
        // as it is, not hidden.
        if (const std::string text = StartOfBattleText(); !text.empty()) {
            Print(text);
        }
        // Outside the test above, so the reminder is armed again even when no text was printed.
        remindNotificationShown = false;
        break;
    case RoundMode::BombPlanted:
        if (const std::string text = BombPlantedText(); !text.empty()) {
            Print(text);
        }
        break;
    case RoundMode::AfterBattlePause:
        Print(gameController && gameController->Winner() == PlayerTeam::RizuruvTerrorist ? "SpecialForcesWon"
                                                                                         : "RadicalsWon");
        break;
    case RoundMode::Results: ShowResults(); break;
    default: HideNotification(); break;
    }
}

std::string GameModeBombDefuseView::StartOfBattleText() const {
    const Handle<PlayerStaticAccess> local = Local();
    if (!local) {
        return {};
    }
    // In the text keys this team is the special forces and the other side the radicals;
    // OnModeChanged and BombPlantedText pair them the same way.
    if (local->Team() == PlayerTeam::RizuruvTerrorist) {
        return "TaskBombStartSpecialForcess";
    }
    return local->HasBomb() ? "TaskBombStartRadicals" : "TaskBombStartRadicalsNoBomb";
}

std::string GameModeBombDefuseView::BombPlantedText() const {
    const Handle<PlayerStaticAccess> local = Local();
    if (!local) {
        return {};
    }
    return local->Team() == PlayerTeam::RizuruvTerrorist ? "TaskBombPlantedSpecialForcess" : "TaskBombPlantedRadicals";
}

void GameModeBombDefuseView::OnKillLogEvent(const KillLogEvent& event) {
    // Set before the checks below, so a kill between two other players, or one that is ignored
    // further down, also starts the cooldown again.
    _spectatorScreenHideCooldownEndTimestamp = Time::Now() + _minimalDelayToCloseSpectatorScreen;
    Log(fmt::format("Received kill log event: Killer={} Victim={} WeaponId={} CriticalHit={}", event.Killer.Value,
                    event.Victim.Value, event.WeaponId, event.CriticalHit));
    const Handle<PlayerStaticAccess> local = Local();
    if (!local) {
        Log("Ignore OnKillLogEvent: local player is null");
        return;
    }
    net::Network& network = net::Network::Current();
    const Handle<net::Entity> victim = network.FindEntity(event.Victim);
    if (!victim) {
        Log(fmt::format("Ignore OnKillLogEvent: victim with id {} not found", event.Victim.Value));
        return;
    }
    // Deaths of other players end here, as does the local player's own once the game is over,
    // which leaves the screen to the reward sequence.
    if (victim.Get() != &local->GetEntity() || (gameController && gameController->GameIsOver())) {
        return;
    }
    Log("Victim is player");
    _playerKilledEventReceived = true;
    // An empty killer id means that nobody is credited, so it is not looked up.
    const Handle<net::Entity> killer = event.Killer ? network.FindEntity(event.Killer) : nullptr;
    const Handle<SpectatorScreen> spectator = ShowSpectatorScreen();
    // A suicide, a death without a killer and a killer whose entity is not found all take the
    // other branch, which shows the victim.
    if (killer && killer != victim) {
        Log(fmt::format("Display killer: {}", killer->Object().Name()));
        if (spectator) {
            spectator->DisplayKillerToObserver(*killer, *victim);
        }
    } else {
        Log("Skip display killer");
        if (spectator) {
            spectator->DisplayVictimToObserver(*victim);
        }
    }
}

// Sets neither the killed flag nor a cooldown of its own, so the HUD may replace this screen as
// soon as UpdateScreens finds the player alive in a phase that shows it.
void GameModeBombDefuseView::OnHidePlayer() {
    Console::Warning("Displaying observer screen for hidden player");
    if (const Handle<SpectatorScreen> spectator = ShowSpectatorScreen()) {
        spectator->DisplayObserver(nullptr);
    }
}

void GameModeBombDefuseView::OnScoreScreenSwitch(bool on) {
    if (!on) {
        if (scoreScreen && GUI) {
            // Closes just the board that this toggle opened, through the handle kept below.
            GUI->Close(Handle<SceneObject>(&scoreScreen->Object()));
        }
        return;
    }
    if (!GUI) {
        return;
    }
    GUI->Close<InGameSettingsScreen>();
    GUI->Close<WeaponShopScreen>();
    // A dead player keeps the screen he has, so the scoreboard lies over the spectator screen and
    // not over a HUD.
    if (const Handle<PlayerStaticAccess> local = Local(); local && !local->IsDead()) {
        // Shown through the GUI directly, so the remembered class does not change. If the board is
        // opened while buying, the director still remembers the buy menu and does not open it
        // again when the board closes.
        GUI->Show<HUD>(GuiScreenType::Screen);
    }
    const Handle<ScoreScreen> shown = GUI->Show<ScoreScreen>(GuiScreenType::Overlay);
    scoreScreen = shown ? Handle<Component>(shown) : nullptr;
}

// Polled from Update because a HUD can appear or be replaced at some later time. The stored handle
// keeps one HUD from being subscribed to twice, which would run the exit twice.
void GameModeBombDefuseView::HookExitBox() {
    const Handle<HUD> hud = GUI ? GUI->Get<HUD>() : nullptr;
    if (!hud || hud == _hookedHud) {
        return;
    }
    _hookedHud = hud;
    // Captures nothing and resolves both services when the player confirms. The leave is reported
    // before the exit to the menu starts.
    hud->OnExitConfirmed.Subscribe(this, [] {
        if (const auto userAnalytics = ContainerHolder::Container().Resolve<IUserAnalytics>()) {
            userAnalytics->OnUserLeave(BattleFinaleTypes::UserLeft);
        }
        if (const auto exit = ContainerHolder::Container().Resolve<ExitToMenuProcessor>()) {
            exit->ExitToMenu(false, ExitToMenuProcessor::PostExitScreens::None);
        }
    });
}

bool GameModeBombDefuseView::CooldownIsOver() const {
    // With the default delay, a kill at 100 s sets the end to 103: at 103 this is still false,
    // just after it true. The end starts at 0, so without a kill nothing is held back once the
    // clock runs.
    return _spectatorScreenHideCooldownEndTimestamp < Time::Now();
}

void GameModeBombDefuseView::Print(const std::string& key) {
    if (notificationLabel) {
        // Without localization the bare key is printed, so a notice still appears.
        notificationLabel->Print(localization ? localization->Get(key) : key);
    }
}

void GameModeBombDefuseView::HideNotification() {
    if (notificationLabel) {
        notificationLabel->Hide();
    }
}

void GameModeBombDefuseView::Log(std::string_view message) const {
    if (_logEnabled) {
        Console::Info("GameModeBombDefuseView: {}: {}",
                      DateTime::FromTicks(Time::UtcNow()).ToString("yyyy-MM-dd HH:mm:ss"), message);
    }
}

} // namespace kovar
