#pragma once

#include "engine/core/console.h"

#include <mutex>
#include <string>
#include <vector>

namespace kovar {

/// Hears the console for the length of a test, and fails the test for any error or exception that it did not claim.
/// Every test runs under one.
class LogWatch {
public:
    LogWatch();
    ~LogWatch();

    static LogWatch& Current();

    /// Claims the messages so far that contain `text`, whatever their level, and returns how many there were.
    int Take(std::string_view text);
    /// Errors that contain `text` may come at any time, or not at all.
    void Allow(std::string text);
    /// Drops the messages so far below the error level, which a long run would otherwise hold in memory.
    void ForgetAllButErrors();

private:
    std::mutex _mutex;
    std::vector<LogMessage> _messages;
    std::vector<std::string> _allowed;
    Console::Listener _listener;
};

/// EXPECT_EQ(Logged("Unable to merge"), 1);
inline int Logged(std::string_view text) {
    return LogWatch::Current().Take(text);
}

} // namespace kovar
