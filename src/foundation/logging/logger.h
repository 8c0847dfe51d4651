#pragma once

#include <string_view>

namespace kovar {

/// What the game-server protocol code logs through.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual void Log(std::string_view message) = 0;
    virtual void LogError(std::string_view message) = 0;
    virtual void LogWarning(std::string_view message) = 0;
};

/// Ignores everything.
class LoggerStub final : public ILogger {
public:
    void Log(std::string_view) override {}
    void LogError(std::string_view) override {}
    void LogWarning(std::string_view) override {}
};

/// For a logger that may be null.
namespace ILoggerExtensions {

inline void ConditionalLog(ILogger* logger, std::string_view message) {
    if (logger) {
        logger->Log(message);
    }
}

inline void ConditionalLogError(ILogger* logger, std::string_view message) {
    if (logger) {
        logger->LogError(message);
    }
}

inline void ConditionalLogWarning(ILogger* logger, std::string_view message) {
    if (logger) {
        logger->LogWarning(message);
    }
}

} // namespace ILoggerExtensions
} // namespace kovar
