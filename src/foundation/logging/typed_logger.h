#pragma once

#include "engine/core/console.h"
#include "engine/core/format.h"
#include "engine/core/type_id.h"

namespace kovar {

namespace RelayDebugLog {

inline constexpr std::string_view ConnectionTag = "Connection";

inline void Log(std::string_view tag, std::string_view message) {
    Console::Info("{}: {}", tag, message);
}

} // namespace RelayDebugLog

/// Writes to the console, with a tag in front of each message: by default the full name of `T`.
template <class T>
class TypedLogger {
public:
    explicit TypedLogger(std::string_view tag = TypeId::Of<T>().FullName()) : _tag(tag) {}

    void Log(LogType type, std::string_view message) const {
        Console::Write(type, fmt::format("{}: {}", _tag, message));
    }
    void Log(std::string_view message) const { Log(LogType::Info, message); }
    void LogWarning(std::string_view message) const { Log(LogType::Warning, message); }
    void LogError(std::string_view message) const { Log(LogType::Error, message); }
    void LogException(const std::exception& exception) const { Console::Exception(exception); }

    /// Without the tag.
    template <class... Args>
    void LogFormat(LogType type, std::string_view format, const Args&... arguments) const {
        Console::Write(type, FormatText(format, arguments...));
    }

    /// The console filters nothing.
    bool IsLogTypeAllowed(LogType /*type*/) const { return true; }

private:
    std::string _tag;
};

} // namespace kovar
