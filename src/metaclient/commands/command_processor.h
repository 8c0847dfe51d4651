#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/commands.h"

namespace kovar {

class Config;
class GenericMessageBoxScreen;
class Gui;
class ILocalization;
class ISharedLogic;
class IStorage;
class RequestQueue;
class SharedTime;
struct RequestQueueItem;

namespace S {
struct Response;
}

struct CommandOutcome {
    /// False if the processor refused the command, being blocked or its queue frozen.
    bool HasRun = false;
    /// What the module's method returned, or 0.
    int Result = 0;
};

/// The one entry for changes of the profile. A command runs at once; a sync pass in late update then delivers the
/// modules' events and takes the pending commands where the configuration says:
///
///     local state       the profile is stored and nothing is sent
///     offline enabled   commands and profile are stored together, and the log is sent until it is acknowledged
///     online only       the commands are sent once, from memory
class CommandProcessor final : public Component, public Injectable {
public:
    /// Raised while the command still counts as running.
    Event<> OnCommandProcessed;
    /// Every command so far has been stored, or in online-only mode handed to the queue.
    Event<> OnSyncFinished;

    /// Throws if the command does, or if another one is running. In local-state mode it has then changed nothing.
    CommandOutcome ExecuteCommand(Bytes commandData, const std::function<void()>& onProcessingFinished = {});

    /// Runs one of the records of sharedlogic/commands.h on the container's processor.
    template <class Arguments>
    static CommandOutcome Process(const Arguments& command) {
        return Instance().ExecuteCommand(SerializeCommand(command));
    }
    static CommandProcessor& Instance();

    void RunSyncPass();
    bool SyncAllowed() const { return _syncAllowed; }
    /// Allowing it runs a pass.
    void SetSyncAllowed(bool allowed);

    /// The backend has rejected the profile; nothing runs until the game is restarted with the backend's.
    bool BlockedUntilGameRestart() const { return _blockedUntilGameRestart; }
    /// False while a command waits for a pass, or for a store that keeps failing. The player is told about a store
    /// that has failed for StorageDialogDelay, until it works again.
    bool IsBufferEmpty() const { return _ramBuffer.commandsList.empty(); }
    Ticks CommandTimestamp() const;

    /// Brings a profile up to date with the commands that the backend has not acknowledged.
    static void ApplyCommandsFromLogToState(ISharedLogic& tmpSharedLogic);
    static int FirstCommandSerialNumber();
    static int LastCommandSerialNumber();

private:
    void Start() override;
    void LateUpdate() override { RunSyncPass(); }
    /// After everything else, so that a pass covers all commands of its frame.
    int ExecutionOrder() const override { return 1000; }

    void Init();
    int ProcessCommand(const Command& command);

    const Config& Settings() const;
    bool CanSync() const;
    bool HaveDataInRAM() const;
    bool NoRequestInProgress() const;
    bool IsLogEnabled() const;
    /// Runs `action` unless the store failed a moment ago; false unless it ran to its end.
    bool UseStorage(const std::function<void()>& action);
    void StorePending();
    /// Shows the storage dialog once saving has failed for long enough; hides it once a save has succeeded.
    void TellWhetherSaving(bool isStored);
    void WriteCommandLog();
    void SendPending();
    std::optional<CommandBatch> ReadBatchFromLog();
    void SendCommandsToServer(const CommandBatch& batch, int hash);
    void Acknowledge(int firstSerial, int lastSerial);

    void OnFailedRequest(const S::Response& resp, const std::string& error);
    void WipeCommandsLogAndRequestsInQueue();
    static void OnCriticalError(const std::string& message);
    /// A critical error that freezes nothing and shows nothing at once.
    static void LogCriticalError(const std::string& message);

    Dependency<SharedTime> _sharedTime{this};
    Dependency<Config> _config{this};
    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<RequestQueue> _requestQueue{this};
    Dependency<IStorage> _storage{this};
    Dependency<ILocalization> _localization{this};
    Dependency<Gui> _gui{this};

    CommandBatch _ramBuffer;
    std::shared_ptr<RequestQueueItem> _syncRequest;
    double _lastServerSyncTimestamp = -1;
    double _storageRestsUntil = 0;
    std::optional<double> _savingFailsSince;
    Handle<GenericMessageBoxScreen> _storageDialog;
    std::string _lastStorageFailure;
    bool _isInitialized = false;
    bool _commandInProgress = false;
    bool _syncAllowed = true;
    bool _blockedUntilGameRestart = false;
};

} // namespace kovar
