#pragma once

#include "engine/core/event.h"

#include <fmt/core.h>

#include <exception>
#include <string>
#include <string_view>

namespace kovar {

enum class LogType { Info, Warning, Error, Exception };

struct LogMessage {
    LogType Type = LogType::Info;
    std::string Text;
    /// For an exception, its class; otherwise empty.
    std::string StackTrace;
};

/// The process's log. Every function may be called from any thread.
namespace Console {

void Write(LogType type, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Error, fmt::format(format, std::forward<Args>(args)...));
}

void Exception(const std::exception& exception);

/// Hears every message, on the thread that wrote it and one at a time. What a listener logs is printed but not heard.
class Listener {
public:
    explicit Listener(std::function<void(const LogMessage&)> onMessage);
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

private:
    Subscription _subscription;
};

/// Whether messages are printed. Listeners hear them either way.
void SetPrinting(bool enabled);

} // namespace Console

/// The boundary around a callback: an exception that leaves `action` is logged, and the caller goes on.
template <class Action>
void Guarded(Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const std::exception& exception) {
        Console::Exception(exception);
    }
}

} // namespace kovar
