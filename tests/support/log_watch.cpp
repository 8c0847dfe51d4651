/*
 * Collects console messages through a listener, lets the test claim or allow some, and on
 * destruction turns the errors left over into test failures. A file-wide pointer leads Current()
 * to the watch, so there can be one at a time, and a mutex guards the lists.
 */
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kovar {
namespace {

LogWatch* currentWatch = nullptr;

bool Mentions(const LogMessage& message, std::string_view text) {
    return message.Text.find(text) != std::string::npos;
}

} // namespace

// The listener is the last member, so it starts after the mutex and the lists exist and goes
// before them.
LogWatch::LogWatch()
    : _listener([this](const LogMessage& message) {
          const std::scoped_lock lock(_mutex);
          _messages.push_back(message);
      }) {
    currentWatch = this;
}

LogWatch::~LogWatch() {
    currentWatch = nullptr;
    const std::scoped_lock lock(_mutex);
    int reported = 0;
    for (const LogMessage& message : _messages) {
        const auto allows = [&](const std::string& text) { return Mentions(message, text); };
        // The count comes last in the condition, so it counts only unclaimed errors; of 12, the
        // first ten are reported.
        if (message.Type >= LogType::Error && std::ranges::none_of(_allowed, allows) && ++reported <= 10) {
            ADD_FAILURE() << "Unexpected in the log: " << message.StackTrace << " " << message.Text;
        }
    }
}

LogWatch& LogWatch::Current() {
    return *currentWatch;
}

int LogWatch::Take(std::string_view text) {
    const std::scoped_lock lock(_mutex);
    return static_cast<int>(std::erase_if(_messages, [&](const auto& message) { return Mentions(message, text); }));
}

void LogWatch::ForgetAllButErrors() {
    const std::scoped_lock lock(_mutex);
    std::erase_if(_messages, [](const LogMessage& message) { return message.Type < LogType::Error; });
}

void LogWatch::Allow(std::string text) {
    const std::scoped_lock lock(_mutex);
    _allowed.push_back(std::move(text));
}

} // namespace kovar
