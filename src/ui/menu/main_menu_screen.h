#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class AdsManager;
class AdvertisementBonusModule;
class BattleStarter;
class Button;
class Gui;
class ILocalization;
class ISharedLogic;
class IUserAnalytics;
class KovarConfig;
class Label;
class MessageBoxScreen;
class UserSwipeController;

/// The first screen of the menu, and the one that every match returns to: it starts a match (offering the battle-cash
/// video first while that bonus can be had), opens the settings, asks before the game quits, and on a return from a
/// match's reward screen tries an interstitial. The cinematic behind it follows swipes and the arrow keys only while
/// nothing covers it: not while another screen or a dialog is in front, whose keys and touches are their own.
class MainMenuScreen final : public Component, public Injectable {
public:
    /// No showing of the menu has finished yet in this process.
    static bool FirstLaunch();

    Handle<Button> BattleButton;
    Handle<Button> LadderButton;
    Handle<Button> SettingsButton;
    /// The player's own card; it opens the settings too.
    Handle<Button> PlayerSettingsButton;
    /// Shown while the survey has not been passed.
    Handle<Button> SurveyButton;
    Handle<Label> DebugOutput;
    /// Only in video-making mode.
    Handle<Button> HideGuiButton;
    bool IsGuiHidden = false;

    /// The dialog that this screen opened last; it is null once that one is closed.
    Handle<Component> DialogueWindow;

    void OnClickBattle();
    void OnClickLadder();
    void OnClickSettings();
    void OnClickSurvey();
    void OnClickHideGui();
    void DebugLogMessage(std::string_view message);
    void DebugLogClear();

private:
    void Wake() override { BuildUp(); }
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnBackKey();
    /// Asks for a rating after a short wait; started by a return from a match.
    Routine DisplayRateUsRoutine();
    /// Whether a dialog that another screen opened is in front.
    bool OtherDialogIsUp() const;
    /// Switches the background scene's swipe control, once that scene is there.
    void HearSwipes(bool heard);

    Dependency<BattleStarter> _battleStarter{this};
    Dependency<Gui> _gui{this};
    Dependency<ILocalization> _localization{this};
    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<IUserAnalytics> _userAnalytics{this};
    Dependency<KovarConfig> _kovarConfig{this};
    Dependency<AdsManager> _adsManager{this};
    Handle<UserSwipeController> _swipes;
};

} // namespace kovar
