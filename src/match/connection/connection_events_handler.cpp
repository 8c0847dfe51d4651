/*
 * Reports connection failures to the player. The failure entry points funnel their text into
 * ProcessError, which logs it and, in the main menu only, replaces the loading screen with the
 * menu and puts an error dialog over it. A separate static query tells callers whether the reward
 * screen is on top.
 */
#include "match/connection/connection_events_handler.h"

#include "engine/core/console.h"
#include "foundation/injection/container.h"
#include "foundation/localization/localization.h"
#include "foundation/scene_helpers/scene_utils.h"
#include "match/connection/loadbalancing/connection.h"
#include "ui/framework/dialogs/generic_message_box_def.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/framework/i_gui.h"
#include "ui/match/reward_screen.h"
#include "ui/menu/level_loading_screen.h"
#include "ui/menu/main_menu_screen.h"

namespace kovar {

void ConnectionEventsHandler::FailedToConnectToLoadbalancing(const NetTransport::Failure& failure) {
    ProcessError(failure.Source);
}

void ConnectionEventsHandler::ProcessError(const std::string& message) {
    Console::Info("{}", message);
    if (!SceneUtils::IsInMainMenu()) {
        return;
    }
    // The loading screen is closed here because a failed attempt brings no match to take its
    // place. The dialog below is requested even when no GUI is resolved.
    if (const auto gui = ContainerHolder::Container().Resolve<IGui>()) {
        gui->Close<LevelLoadingScreen>();
        gui->Show<MainMenuScreen>(GuiScreenType::Screen, false);
    }
    GenericMessageBoxScreen::Show({.Caption = _localization->Get("Error"),
                                   .Description = _localization->Format("UnableToConnect", message),
                                   .ButtonALabel = _localization->Get("OK")});
}

bool ConnectionEventsHandler::RewardScreenLeadsOut() {
    auto& container = ContainerHolder::Container();
    // Registration is tested before resolving, so a process without a GUI gets false.
    const auto gui = container.IsRegistred<IGui>() ? container.Resolve<IGui>() : nullptr;
    return gui && ScreenClass::Of<RewardScreen>().IsExactly(gui->TopScreen().Get());
}

} // namespace kovar
