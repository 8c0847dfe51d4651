/*
 * Runs game commands against the shared logic one at a time and gets them to disk and to the
 * backend. A command waits in _ramBuffer until a sync pass, which saves first and sends second.
 * With the offline log on, commands go from the buffer to the log, batches are read from the log,
 * and an accepted response removes them there. Without it the buffer is sent directly, and in
 * local-state mode only the profile is saved. Init must succeed before the first command runs.
 * Storage errors pause storage for a while, and some failed responses block commands until the
 * game restarts.
 */
#include "metaclient/commands/command_processor.h"

#include "engine/core/console.h"
#include "engine/scene/engine.h"
#include "engine/scene/platform.h"
#include "engine/scene/time.h"
#include "foundation/config/kovar_config.h"
#include "foundation/localization/localization.h"
#include "metaclient/backend/request_queue.h"
#include "metaclient/backend/request_queue_event_processor.h"
#include "metaclient/backend/shared_time.h"
#include "metaclient/remote_log/server_log.h"
#include "metaclient/storage/storage.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/framework/gui.h"

#include <fmt/format.h>

namespace kovar {
namespace {

using SaveSystem::LogTag;

/// Seconds between tries of a store that has failed; a try of a locked one holds up its frame.
constexpr double StorageRetryDelay = 2;
/// Seconds of failing saves, a few tries, before the player is told.
constexpr double StorageDialogDelay = 10;
constexpr std::string_view SharedLogicFailure = "CRITICAL EXCEPTION IN SHARED LOGIC: ";

Command FromLog(const SaveSystem::Command& logged) {
    return {logged.Timestamp, logged.SerialNumber, logged.SerializedCommandData};
}

std::string SerialNumbersOf(const CommandBatch& batch) {
    std::vector<int> numbers(batch.commandsList.size());
    std::ranges::transform(batch.commandsList, numbers.begin(), &Command::SerialNumber);
    return fmt::to_string(fmt::join(numbers, ", "));
}

Resolved<IStorage> GlobalStorage() {
    return ContainerHolder::Container().Resolve<IStorage>();
}

} // namespace

CommandProcessor& CommandProcessor::Instance() {
    return *ContainerHolder::Container().Resolve<CommandProcessor>();
}

CommandOutcome CommandProcessor::ExecuteCommand(Bytes commandData, const std::function<void()>& onProcessingFinished) {
    if (_blockedUntilGameRestart) {
        return {};
    }
    if (_requestQueue && _requestQueue->IsFrozen()) {
        OnCriticalError(fmt::format("{}request queue is frozen", SharedLogicFailure));
        return {};
    }
    Init();
    if (_commandInProgress) {
        throw std::logic_error("You can't call Shared Logic command during execution of another command");
    }

    // The number follows the last one the profile has run: at 41, this command is 42.
    const Command command{CommandTimestamp(), _sharedLogic->CommandSerialNumber() + 1, std::move(commandData)};
    int result = 0;
    try {
        _commandInProgress = true;
        // Clears the flag on a throw as well. It must be down before onProcessingFinished and
        // RunSyncPass below: the first may issue a command, and CanSync refuses while the flag is
        // set.
        const ScopeExit finish([this] { _commandInProgress = false; });
        result = ProcessCommand(command);
    } catch (const std::exception& error) {
        OnCriticalError(fmt::format("{}\n{}\n", SharedLogicFailure, error.what()));
        std::throw_with_nested(std::runtime_error(_sharedLogic->PlayerId().ToString()));
    }

    if (onProcessingFinished) {
        onProcessingFinished();
    }
    if (Settings().DontPackMultipleCommands) {
        // Tries a pass straight after the command. It may return early, for CommandsSyncTimeout or
        // too few commands, before raising the scheduled work, so that is raised here too.
        RunSyncPass();
        _sharedLogic->OnExecuteScheduled.Raise();
    }
    return {.HasRun = true, .Result = result};
}

int CommandProcessor::ProcessCommand(const Command& command) {
    const SharedConfig versions = Settings().SharedConfig.value_or(SharedConfig());
    _ramBuffer.SharedLogicCrc = versions.SharedLogicCrc;
    _ramBuffer.DefinitionsVersion = versions.DefinitionsVersion;

    ISharedLogic::CommandResult result;
    const auto process = [&] {
        result = _sharedLogic->Process<ISharedLogic::CommandResult>(command);
        // Handlers run while _commandInProgress is set, so one that issues a command gets an
        // exception.
        OnCommandProcessed.Raise();
    };
    if (Settings().UseLocalState) {
        // This profile is the only one, so it must never hold half a command.
        _sharedLogic->Atomically(process);
        _ramBuffer.commandsList.push_back(command);
    } else {
        // The backend is sent even a command that fails, and has the last word on it.
        _ramBuffer.commandsList.push_back(command);
        process();
    }
    return result.value_or(0);
}

Ticks CommandProcessor::CommandTimestamp() const {
    return _sharedTime ? _sharedTime->Now() : Time::UtcNow();
}

void CommandProcessor::SetSyncAllowed(bool allowed) {
    _syncAllowed = allowed;
    RunSyncPass();
}

void CommandProcessor::ApplyCommandsFromLogToState(ISharedLogic& tmpSharedLogic) {
    const std::vector<SaveSystem::Command> log = GlobalStorage()->AllCommands();
    std::vector<Command> commands(log.size());
    std::ranges::transform(log, commands.begin(), FromLog);
    tmpSharedLogic.ApplyCommands(commands);
}

int CommandProcessor::FirstCommandSerialNumber() {
    return GlobalStorage()->FirstCommandSerial();
}

int CommandProcessor::LastCommandSerialNumber() {
    return GlobalStorage()->LastCommandSerial();
}

void CommandProcessor::Start() {
    StorageInitializer::TryInitStorage();
    StartRoutine([this]() -> Routine {
        // Init throws without a profile, hence the wait. Either this routine or the first command
        // initialises the processor; the later call returns at once.
        co_await WaitUntil{[] { return ContainerHolder::Container().IsRegistred<ISharedLogic>(); }};
        Init();
    });
}

void CommandProcessor::Init() {
    if (_isInitialized) {
        return;
    }
    BuildUp();
    if (!_sharedLogic) {
        throw std::logic_error("A command was issued before the profile was loaded");
    }
    // Set only after the profile check, so that a call made too early can be repeated later.
    _isInitialized = true;
    if (!_sharedTime) {
        Console::Info("CommandProcessor: shared time is null - user can cheat with time");
    }
    if (!_config) {
        Console::Info("CommandProcessor: _config is null, using default");
    }
    if (_requestQueue) {
        _requestQueue->OnFailed.Subscribe(this, &CommandProcessor::OnFailedRequest);
    } else {
        Console::Info("CommandProcessor: _requestQueue is null, user progress won't be sent to server");
    }
    // No pass follows the commands that others issue on their way out.
    Engine::Current().Quitting.Subscribe(this, [this] {
        // Lifts the pause after a failed save for one last try. StorePending is called directly
        // because RunSyncPass could hold back for its timeout or for a batch that is not full.
        _storageRestsUntil = 0;
        if (CanSync()) {
            StorePending();
        }
    });
}

const Config& CommandProcessor::Settings() const {
    static const KovarConfig defaults;
    return _config ? *_config : static_cast<const Config&>(defaults);
}

bool CommandProcessor::CanSync() const {
    return !_blockedUntilGameRestart && _isInitialized && _syncAllowed && !_commandInProgress;
}

bool CommandProcessor::HaveDataInRAM() const {
    return std::ssize(_ramBuffer.commandsList) >= Settings().CommandsBatchSize;
}

bool CommandProcessor::NoRequestInProgress() const {
    return !_syncRequest || _syncRequest->Finished;
}

bool CommandProcessor::IsLogEnabled() const {
    return !Settings().UseLocalState && Settings().EnableOfflineSharedLogic;
}

void CommandProcessor::RunSyncPass() {
    // With a timeout of 3 and the last pass at 10.0, a call at 12.5 returns and one at 13.0 goes
    // on.
    if (!CanSync() || Time::Real() - _lastServerSyncTimestamp < Settings().CommandsSyncTimeout) {
        return;
    }
    bool hasWork = HaveDataInRAM();
    if (!hasWork && IsLogEnabled()) {
        UseStorage([&] { hasWork = _storage->IsHaveAnyCommands(); });
    }
    if (!hasWork) {
        return;
    }
    // Moved only when there is work, so an idle call does not delay the next pass.
    _lastServerSyncTimestamp = Time::Real();

    // Saving comes first because, with the log on, SendPending reads its batch from the log. While
    // a request is out, new commands are still logged, or stay in the buffer if there is no log.
    StorePending();
    if (!Settings().UseLocalState && NoRequestInProgress()) {
        SendPending();
    }
    // Last, so that a command which a handler issues is the next pass's to save.
    _sharedLogic->OnExecuteScheduled.Raise();
}

// Runs a storage action unless storage is resting, and returns false when it was skipped or threw.
// A throw rolls back what was begun and starts a rest of StorageRetryDelay seconds, so that a bad
// disk is not tried again in every pass.
bool CommandProcessor::UseStorage(const std::function<void()>& action) {
    if (Time::Real() < _storageRestsUntil) {
        return false;
    }
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        if (_storage) {
            _storage->Rollback();
        }
        _storageRestsUntil = Time::Real() + StorageRetryDelay;
        // Only a change of text is reported, so a failure repeated on each retry is logged once.
        // StorePending clears the text after a good save, and then the same failure counts as new.
        if (std::exchange(_lastStorageFailure, error.what()) != error.what()) {
            const std::string message =
                fmt::format("Something went really wrong during operating with storage: {} ", error.what());
            const auto* storageError = dynamic_cast<const StorageError*>(&error);
            if (storageError && storageError->IsUnwritable()) {
                // The disk's fault, not the profile's: it may pass, and the game goes on meanwhile.
                LogCriticalError(message);
            } else {
                OnCriticalError(message);
            }
        }
        return false;
    }
}

void CommandProcessor::StorePending() {
    if (IsBufferEmpty() || (!Settings().UseLocalState && !IsLogEnabled())) {
        return;
    }
    const bool isStored = UseStorage([this] {
        // With the log on, commands and profile go in as one transaction, so the disk never holds
        // a profile without the commands that led to it, or the reverse.
        _storage->BeginTransaction();
        if (IsLogEnabled()) {
            WriteCommandLog();
        }
        _storage->SetUserProfile(_sharedLogic->SerializedState());
        _storage->Commit();
    });
    // False also covers a skipped try, so the time of failing saves runs on through the rests.
    TellWhetherSaving(isStored);
    if (!isStored) {
        return;
    }
    if (IsLogEnabled()) {
        ServerLog::LogInfo(LogTag, "Commands written to disk: " + SerialNumbersOf(_ramBuffer));
    }
    _lastStorageFailure.clear();
    // Dropped only after the commit; a failed save leaves the commands for the next pass.
    _ramBuffer.commandsList.clear();
    OnSyncFinished.Raise();
}

void CommandProcessor::TellWhetherSaving(bool isStored) {
    if (isStored) {
        _savingFailsSince.reset();
        if (const Handle<GenericMessageBoxScreen> dialog = std::exchange(_storageDialog, nullptr); dialog && _gui) {
            _gui->Close(dialog->Object());
        }
        return;
    }
    const double now = Time::Real();
    // Kept from the first failure on: if saves fail from 100, the dialog opens at the first
    // failing call from 110 on.
    if (!_savingFailsSince) {
        _savingFailsSince = now;
    }
    const bool isShown = _storageDialog && _storageDialog->Object().IsActive();
    if (now - *_savingFailsSince < StorageDialogDelay || isShown || !_localization) {
        return;
    }
    // As start-up tells of a store that it cannot read, but closable by code alone: no answer mends the disk.
    _storageDialog = GenericMessageBoxScreen::Show(
        {.Caption = _localization->Get("SystemErrorException"),
         .Description = _localization->Format("SystemErrorStorageWrite", Platform::Current().DataFolder.string(),
                                              _lastStorageFailure),
         .AutoHide = false});
}

void CommandProcessor::WriteCommandLog() {
    for (const Command& command : _ramBuffer.commandsList) {
        // The hash describes the state as it is now, after the last buffered command, so only that
        // one can carry it. Of 7, 8 and 9, only 9 gets a hash, and a batch read back must end on
        // such a command.
        const bool isLast = &command == &_ramBuffer.commandsList.back();
        _storage->AddCommand({.SerialNumber = command.SerialNumber,
                              .SerializedCommandData = command.SerializedCommandData,
                              .SharedLogicCrc = _ramBuffer.SharedLogicCrc,
                              .DefinitionsVersion = _ramBuffer.DefinitionsVersion,
                              .Hash = isLast ? std::optional(_sharedLogic->GetStateControlHash()) : std::nullopt,
                              .Timestamp = command.Timestamp});
    }
}

void CommandProcessor::SendPending() {
    if (IsLogEnabled()) {
        std::optional<CommandBatch> batch;
        UseStorage([&] { batch = ReadBatchFromLog(); });
        if (batch) {
            ServerLog::LogInfo(LogTag, "Commands read from disk: " + SerialNumbersOf(*batch));
            SendCommandsToServer(*batch, batch->controlHash);
        }
        return;
    }
    // Without a log no copy is kept here: the buffer is emptied as soon as the batch has been
    // handed over, not when it is accepted.
    SendCommandsToServer(_ramBuffer, _sharedLogic->GetStateControlHash());
    if (!std::exchange(_ramBuffer.commandsList, {}).empty()) {
        OnSyncFinished.Raise();
    }
}

std::optional<CommandBatch> CommandProcessor::ReadBatchFromLog() {
    const std::vector<SaveSystem::Command> log = _storage->AllCommands();
    CommandBatch batch{.IsEditor = Platform::Current().IsEditor};
    if (log.empty()) {
        return batch;
    }
    // A batch has one version; what a newer build has logged goes in the next.
    batch.SharedLogicCrc = log.front().SharedLogicCrc;
    batch.DefinitionsVersion = log.front().DefinitionsVersion;
    // If the log holds three commands of one version and then two of another, end points at the
    // fourth: the three go now, and the rest wait until those have been removed.
    const auto end = std::ranges::find_if(log, [&](const SaveSystem::Command& command) {
        return command.SharedLogicCrc != batch.SharedLogicCrc || command.DefinitionsVersion != batch.DefinitionsVersion;
    });
    // The first command always matches its own versions, so end is past the beginning and prev is
    // valid.
    const std::optional<int> hash = std::prev(end)->Hash;
    if (!hash) {
        // The rest lasts until something sets the time anew, as quitting does.
        _storageRestsUntil = std::numeric_limits<double>::infinity(); // reading it again will not mend it
        const auto count = end - log.begin();
        OnCriticalError(
            end == log.end()
                ? fmt::format("Can't find command hash in last command: #{}", count - 1)
                : fmt::format("Command version changed, but I can't find command hash in prev command: #{}", count));
        return std::nullopt;
    }
    batch.controlHash = *hash;
    std::transform(log.begin(), end, std::back_inserter(batch.commandsList), FromLog);
    return batch;
}

void CommandProcessor::SendCommandsToServer(const CommandBatch& batch, int hash) {
    if (batch.commandsList.empty()) {
        ServerLog::LogInfo(LogTag, "CommandProcessor: I don't have anything to send. Have you got some exceptions in "
                                   "read/write commands log?");
        return;
    }
    if (!_requestQueue) {
        return;
    }
    const Platform& platform = Platform::Current();
    const S::ProcessCommandsBatchRequest request{.hashCode = hash,
                                                 .CommandCount = static_cast<int>(batch.commandsList.size()),
                                                 .IsEditor = platform.IsEditor || platform.IsDebugBuild};
    // Captures numbers rather than the batch, which may be gone or emptied when the answer
    // arrives. Without the log there is nothing to remove.
    const auto onAccepted = [self = Handle<CommandProcessor>(this), first = batch.commandsList.front().SerialNumber,
                             last = batch.commandsList.back().SerialNumber,
                             numbers = SerialNumbersOf(batch)](const S::Response& response, auto&) {
        if (self && self->IsLogEnabled()) {
            ServerLog::LogInfo(LogTag, fmt::format("Server response: {}. Commands sent to server: {}",
                                                   EnumName(response.ResponseCode), numbers));
            self->Acknowledge(first, last);
        }
    };
    // Kept so that NoRequestInProgress holds back the next batch. With the log on, a second send
    // before the acknowledgement would read and send the same commands again.
    _syncRequest =
        _requestQueue->SendRequest("ProcessCommandsBatchRequest", {.ProcessCommandsBatchRequest = request}, onAccepted,
                                   Serializer::Serialize(batch), _sharedLogic->SerializedState());
}

void CommandProcessor::Acknowledge(int firstSerial, int lastSerial) {
    try {
        // Goes by range instead of clearing the log: if 7 to 9 were sent and 10 was logged
        // meanwhile, 10 stays.
        _storage->RemoveCommandsRange(firstSerial, lastSerial);
    } catch (const StorageError& error) {
        // They are sent again, and the backend skips what it has run.
        _storageRestsUntil = Time::Real() + StorageRetryDelay;
        ServerLog::LogError(LogTag, fmt::format("Can't remove log bytes exception {} ", error.what()));
    }
}

void CommandProcessor::OnFailedRequest(const S::Response& resp, const std::string& /*error*/) {
    using enum S::ResponseCode;
    const S::ResponseCode code = resp.ResponseCode;
    if (code != HASH_CHECK_FAILED && code != LOST_COMMANDS && code != WRONG_SESSION && code != UNSUPPORTED_COMMANDS) {
        return;
    }
    // Holds even if storage fails below. With it CanSync is false, so no later save, not even the
    // one on quitting, can write over the profile stored here.
    _blockedUntilGameRestart = true;
    _storageRestsUntil = 0;
    UseStorage([&] {
        // The backend's profile, if sent, and the emptied log are committed together, so old
        // commands are not left to be replayed on the new profile.
        _storage->BeginTransaction();
        if (resp.ActualUserProfile && (Settings().UseLocalState || Settings().EnableOfflineSharedLogic)) {
            _storage->SetUserProfile(*resp.ActualUserProfile);
        }
        WipeCommandsLogAndRequestsInQueue();
        _storage->Commit();
    });
}

void CommandProcessor::WipeCommandsLogAndRequestsInQueue() {
    ServerLog::LogInfo(LogTag, "CommandProcessor: WipeCommandsLogAndRequestsInQueue()");
    if (_syncRequest) {
        _requestQueue->CancelRequest(std::exchange(_syncRequest, nullptr));
    }
    _storage->RemoveAllCommands();
}

// Logs, and raises the event on which RequestQueueEventProcessor, outside local-state mode,
// freezes the queue and shows its dialog; after that ExecuteCommand refuses commands.
void CommandProcessor::OnCriticalError(const std::string& message) {
    Console::Error("CommandProcessor: {}", message);
    RequestQueueEventProcessor::OnSharedLogicExceptionEvent->RaiseGuarded(message);
    ServerLog::LogException(LogTag, "CommandProcessor: " + message);
}

// Writes to the same two logs without raising the event, so this does not freeze the queue and
// play goes on.
void CommandProcessor::LogCriticalError(const std::string& message) {
    Console::Error("CommandProcessor: {}", message);
    ServerLog::LogException(LogTag, "CommandProcessor: " + message);
}

} // namespace kovar
