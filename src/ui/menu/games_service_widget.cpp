/*
 * Connects the games-service manager to the game's own screens. GamesServiceSignIn creates the
 * manager with a set of callbacks, through which it shows boxes, finds the request queue, reads
 * the local item count, stores the network name and quits. The component drives the manager from
 * Update and passes its state changes on through OnStateChanged. GamesServiceWidget turns its two
 * button clicks into Login and Logout on that component, and swaps the buttons when the event
 * comes back.
 */
#include "ui/menu/games_service_widget.h"

#include "engine/canvas/button.h"
#include "engine/scene/engine.h"
#include "foundation/injection/container.h"
#include "foundation/localization/localization_data.h"
#include "foundation/scene_helpers/scene_utils.h"
#include "metaclient/backend/request_queue.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/storage_module.h"
#include "social/games_service/games_service.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/gui.h"

namespace kovar {

void GamesServiceSignIn::Start() {
    BuildUp();
    // Without a service the manager stays null, so Update, Login and Logout do nothing and
    // LoggedIn stays false.
    if (!_service) {
        return;
    }
    _manager = std::make_unique<GamesServiceManager>(*_service, MakeSurroundings());
    // Set before Login, so that a state change raised during the sign-in already reaches the
    // listeners.
    _manager->OnStateChanged = [this] { OnStateChanged.RaiseGuarded(); };
    // The start-up attempt is unforced, while the widget's button passes true.
    _manager->Login(false);
}

void GamesServiceSignIn::Update() {
    if (_manager) {
        _manager->Update();
    }
}

void GamesServiceSignIn::Login(bool forced) {
    if (_manager) {
        _manager->Login(forced);
    }
}

void GamesServiceSignIn::Logout() {
    if (_manager) {
        _manager->Logout();
    }
}

GamesServiceManager::Surroundings GamesServiceSignIn::MakeSurroundings() {
    // Without localization data the key itself is shown, so a box still has some text.
    const auto text = [this](std::string_view key) {
        return _localizationData ? _localizationData->Get(key) : std::string(key);
    };
    const auto format = [this](std::string_view key, const auto&... values) {
        return _localizationData ? _localizationData->Format(key, values...) : std::string(key);
    };
    // Several of these callbacks capture `this`. The manager that takes them is a member of this
    // component.
    GamesServiceManager::Surroundings surroundings;
    surroundings.ShowLoginFailure = [this, text, format](const std::string& message, std::function<void()> confirm) {
        const Handle<MessageBoxScreen> box = _gui ? _gui->Show<MessageBoxScreen>(GuiScreenType::Overlay) : nullptr;
        // `confirm` runs only from the box's button, so it is not called when no box could be
        // shown.
        if (!box) {
            return;
        }
        box->Setup(
            text("GamesServiceLoginResult"), format("GamesServiceLoginResultDesc", message), text("SystemOK"),
            [box, confirm = std::move(confirm)] {
                confirm();
                // The handle is tested again because `confirm` runs first and could already have
                // removed the box.
                if (box) {
                    box->Close();
                }
            },
            MessageBoxButtonOptions::Green);
    };
    surroundings.ShowConflict = [this, text, format](int cloudItems, int localItems, std::function<void()> useLocal,
                                                     std::function<void()> useCloud) {
        const Handle<MessageBoxScreen> box = _gui ? _gui->Show<MessageBoxScreen>(GuiScreenType::Overlay) : nullptr;
        if (!box) {
            return;
        }
        // The caption is left empty. The counts go in as cloud first, then local, while the
        // buttons come in the opposite order: local progress, then cloud.
        box->Setup(
            {}, format("GamesServiceMigrateProgress", cloudItems, localItems), text("GamesServiceUseLocal"),
            [box, useLocal = std::move(useLocal)] {
                useLocal();
                if (box) {
                    box->Close();
                }
            },
            MessageBoxButtonOptions::Blue, text("GamesServiceUseCloud"),
            [box, useCloud = std::move(useCloud)] {
                useCloud();
                if (box) {
                    box->Close();
                }
            },
            MessageBoxButtonOptions::Blue);
    };
    surroundings.ShowProgressTransferred = [text](std::function<void()> confirm) {
        GenericMessageBoxScreen::Show({.Caption = text("progress_transfered_caption"),
                                       .Description = text("progress_transfered_description"),
                                       .ButtonALabel = text("SystemOK"),
                                       .ButtonAAction = std::move(confirm)});
    };
    surroundings.Queue = [] { return ContainerHolder::Container().Resolve<RequestQueue>().Get(); };
    surroundings.LocalOwnedItems = []() -> std::optional<int> {
        // No value means that the count is unknown, which differs from a count of 0. It is given
        // outside the main menu and when the storage module is not available.
        if (!SceneUtils::IsInMainMenu()) {
            return std::nullopt;
        }
        const auto logic = ContainerHolder::Container().Resolve<ISharedLogic>();
        const auto storage = logic ? logic->GetModule<StorageModule>() : nullptr;
        return storage ? std::optional(storage->TotalOwnedItems()) : std::nullopt;
    };
    surroundings.SetSocialNetworkName = [](const std::string& name) {
        SharedLogicCommand::PlayerIdentity::SetSocialNetworkNameSL(name);
    };
    surroundings.Quit = [] { Engine::Current().Quit(0); };
    return surroundings;
}

void GamesServiceWidget::Start() {
    if (playServiceManager) {
        playServiceManager->OnStateChanged.Subscribe(this, &GamesServiceWidget::OnServiceManagerStateChanged);
    }
    if (buttonEnabled) {
        buttonEnabled->Clicked.Subscribe(this, [this] {
            if (playServiceManager) {
                playServiceManager->Logout();
            }
        });
    }
    if (buttonDisabled) {
        buttonDisabled->Clicked.Subscribe(this, [this] {
            if (playServiceManager) {
                playServiceManager->Login(true);
            }
        });
    }
    // OnEnable may redraw the buttons before this point, but OnDestroy has a subscription to
    // remove only once Start has run.
    _wired = true;
    // The event reports later changes only, so the present state is drawn here.
    OnServiceManagerStateChanged();
}

void GamesServiceWidget::OnServiceManagerStateChanged() {
    // With no sign-in component the widget counts as signed out and shows buttonDisabled.
    const bool signedIn = playServiceManager && playServiceManager->LoggedIn();
    if (buttonEnabled) {
        buttonEnabled->Object().SetActive(signedIn);
    }
    if (buttonDisabled) {
        buttonDisabled->Object().SetActive(!signedIn);
    }
}

void GamesServiceWidget::OnDestroy() {
    if (_wired && playServiceManager) {
        playServiceManager->OnStateChanged.Unsubscribe(this);
    }
}

} // namespace kovar
