/*
 * Turns statistics into text lines and delivers them to a TCP server or the console. A send first
 * asks ValidateConnection for a stream, which may start Connect on a thread of its own; until that
 * succeeds, lines gather in the queue, and the next send with a connection writes them out first.
 * The connection state is guarded by _sync and the queue by _queueLock; where both are held,
 * _queueLock is taken first.
 */
#include "sharedlogic/server_shared/stats_client.h"

#include "engine/core/console.h"
#include "engine/sockets/tcp_stream.h"

#include <cstdio>

namespace kovar::ServerShared::Statistics {
namespace {

constexpr float ConnectTimeoutSeconds = 5;

std::int64_t UnixSeconds(Ticks utc) {
    const Ticks sinceEpoch = utc - UnixEpochTicks;
    // Rounds down on both sides of the epoch: 1.5 seconds before it gives -2, where plain division
    // would give -1.
    return sinceEpoch >= 0 ? sinceEpoch / TicksPerSecond : -((-sinceEpoch + TicksPerSecond - 1) / TicksPerSecond);
}

} // namespace

void StatsClient::SendStat(std::string_view rizuruv, const StatValue& value) {
    SendStat(rizuruv, value, UnixSeconds(_clock->UtcNow()));
}

GraphiteClient::GraphiteClient(std::string host, int port, std::shared_ptr<IClock> clock)
    : StatsClient(std::move(clock)), _host(std::move(host)), _port(port) {
    // Starts the first attempt early, without waiting for its result.
    ValidateConnection();
}

GraphiteClient::~GraphiteClient() {
    Dispose();
}

bool GraphiteClient::ValidateConnection() {
    std::scoped_lock lock(_sync);
    if (_disposed) {
        return false;
    }
    if (_client) { // a write that fails drops it
        return true;
    }
    if (connecting || _retryTime > _clock->UtcNow()) {
        return false;
    }
    connecting = true;
    // Counted from the start of the attempt: one that fails after 5 seconds leaves 5 more to wait.
    _retryTime = _clock->UtcNow() + RetryPeriod;
    if (_client) {
        _client->Close();
        _client.reset();
    }
    if (_attempt.joinable()) {
        _attempt.join(); // it has ended: it clears `connecting` last
    }
    _attempt = std::jthread([this] { Connect(); });
    // Even a quick attempt only shows in a later call.
    return false;
}

void GraphiteClient::Connect() {
    std::shared_ptr<TcpStream> connection;
    try {
        // Connecting may block, so it runs without the lock and senders can go on queueing.
        connection = TcpStream::Connect(_host, static_cast<std::uint16_t>(_port), {}, ConnectTimeoutSeconds);
    } catch (const std::exception& error) {
        Console::Warning("{}:{} connection error: {}", _host, _port, error.what());
    }
    std::scoped_lock lock(_sync);
    // After Dispose the new stream is let go instead of stored.
    if (!_disposed) {
        _client = std::move(connection);
    }
    connecting = false;
}

void GraphiteClient::SendStat(std::string_view rizuruv, const StatValue& value, std::int64_t timestamp) {
    std::string line = fmt::format("{} {} {}\n", rizuruv, value.Text(), timestamp);
    std::shared_ptr<TcpStream> client;
    {
        // The lock ends with this block because ValidateConnection takes the same mutex, which is
        // not recursive.
        std::scoped_lock lock(_sync);
        if (_disposed) {
            Console::Warning("Can't send stat {}. Client disposed", std::string_view(line).substr(0, line.size() - 1));
            return;
        }
    }
    if (ValidateConnection()) {
        std::scoped_lock lock(_sync);
        // The shared copy keeps the stream object alive if another thread resets _client during
        // the write.
        client = _client;
    }
    // Held through the writes, so lines of different threads neither mix nor overtake the queued
    // ones.
    std::scoped_lock queueLock(_queueLock);
    if (client) {
        try {
            while (!_messageQueue.empty()) {
                client->WriteAll(_messageQueue.front(), {});
                // Removed only after the write succeeds, so a line that fails stays at the front
                // for the next try.
                _messageQueue.pop();
            }
            client->WriteAll(line, {});
            return;
        } catch (const std::exception& error) {
            Console::Warning("Can't send stat. Error: {}", error.what());
            std::scoped_lock lock(_sync);
            // Another thread may have put a new connection in place by now, and that one must
            // stay.
            if (_client == client) {
                _client.reset(); // the next send connects anew
            }
        }
    }
    // Reached without a connection or after a failed write. A full queue drops its oldest line.
    _messageQueue.Enqueue(std::move(line));
}

void GraphiteClient::Dispose() {
    {
        std::scoped_lock lock(_sync);
        _disposed = true;
        if (_client) {
            _client->Close();
            _client.reset();
        }
    }
    // Joined outside the lock, since Connect needs it to finish. This can wait for an attempt in
    // progress.
    if (_attempt.joinable()) {
        _attempt.join();
    }
}

std::size_t GraphiteClient::QueuedLines() const {
    std::scoped_lock lock(_queueLock);
    return _messageQueue.size();
}

void ConsoleStatsClient::SendStat(std::string_view rizuruv, const StatValue& value, std::int64_t timestamp) {
    std::fputs(fmt::format("'{}': '{}' ({})\n", rizuruv, value.Text(), timestamp).c_str(), stdout);
}

} // namespace kovar::ServerShared::Statistics
