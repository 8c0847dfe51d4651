#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "metaclient/remote_log/server_log_protocol.h"

#include <filesystem>

namespace kovar {

class Config;
class IPlayerIdProvider;
class ITimeProvider;

/// Diagnostics for the log server, if the configuration has one; otherwise they are dropped. Messages that have not
/// been delivered survive a restart. Logging never throws.
class ServerLog final : public Component, public Injectable {
public:
    using LogLevel = ServerLogProtocol::LogLevel;

    static constexpr std::string_view GameName = "Kovar";

    static void LogInfo(std::string_view tag, std::string_view message) { Log(LogLevel::Log, tag, message); }
    static void LogDebug(std::string_view tag, std::string_view message) { Log(LogLevel::Debug, tag, message); }
    static void LogError(std::string_view tag, std::string_view message) { Log(LogLevel::Error, tag, message); }
    static void LogException(std::string_view tag, std::string_view message) { Log(LogLevel::Exception, tag, message); }
    /// The first message creates the component.
    static void Log(LogLevel level, std::string_view tag, std::string_view message);

    static std::filesystem::path ServerLogPath();

private:
    void Wake() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { SaveLogs(); }

    bool IsWorking() const;
    void LogMessage(LogLevel level, std::string_view tag, std::string_view message);
    Routine SendLoop();
    Routine SendBatch();
    /// Returns the JSON, whether or not it could be written.
    std::string SaveLogs() const;
    void TryToRestoreMessagesFromPrevSession();

    Dependency<ITimeProvider> _sharedTime{this};
    Dependency<Config> _config{this};
    Dependency<IPlayerIdProvider> _requestQueue{this};
    ServerLogProtocol::LogMessagesGroup _messages;
    bool _isLogging = false;
};

} // namespace kovar
