/*
 * Queues log messages, keeps them on disk between runs and posts them as JSON to the configured
 * log server. The static Log registers the component on first use and passes the message to
 * LogMessage, which numbers and appends it. SendLoop, started in Wake, posts the queue in batches
 * and drops what has arrived. The queue is saved before a batch goes out and when the app loses
 * focus or pauses, and read back at the next start. Nothing is queued unless IsWorking holds.
 */
#include "metaclient/remote_log/server_log.h"

#include "engine/core/console.h"
#include "engine/core/scope_exit.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/json_record.h"
#include "engine/io/preferences.h"
#include "engine/scene/platform.h"
#include "engine/scene/time.h"
#include "engine/services/device.h"
#include "foundation/config/config.h"
#include "foundation/injection/container_extensions.h"
#include "metaclient/backend/player_id_provider.h"
#include "metaclient/backend/time_provider.h"
#include "metaclient/remote_log/server_log_engine_errors_handler.h"

namespace kovar {
namespace {

constexpr float CycleSeconds = 1;
constexpr float MaxSyncDelay = 2;
constexpr int MaxResendAttemps = 15;
constexpr std::uintmax_t MaxFileSize = 1 << 20;
constexpr std::string_view MessageNumberKey = "ServerLogMessageNumber";

ServerLogProtocol::Platform CurrentPlatform() {
    using Code = ServerLogProtocol::Platform;
    switch (Device::OperatingSystem) {
    case Device::System::Android: return Code::Android;
    case Device::System::Ios: return Code::iOS;
    // The editor is asked about last, so it counts only where the system is neither Android nor
    // iOS.
    default: return Platform::Current().IsEditor ? Code::Editor : Code::Standalone;
    }
}

void DeleteFile() {
    // The error_code overload does not throw, and a missing file does no harm here.
    std::error_code ignored;
    std::filesystem::remove(ServerLog::ServerLogPath(), ignored);
}

} // namespace

void ServerLog::Log(LogLevel level, std::string_view tag, std::string_view message) {
    Container& container = ContainerHolder::Container();
    if (!container.IsRegistred<ServerLog>()) {
        ContainerExtensions::RegisterEngineSingleton<ServerLog>(container);
        if (const Resolved<Config> config = container.Resolve<Config>(); config && config->LogCollectEngineErrors) {
            ContainerExtensions::RegisterEngineSingleton<ServerLogEngineErrorsHandler>(container)
                .Resolve<ServerLogEngineErrorsHandler>();
        }
    }
    Guarded([&] { container.Resolve<ServerLog>()->LogMessage(level, tag, message); });
}

std::filesystem::path ServerLog::ServerLogPath() {
    return Platform::Current().DataFolder / "serverLog.bin";
}

void ServerLog::Wake() {
    BuildUp();
    if (!_config) {
        Console::Info("Config is null! ServerLogClient will not work");
        return;
    }
    if (!_config->LogServerEnabled) {
        return;
    }
    if (!_sharedTime) {
        Console::Info("ITimeProvider is null! ServerLogClient will not work. You can register it in container: "
                      "container.RegisterCustom<ITimeProvider>(() => container.Resolve<SharedTime>());");
    }
    if (!_requestQueue) {
        Console::Info("IPlayerIdProvider is null!  ServerLogClient will not work. You can register it in container: "
                      "container.RegisterCustom<IPlayerIdProvider>(() => container.Resolve<RequestQueue>());");
    }
    if (IsWorking()) {
        // Comes before the loop, because restoring replaces the whole queue, and SendBatch counts
        // on the front of the queue staying put.
        TryToRestoreMessagesFromPrevSession();
        StartRoutine(SendLoop());
    }
}

void ServerLog::OnApplicationFocus(bool focused) {
    if (!focused) {
        SaveLogs();
    }
}

void ServerLog::OnApplicationPause(bool paused) {
    if (paused) {
        SaveLogs();
    }
}

bool ServerLog::IsWorking() const {
    return _config && _config->LogServerEnabled && _sharedTime && _requestQueue;
}

void ServerLog::LogMessage(LogLevel level, std::string_view tag, std::string_view message) {
    // The player id comes from the local store, which reports its failures here.
    if (!IsWorking() || _isLogging) {
        // A message raised while another is being logged is dropped; otherwise a failing player id
        // would log, ask for the id again and recurse.
        return;
    }
    _isLogging = true;
    // Clears the flag on a throw too, or logging would stay off for good.
    const ScopeExit finish([this] { _isLogging = false; });

    // Adding 1u lets 2147483647 go to -2147483648 without signed overflow. The number is stored at
    // once and carries on across runs; a message that fails below leaves a gap.
    const auto number = static_cast<int>(Preferences::GetInt(MessageNumberKey) + 1u);
    Preferences::SetInt(MessageNumberKey, number);
    const Guid playerId = _requestQueue->PlayerId();
    _messages.Messages.push_back({.Time = {_sharedTime->Now()},
                                  .Message = fmt::format("{} {}", number, message),
                                  .Tag = std::string(tag),
                                  .Type = level,
                                  .PlayerId = playerId,
                                  .PlayerIdString = playerId.ToString(),
                                  .Game = std::string(GameName),
                                  .BuildVersion = Platform::Current().Version,
                                  .Platform = CurrentPlatform()});
    Console::Info("ServerLog: {} {}", tag, message);
}

Routine ServerLog::SendLoop() {
    while (true) {
        if (Time::Real() > MaxSyncDelay && !_messages.Messages.empty()) {
            // Awaited, so two batches do not overlap.
            co_await SendBatch();
        }
        co_await WaitRealSeconds{CycleSeconds};
    }
}

Routine ServerLog::SendBatch() {
    // Count and body are taken with no wait in between, so they cover the same messages. SaveLogs
    // also writes the file, from which a batch cut short by an exit can be restored.
    const auto messagesToSendCount = std::ssize(_messages.Messages);
    const HttpOptions post{.Url = _config->LogServer + "WriteLog.ashx", .Method = HttpMethod::Post, .Body = SaveLogs()};
    for (int resendAttemp = 0; resendAttemp <= MaxResendAttemps; ++resendAttemp) {
        // Waits 0, 1, 2 and so on up to 15 seconds before a try: 16 tries and 120 seconds of
        // waiting if they all fail.
        co_await WaitRealSeconds{static_cast<float>(resendAttemp)};
        const HttpRequest request(post);
        co_await WaitUntil{[&] { return request.IsDone(); }};
        if (request.State() == HttpState::Finished) {
            // Messages logged meanwhile sit behind the batch and stay: with 3 sent and 2 added,
            // the first 3 go.
            _messages.Messages.erase(_messages.Messages.begin(), _messages.Messages.begin() + messagesToSendCount);
            DeleteFile();
            co_return;
        }
    }
    // The batch stays queued, and the loop soon tries it again with what was added since.
    Console::Error("Unable to send log to server {}", _config->LogServer);
}

std::string ServerLog::SaveLogs() const {
    std::string json = ToJson(_messages);
    if (!_messages.Messages.empty()) {
        try {
            Files::WriteAtomically(ServerLogPath(), json);
        } catch (const FileError&) { // diagnostics are not worth more diagnostics
        }
    }
    return json;
}

void ServerLog::TryToRestoreMessagesFromPrevSession() {
    try {
        // With no file, file_size throws and the catch below ends the matter. Above 1048576 bytes
        // the file is dropped unread.
        if (std::filesystem::file_size(ServerLogPath()) > MaxFileSize) {
            Console::Info("Server log is too big. Destroying server log");
            DeleteFile();
        } else {
            // Assigned after parsing succeeds, so a damaged file leaves the queue as it was. The
            // file stays until a batch has gone out or a save overwrites it.
            _messages = FromJson<ServerLogProtocol::LogMessagesGroup>(Files::Read(ServerLogPath()));
        }
    } catch (const std::exception&) { // there is none, or the next save replaces it
    }
}

} // namespace kovar
