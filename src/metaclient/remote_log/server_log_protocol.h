#pragma once

#include "engine/core/guid.h"
#include "engine/io/record.h"

/// What is posted to the log server, as compact JSON.
namespace kovar::ServerLogProtocol {

enum class LogLevel { Log, Debug, Error, Exception };
enum class Platform { Android, iOS, Editor, Standalone, Other };

struct LogMessage {
    Timestamp Time;
    /// A running number, a space and the text.
    std::string Message;
    std::string Tag;
    LogLevel Type{};
    Guid PlayerId;
    std::string PlayerIdString;
    std::string Game;
    std::string BuildVersion;
    ServerLogProtocol::Platform Platform{};

    KOVAR_FIELDS(Time, Message, Tag, Type, PlayerId, PlayerIdString, Game, BuildVersion, Platform)
};

/// For "WriteLog.ashx".
struct LogMessagesGroup {
    std::vector<LogMessage> Messages;

    KOVAR_FIELDS(Messages)
};

/// For "CountLogError.ashx".
struct LogErrorsPack {
    std::string Game;
    std::vector<std::string> Errors;

    KOVAR_FIELDS(Game, Errors)
};

} // namespace kovar::ServerLogProtocol
