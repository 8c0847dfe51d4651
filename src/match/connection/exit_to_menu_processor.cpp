/*
 * Takes the player from a match back to the menu scene. ExitToMenu raises the in-progress flag,
 * closes the match's screens and waits until the loading screen covers the view; the coroutine
 * Exit then queues the follow-up actions, tears down the network and its entities, and loads the
 * menu. The flag is lowered only at the end of Exit, so the whole sequence runs once at a time.
 */
#include "match/connection/exit_to_menu_processor.h"

#include "engine/core/console.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/scene/scenes.h"
#include "foundation/injection/container.h"
#include "foundation/localization/localization.h"
#include "foundation/startup/menu_initializer.h"
#include "match/connection/battle_starter.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/net/net_scenes.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/advertisement_bonus_module.h"
#include "sharedlogic/modules/tutorial_module.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/i_gui.h"
#include "ui/match/in_game_settings_screen.h"
#include "ui/match/reward_screen.h"
#include "ui/match/score_screen.h"
#include "ui/match/weapon_shop_screen.h"
#include "ui/menu/ladder_screen.h"
#include "ui/menu/level_loading_screen.h"
#include "ui/menu/main_menu_screen.h"

namespace kovar {

void ExitToMenuProcessor::Wake() {
    BuildUp();
    // Exit goes on working after the menu scene has loaded, so the object that runs it has to
    // survive the change of scene.
    Object().MakePersistent();
}

void ExitToMenuProcessor::ExitToMenu(bool autoStartBattle, PostExitScreens message) {
    if (_exitInProgress) {
        return;
    }
    _exitInProgress = true;
    const auto gui = ContainerHolder::Container().Resolve<IGui>();
    // Screens outlive scenes: the match's own go with it.
    if (gui) {
        gui->Close<ScoreScreen>();
        gui->Close<RewardScreen>();
        gui->Close<InGameSettingsScreen>();
        gui->Close<WeaponShopScreen>();
    }
    _loadingScreen = gui ? gui->Show<LevelLoadingScreen>(GuiScreenType::Loading, false) : nullptr;
    // A screen that was already up has faded in and will not say so again: go on at once.
    if (!_loadingScreen || _loadingScreen->IsShownFully()) {
        StartRoutine(Exit(autoStartBattle, message));
        return;
    }
    _loadingScreen->OnAnimCompleted.Subscribe(this, [this, autoStartBattle, message] {
        // The subscription ends at the first completion; otherwise a later animation of the same
        // screen could start Exit again.
        _loadingScreen->OnAnimCompleted.Unsubscribe(this);
        StartRoutine(Exit(autoStartBattle, message));
    });
}

Routine ExitToMenuProcessor::Exit(bool autoStartBattle, PostExitScreens message) {
    // A bot client has no profile: the modules that it lacks are skipped.
    const auto logic = ContainerHolder::Container().IsRegistred<ISharedLogic>()
                           ? ContainerHolder::Container().Resolve<ISharedLogic>()
                           : nullptr;
    const Handle<AdvertisementBonusModule> bonus = logic ? logic->GetModule<AdvertisementBonusModule>() : nullptr;
    const Handle<TutorialModule> tutorial = logic ? logic->GetModule<TutorialModule>() : nullptr;
    // A bonus still active at the exit is switched off and marked as given, so that it does not
    // carry over into the next battle.
    if (bonus && bonus->BattleCashBonusActive.Value()) {
        SharedLogicCommand::AdvertisementBonusModule::SetBattleCashActive(false);
        SharedLogicCommand::AdvertisementBonusModule::MarkBattleCashGivenEvent();
    }
    // Each post-exit action runs once, when the menu's start-up has completed.
    auto once = [](std::function<void()> action) {
        // The listener has to end its own subscription, which exists only once Listen has
        // returned. Both share this holder, which is created first and filled afterwards.
        auto subscription = std::make_shared<Subscription>();
        *subscription = MenuInitializer::OnInitComplete->Listen([subscription, action = std::move(action)]() mutable {
            const auto keep = subscription;
            keep->End();
            action();
        });
    };
    // The actions are queued before the menu scene is loaded, so its completion signal cannot pass
    // unheard. Starting a battle and showing a screen are independent: one exit may queue both.
    if (autoStartBattle) {
        once([this] { _battleStarter->StartBattle(); });
    }
    if (message == PostExitScreens::Ladder) {
        once([] {
            if (const auto gui = ContainerHolder::Container().Resolve<IGui>()) {
                gui->Show<LadderScreen>();
            }
        });
    }
    if (message == PostExitScreens::AFK) {
        once([this] { ShowAfkWarning(); });
    }
    co_await WaitSeconds{0.5f};
    auto& network = net::Network::Current();
    network.Shutdown();
    for (const Handle<net::Entity>& entity : network.Entities()) {
        // An entity may already be gone when its turn comes, so each handle is tested.
        if (entity) {
            network.Destroy(entity);
        }
    }
    // Cleared after the entities are destroyed, so that no player of this match is left for the
    // next one to find.
    TutorialPlayerObjectRegistry::CleanRegistry();
    // During the tutorial the load starts 3 seconds later: 3.5 seconds after Exit began instead of
    // 0.5.
    if (tutorial && tutorial->TutorialInProgress()) {
        co_await WaitSeconds{3};
    }
    co_await Scenes::Load(NetScenes::MainMenu);
    if (_loadingScreen) {
        // When a battle follows at once, the loading screen is closed without a fade; otherwise it
        // fades out to reveal the menu.
        if (autoStartBattle) {
            if (const auto gui = ContainerHolder::Container().Resolve<IGui>()) {
                gui->Close(Handle<SceneObject>(_loadingScreen->Object()));
            }
        } else {
            _loadingScreen->HideWithFade();
        }
    }
    _loadingScreen = nullptr;
    // Lowered last: a call to ExitToMenu during the waits or the load above is dropped, not
    // queued.
    _exitInProgress = false;
}

void ExitToMenuProcessor::ShowAfkWarning() {
    const auto gui = ContainerHolder::Container().Resolve<IGui>();
    const Handle<MessageBoxScreen> box = gui ? gui->Show<MessageBoxScreen>(GuiScreenType::Overlay) : nullptr;
    // A box implies a GUI, so `gui` needs no further test below. Without either, the exit simply
    // ends with no warning.
    if (!box) {
        return;
    }
    box->Setup(
        _localization->Get("AttentionLabel"), _localization->Get("SystemAFKWarning"), _localization->Get("SystemOK"),
        [box] {
            // The test is made at the click, since the box may have been closed by other means by
            // then.
            if (box) {
                box->Close();
            }
        },
        MessageBoxButtonOptions::Green);
    // The menu takes it for its open dialogue, as it does its own.
    if (const Handle<MainMenuScreen> menu = gui->Get<MainMenuScreen>()) {
        menu->DialogueWindow = box;
    }
}

} // namespace kovar
