/*
 * Prints log messages and hands them to listeners. Write and Exception build a message and pass it
 * to Publish, which holds one lock while it prints and then notifies. The same lock guards
 * subscribing, unsubscribing and the printing switch, so a callback runs on the writing thread
 * with the lock held.
 */
#include "engine/core/console.h"

#include "engine/core/scope_exit.h"

#include <boost/core/demangle.hpp>
#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

namespace kovar::Console {
namespace {

struct Log {
    Log() { Output.set_pattern("%H:%M:%S.%e %^%-7l%$ %v"); }

    // Recursive because a listener may log: that enters Publish again on a thread that already
    // holds the lock.
    std::recursive_mutex Mutex;
    spdlog::logger Output{"console", std::make_shared<spdlog::sinks::stdout_color_sink_st>()};
    Event<const LogMessage&> Written;
    bool Printing = true;
    bool Notifying = false;
};

// Built at first use, so code that logs during static initialisation finds it ready.
Log& TheLog() {
    static Log log;
    return log;
}

spdlog::level::level_enum LevelOf(LogType type) {
    switch (type) {
    case LogType::Info: return spdlog::level::info;
    case LogType::Warning: return spdlog::level::warn;
    default: return spdlog::level::err;
    }
}

/// Messages quote names and texts from outside, which must not be able to drive the operator's terminal.
std::string Printable(std::string text) {
    for (char& c : text) {
        // Without the cast, the bytes of non-ASCII UTF-8 letters would be negative where char is
        // signed, and would be blanked.
        if (static_cast<unsigned char>(c) < ' ' && c != '\n' && c != '\t') {
            c = ' ';
        }
    }
    return text;
}

void Publish(const LogMessage& message) {
    Log& log = TheLog();
    const std::scoped_lock lock(log.Mutex);
    if (log.Printing) {
        const std::string line = message.StackTrace.empty() ? message.Text : message.StackTrace + ": " + message.Text;
        log.Output.log(LevelOf(message.Type), Printable(line));
    }
    // A message logged by a listener arrives here with the flag set and stops, which prevents
    // endless recursion.
    if (!log.Notifying) {
        log.Notifying = true;
        const ScopeExit finish([&] { log.Notifying = false; });
        log.Written.RaiseGuarded(message);
    }
}

} // namespace

void Write(LogType type, std::string_view text) {
    Publish({type, std::string(text), {}});
}

void Exception(const std::exception& exception) {
    Publish({LogType::Exception, exception.what(), boost::core::demangle(typeid(exception).name())});
}

Listener::Listener(std::function<void(const LogMessage&)> onMessage) {
    const std::scoped_lock lock(TheLog().Mutex);
    _subscription = TheLog().Written.Listen(std::move(onMessage));
}

Listener::~Listener() {
    // Waits until a message being published on another thread has been delivered.
    const std::scoped_lock lock(TheLog().Mutex);
    _subscription.End();
}

void SetPrinting(bool enabled) {
    const std::scoped_lock lock(TheLog().Mutex);
    TheLog().Printing = enabled;
}

} // namespace kovar::Console
