#pragma once

#include "engine/core/clock.h"
#include "engine/sockets/cancellation.h"
#include "match/connection/messaging/socket_context.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace kovar {
class IUpdateProvider;
class TcpStream;
enum class AddressFamily;
} // namespace kovar

namespace kovar::Messaging {

struct MessageStatistics {
    std::atomic<std::uint64_t> BytesReceived{0};
    std::atomic<std::uint64_t> BytesSent{0};
    /// A listening side's; they stay 0 on a client.
    std::atomic<std::uint64_t> ConnectionsTotal{0};
    std::atomic<std::uint64_t> ConnectionsCurrent{0};
    std::atomic<std::uint64_t> NotifyCount{0};
    std::atomic<std::uint64_t> RequestCount{0};
    std::atomic<std::uint64_t> AnswerCount{0};
    std::atomic<std::uint64_t> MessagesCount{0};
};

/// Times the round trip of one ping at a time.
class PingHandler final : public IMessageHandler {
public:
    explicit PingHandler(IClock& clock) : _clock(clock) {}

    /// Starts timing unless a ping is already out.
    void Register(int tag);
    void Reset();
    void Handle(int sender, const std::optional<Bytes>& data, int tag,
                const std::shared_ptr<IAnswerContext>& answerContext) override;
    void Error(int /*tag*/) override {}

    bool Busy() const { return _busy; }
    /// How long the ping has been out.
    double BusyTime() const { return _busy ? _clock.Seconds() - _sentAt : 0; }
    /// Of the last answered ping, in seconds.
    double Rtt() const { return _rtt; }

private:
    IClock& _clock;
    bool _busy = false;
    int _tag = 0;
    double _sentAt = 0;
    double _rtt = 0;
};

/// Answers one request, at most once, on whatever connection is current by then.
class TcpAnswerContext final : public IAnswerContext {
public:
    using SocketSource = std::function<std::shared_ptr<SocketContext>()>;

    TcpAnswerContext(std::shared_ptr<SocketContext> socketContext, int tag,
                     std::shared_ptr<MessageStatistics> statistics);
    /// Asks the source again when it answers, so that an answer given after a reconnection takes the new connection.
    TcpAnswerContext(SocketSource socketFunc, int tag, std::shared_ptr<MessageStatistics> statistics);

    bool AnswerSent() const override {
        const std::scoped_lock guard(_lock);
        return _answerSent;
    }
    bool Answer(int type, Bytes data) override;

private:
    SocketSource _socketFunc;
    std::shared_ptr<SocketContext> _socketContext;
    std::shared_ptr<MessageStatistics> _statistics;
    Message _message;
    mutable std::mutex _lock;
    bool _answerSent = false;
};

/// The client end of a message connection, which it keeps up by itself: it connects in the background, tries again a
/// second after each attempt began (five seconds from the fifth failure on, alternating IPv4 and IPv6), pings once a
/// second and drops a connection whose ping stays unanswered for 15 s. Its update, on the main thread, never waits on
/// the network: it polls for at most 1 ms and takes at most one record a frame.
class TcpClientMessageProvider final : public IMessageProviderEvents, public IMessageSender {
public:
    static constexpr int MaxConnectionRetries = 5;
    static constexpr double MaxReconnectDelay = 5;
    static constexpr double PingInterval = 1;
    static constexpr double ConnectionTimeout = 15;

    /// With an update source the provider ticks on its frames; without one its owner calls Update.
    TcpClientMessageProvider(std::string host, int port, IUpdateProvider* updates = nullptr,
                             IClock& clock = DefaultClock());
    ~TcpClientMessageProvider() override;
    TcpClientMessageProvider(const TcpClientMessageProvider&) = delete;
    TcpClientMessageProvider& operator=(const TcpClientMessageProvider&) = delete;

    bool IsConnected() const override { return _isConnected; }
    void Start() override;
    /// Keeps the records not yet sent, the requests waiting for answers and the count of attempts.
    void Stop() override;
    bool IsValid() const override { return _isValid; }
    /// The target is not carried: the connection has one peer.
    void Notify(int target, int type, Bytes data) override;
    void Notify(const std::vector<int>& targets, int type, const Bytes& data) override;
    int Request(int target, int type, Bytes data, std::shared_ptr<IMessageHandler> answerHandler) override;

    void Update();

    const MessageStatistics& Stats() const { return *_stats; }
    const PingHandler& Ping() const { return *_pingHandler; }
    int ConnectionRetry() const { return _connectionRetry; }

private:
    struct Client {
        AddressFamily Family;
        /// Null until a connect succeeds.
        std::shared_ptr<TcpStream> Stream;
    };
    /// The connection that answers go out on; answer contexts may use it from other threads, and outlive the
    /// provider.
    struct CurrentContext {
        std::mutex Lock;
        std::shared_ptr<SocketContext> Context;
    };

    static IClock& DefaultClock();

    bool ValidateConnection();
    void ResetClient();
    void ConnectionEnd(std::uint64_t attempt, std::shared_ptr<TcpStream> stream, const std::string& error);
    void SendPing();
    void SendMessage(const Message& message);
    void Post(std::function<void()> action);
    void JoinConnect();
    bool ClientConnected() const;
    void SetSocketContext(std::shared_ptr<SocketContext> context);
    void CloseClient();

    std::shared_ptr<PingHandler> _pingHandler;
    double _connectionRetryDelay = 1;
    std::string _host;
    int _port;
    IClock& _clock;
    Subscription _updates;
    std::shared_ptr<Client> _client;
    std::shared_ptr<SocketContext> _socketContext;
    std::shared_ptr<CurrentContext> _current = std::make_shared<CurrentContext>();
    double _lastConnect = -1e9;
    int _connectionRetry = 0;
    bool _started = false;
    int _tag = 0;
    std::map<int, std::shared_ptr<IMessageHandler>> _answerAwaiters;
    bool _connectionInProgress = false;
    std::mutex _syncLock;
    std::deque<std::function<void()>> _syncQueue;
    double _lastPing = -1e9;
    Bytes _emptyPingMessage{0};
    bool _isValid = false;
    bool _isConnected = false;
    std::deque<Message> _pendingMessages;
    std::shared_ptr<MessageStatistics> _stats = std::make_shared<MessageStatistics>();

    std::uint64_t _attempt = 0;
    CancellationSource _connectCancel;
    std::thread _connectThread;
    bool _disposed = false;
};

} // namespace kovar::Messaging
