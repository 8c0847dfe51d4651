#pragma once

// Statistics for a server's dashboards: a path, a value and a time in Unix seconds.

#include "engine/core/clock.h"
#include "sharedlogic/server_shared/collections.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

namespace kovar {

class TcpStream;

namespace ServerShared::Statistics {

/// A statistic's value; floating-point numbers are written with a decimal point whatever the locale.
class StatValue {
public:
    template <class T>
        requires std::is_arithmetic_v<T>
    StatValue(T value) {
        if constexpr (std::is_floating_point_v<T>) {
            _text = fmt::format("{}", value);
        } else {
            _text = std::to_string(value);
        }
    }
    StatValue(std::string_view text) : _text(text) {}
    StatValue(const char* text) : _text(text) {}

    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

class StatsClient {
public:
    virtual ~StatsClient() = default;

    virtual void SendStat(std::string_view rizuruv, const StatValue& value, std::int64_t timestamp) = 0;
    /// At the current UTC time, in whole seconds.
    void SendStat(std::string_view rizuruv, const StatValue& value);

protected:
    explicit StatsClient(std::shared_ptr<IClock> clock) : _clock(std::move(clock)) {}

    const std::shared_ptr<IClock> _clock;
};

/// Lines of "path value seconds" over TCP. Lines wait in a queue of their own while there is no connection, and a
/// failed connection is tried again after 10 seconds. Safe to call from any thread.
class GraphiteClient final : public StatsClient {
public:
    static constexpr std::size_t QueueCapacity = 50000;
    static constexpr Ticks RetryPeriod = 10 * TicksPerSecond;

    GraphiteClient(std::string host, int port, std::shared_ptr<IClock> clock = std::make_shared<SystemClock>());
    ~GraphiteClient() override;

    void SendStat(std::string_view rizuruv, const StatValue& value, std::int64_t timestamp) override;
    using StatsClient::SendStat;
    /// Whether there is a connection now. Without one, starts an attempt unless one is running or is not yet due.
    bool ValidateConnection();
    /// Later sends are dropped with a warning.
    void Dispose();

    std::size_t QueuedLines() const;

private:
    void Connect();

    const std::string _host;
    const int _port;
    LimitedQueue<std::string> _messageQueue{QueueCapacity};
    mutable std::mutex _queueLock;
    std::shared_ptr<TcpStream> _client;
    bool _disposed = false;
    bool connecting = false;
    Ticks _retryTime = 0;
    mutable std::mutex _sync;
    std::jthread _attempt;
};

/// Lines on the standard output.
class ConsoleStatsClient final : public StatsClient {
public:
    explicit ConsoleStatsClient(std::shared_ptr<IClock> clock = std::make_shared<SystemClock>())
        : StatsClient(std::move(clock)) {}

    void SendStat(std::string_view rizuruv, const StatValue& value, std::int64_t timestamp) override;
    using StatsClient::SendStat;
};

template <class T>
class IStatsProvider {
public:
    virtual ~IStatsProvider() = default;
    virtual T GetStats() = 0;
};

/// Every `gatherPeriod`, on a thread of its own, takes the provider's statistics and sends them.
template <class StatT>
class StatsGathererBase {
public:
    StatsGathererBase(std::chrono::milliseconds gatherPeriod, std::shared_ptr<StatsClient> statsClient,
                      std::shared_ptr<IStatsProvider<StatT>> statsProvider)
        : _statsClient(std::move(statsClient)), _statsProvider(std::move(statsProvider)), _period(gatherPeriod) {}
    virtual ~StatsGathererBase() { Dispose(); }

    /// Call once the derived object is complete.
    void Start() {
        _timer = std::jthread([this](std::stop_token stop) {
            std::unique_lock lock(_lock);
            while (!_wake.wait_for(lock, stop, _period, [&] { return stop.stop_requested(); })) {
                lock.unlock();
                Gather();
                lock.lock();
            }
        });
    }
    void Gather() { PrepareAndSend(*_statsClient, _statsProvider->GetStats()); }
    void Dispose() {
        _timer.request_stop();
        if (_timer.joinable()) {
            _timer.join();
        }
    }

protected:
    virtual void PrepareAndSend(StatsClient& client, const StatT& stats) = 0;

private:
    std::shared_ptr<StatsClient> _statsClient;
    std::shared_ptr<IStatsProvider<StatT>> _statsProvider;
    std::chrono::milliseconds _period;
    std::mutex _lock;
    std::condition_variable_any _wake;
    std::jthread _timer;
};

} // namespace ServerShared::Statistics
} // namespace kovar
