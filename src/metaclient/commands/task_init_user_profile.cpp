/*
 * Obtains the player's profile, builds a SharedLogicCore on it and registers that in the
 * container. Run picks the source, and each path ends in Finish, which either publishes the logic
 * and completes the task or raises OnFailed. The loaders are handed over as functions, so that
 * whatever they throw is caught in one place.
 */
#include "metaclient/commands/task_init_user_profile.h"

#include "engine/core/console.h"
#include "engine/scene/platform.h"
#include "foundation/config/kovar_config.h"
#include "foundation/localization/localization.h"
#include "metaclient/backend/request_queue.h"
#include "metaclient/backend/session_context.h"
#include "metaclient/commands/command_processor.h"
#include "metaclient/commands/shared_logic_command.h"
#include "metaclient/storage/storage.h"
#include "sharedlogic/core/default_state_factory.h"
#include "sharedlogic/definitions/definitions.h"
#include "sharedlogic/shared_logic_core.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"

namespace kovar {

void TaskInitUserProfile::Run() {
    BuildUp();
    if (!_storage) {
        // Thrown inside Finish, so that a store that is absent after BuildUp leads to the same
        // dialog and OnFailed as other storage errors.
        Finish([]() -> Logic { throw StorageError("the local store cannot be opened"); });
    } else if (_config->UseLocalState) {
        Finish([this] { return LoadLocalProfile(); });
    } else {
        // The answer may arrive after the task is gone; the handle then tests false and the answer
        // is dropped. The inner lambda can capture by reference because Finish calls it before
        // returning.
        const auto onAnswer = [self = Handle<TaskInitUserProfile>(this)](const auto& response, const auto& answer) {
            if (self) {
                self->Finish([&] { return self->LoadRemoteProfile(response, answer); });
            }
        };
        _requestQueue->SendRequest("InitRequest", {.InitRequest = S::InitRequest{}}, onAnswer);
    }
}

void TaskInitUserProfile::Finish(const std::function<Logic()>& load) {
    try {
        // Publish is inside the try as well, so a failing ClientLoadingFinished command also ends
        // in OnFailed.
        Publish(load());
    } catch (const StorageError& error) {
        const std::string folder = Platform::Current().DataFolder.string();
        const StorageError told(_localization->Format("SystemErrorStorage", folder, error.what()));
        // Above whatever covers the screen; the player can only quit, and the store stays as it is.
        GenericMessageBoxScreen::Show({.Caption = _localization->Get("SystemErrorException"),
                                       .Description = told.what(),
                                       .AutoHide = false,
                                       .CantClose = true});
        OnFailed.Raise(*this, told);
        return;
    } catch (const std::exception& error) {
        OnFailed.Raise(*this, error);
        return;
    }
    // Outside the try, so an exception from completing is not reported as a failed load.
    Complete();
}

// A readable profile is used as it is. One that is damaged is copied aside and replaced by a new
// one, and an empty store gives a new one without an error message.
TaskInitUserProfile::Logic TaskInitUserProfile::LoadLocalProfile() {
    std::string damage;
    if (const std::optional<Bytes> stored = _storage->UserProfile()) {
        try {
            return MakeSharedLogic(*stored);
        } catch (const std::exception& error) {
            damage = error.what();
        }
    } else if (_storage->HoldsProfileData()) {
        damage = "wrong signature";
    }
    if (!damage.empty()) {
        // The copy comes first: if it throws, no new profile is made.
        const std::filesystem::path copy = _storage->CopyAside();
        Console::Error("The stored profile is damaged ({}). It is kept in {}; starting with a new one.", damage,
                       copy.string());
    }
    // The default state is serialized and read back, so a new profile is built the same way as a
    // stored one.
    return MakeSharedLogic(Serializer::Serialize(DefaultStateFactory().MakeDefaultState(Guid())));
}

TaskInitUserProfile::Logic TaskInitUserProfile::LoadRemoteProfile(const S::Response& response,
                                                                  const S::DataCollection& answer) {
    *SessionContext::Token = response.Token;
    const Bytes profile = answer.Data.value_or(Bytes());
    Logic logic = MakeSharedLogic(profile);
    if (_config->EnableOfflineSharedLogic) {
        try {
            CommandProcessor::ApplyCommandsFromLogToState(*logic);
        } catch (const StorageError&) {
            // A storage failure does not show that the log is unfit, so the log is kept and Finish
            // reports the error.
            throw;
        } catch (const std::exception& error) {
            const std::filesystem::path copy = _storage->CopyAside();
            Console::Error("The command log does not fit the backend's profile ({}). It is kept in {}.", error.what(),
                           copy.string());
            _storage->RemoveAllCommands(); // new commands will take its serial numbers
            // The replay may have changed the logic before it threw, so it is rebuilt from the
            // backend's bytes.
            logic = MakeSharedLogic(profile);
        }
    }
    Console::Info("Remote State loaded. Player user id: {}", _requestQueue->PlayerId().ToString());
    return logic;
}

TaskInitUserProfile::Logic TaskInitUserProfile::MakeSharedLogic(ByteView profile) const {
    return std::make_shared<SharedLogicCore>(Serializer::Deserialize<std::shared_ptr<S::UserProfile>>(profile), *_defs);
}

// Registration has to precede ClientLoadingFinished, because the command processor gets its
// ISharedLogic by injection. Both registered types refer to the same object.
void TaskInitUserProfile::Publish(const Logic& logic) {
    logic->OnLogMessage.Subscribe(logic.get(), [](const std::string& message) { Console::Info("SL: {}", message); });
    Container& container = ContainerHolder::Container();
    container.RegisterInstance<SharedLogicCore>(logic);
    container.RegisterInstance<ISharedLogic>(logic);
    logic->RegisterModulesInContainer(container);
    SharedLogicCommand::InitModule::ClientLoadingFinished();
    SharedLogicSettings::SetIsDebug(Platform::Current().IsEditor);
}

} // namespace kovar
