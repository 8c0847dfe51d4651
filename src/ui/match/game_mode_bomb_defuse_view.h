#pragma once

// The screen director of the bomb mode: every frame it asks for the one match screen that fits the round phase and the
// local player (team choice without a player, the buy menu while buying, the HUD while alive, the spectator screen
// after a death, the reward screen at the end), prints the centre notices of the phases, keeps the scoreboard toggle
// and shows the bomb carrier's icon.
//
// It is itself a screen in the Overlay layer, shown by the round controller when it attaches on this peer and closed
// when it detaches; closing it closes the match screens with it. It remembers the class of the screen that it showed
// last and never asks for that class twice in a row: a screen that somebody else hid or closed stays so until the
// director has shown another one.

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "match/gameplay/round/round_mode.h"
#include "ui/framework/gui_screen.h"

#include <optional>

namespace kovar {

class GameModeBombDefuseController;
class Gui;
class HUD;
class ILocalization;
class NotificationLabel;
class ScoreScreen;
class SignalBus;
class SpectatorScreen;
class SimpleHudToggle;
struct KillLogEvent;

class GameModeBombDefuseView final : public Component, public Injectable {
public:
    Handle<SimpleHudToggle> _scoreScreenToggle;
    /// Shown while the local player carries the bomb, whatever screen is in front.
    Handle<SceneObject> _hasBombIcon;
    /// A place on the screen: the anchor, which is also the pivot, and the offset from it, in canvas units.
    struct Spot {
        Vec2 Anchor;
        Vec2 Position;
    };
    /// Where the bomb mark stands while the buy menu is shown, clear of its tiles; without one it stays where the
    /// template put it.
    std::optional<Spot> _hasBombIconOverShop;
    Handle<NotificationLabel> notificationLabel;
    bool _logEnabled = false;
    /// Seconds that each kill keeps the HUD from replacing the spectator screen.
    float _minimalDelayToCloseSpectatorScreen = 3;

    /// Shows `T` in the Screen layer unless `T` is the class that this director showed last, whether or not that
    /// screen is still up. Returns the screen that the director showed last, if it still exists.
    template <class T>
    Handle<Component> TryShowScreen() {
        return TryShowScreen(ScreenClass::Of<T>());
    }
    Handle<Component> TryShowScreen(const ScreenClass& screenClass);
    /// The screen that this director showed last; null once it is gone.
    Handle<Component> ActiveScreen() const { return _activeScreen; }
    /// Starts the reward sequence: the toggle goes at once, and 2 s of game time later the reward screen comes.
    void ShowResults();

private:
    void Wake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void OnModeChanged(RoundMode mode);
    void OnKillLogEvent(const KillLogEvent& event);
    void OnHidePlayer();
    void OnScoreScreenSwitch(bool on);
    void UpdateScreens(RoundMode mode);
    void CheckDeath(RoundMode mode);
    void CheckReminder();
    void HookExitBox();
    void PlaceNotice();
    void PlaceBombMark();
    Routine ShowResultsRoutine();
    /// Null unless the spectator screen is the director's screen now.
    Handle<SpectatorScreen> ShowSpectatorScreen();

    bool IsActiveScreen(const ScreenClass& screenClass) const;
    bool CooldownIsOver() const;
    void Print(const std::string& key);
    void HideNotification();
    void Log(std::string_view message) const;
    std::string StartOfBattleText() const;
    std::string BombPlantedText() const;

    Dependency<GameModeBombDefuseController> gameController{this};
    Dependency<Gui> GUI{this};
    Dependency<ILocalization> localization{this};
    Dependency<SignalBus> signalBus{this};

    Handle<Component> _activeScreen;
    /// The class of the screen that this director showed last, which outlives the screen.
    std::optional<ScreenClass> _activeScreenClass;
    Handle<Component> scoreScreen;
    /// The HUD whose exit box this director answers.
    Handle<HUD> _hookedHud;
    bool _playerKilledEventReceived = false;
    bool _playerWasAliveOnPrevFrame = false;
    float _spectatorScreenHideCooldownEndTimestamp = 0;
    bool remindNotificationShown = false;
    /// Where the template put the notice; it goes back there when the buy menu is left.
    std::optional<Vec2> _noticeHome;
    /// Where the template put the bomb mark.
    std::optional<Spot> _hasBombIconSpot;
};

} // namespace kovar
