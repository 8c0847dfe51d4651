#pragma once

#include <string_view>

namespace kovar {

enum class LogLevel { Debug, Info, Warn, Error, Fatal };

struct LoggingEvent {
    std::string_view LoggerName;
    LogLevel Level;
    std::string_view Message;
};

/// The log of one class, for code that is shared with servers or runs on other threads. What it writes is dropped
/// until a ConfigureLogBehaviour has started.
///
///     constexpr NamedLogger Logger("ChatClient");
class NamedLogger {
public:
    using Appender = void (*)(const LoggingEvent&);

    /// `name` must outlive the logger.
    constexpr explicit NamedLogger(std::string_view name) : _name(name) {}

    void Write(LogLevel level, std::string_view message) const;
    void Debug(std::string_view message) const { Write(LogLevel::Debug, message); }
    void Info(std::string_view message) const { Write(LogLevel::Info, message); }
    void Warn(std::string_view message) const { Write(LogLevel::Warn, message); }
    void Error(std::string_view message) const { Write(LogLevel::Error, message); }
    void Fatal(std::string_view message) const { Write(LogLevel::Fatal, message); }

    /// Sends what all named loggers write to `appender` for as long as any such attachment lives. Like the console,
    /// this is one for the process: worker threads have no current engine.
    class Attachment {
    public:
        explicit Attachment(Appender appender);
        Attachment(const Attachment&) = delete;
        Attachment& operator=(const Attachment&) = delete;
        ~Attachment();
    };

private:
    std::string_view _name;
};

namespace LogExtensions {
inline void DebugLog(const NamedLogger& logger, std::string_view message) {
    logger.Debug(message);
}
} // namespace LogExtensions

} // namespace kovar
