#pragma once

#include "engine/sockets/cancellation.h"
#include "match/connection/messaging/tcp_message.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace kovar {
class TcpStream;
}

namespace kovar::Messaging {

/// Records over one TCP connection that it keeps up by itself: it connects on a worker thread, tries again after a
/// second (five seconds after five failures), and writes on a thread of its own. Everything it reports reaches the
/// listeners in Update, on the main thread; nothing that it does there waits on the network.
class TcpClientMessageProvider {
public:
    static constexpr int MaxConnectionRetries = 5;

    struct Statistics {
        std::atomic<std::uint64_t> BytesReceived{0};
        std::atomic<std::uint64_t> BytesSent{0};
        std::atomic<std::uint64_t> MessagesCount{0};
        std::atomic<std::uint64_t> Errors{0};
    };

    TcpClientMessageProvider(std::string host, std::uint16_t port);
    ~TcpClientMessageProvider();
    TcpClientMessageProvider(const TcpClientMessageProvider&) = delete;
    TcpClientMessageProvider& operator=(const TcpClientMessageProvider&) = delete;

    void Start();
    /// Joins the workers; Start may follow.
    void Stop();
    bool IsConnected() const { return _connected; }

    /// Queued for the connection; dropped when there is none by the time it would be written.
    void Notify(int target, int type, Bytes data);
    /// The handler gets the answer's data, or nullopt when the connection ends first.
    int Request(int target, int type, Bytes data, std::function<void(std::optional<Bytes>)> answerHandler);

    void Update();

    std::function<void(const Message&)> OnMessage;
    std::function<void()> OnConnected;
    std::function<void()> OnDisconnected;
    std::function<void()> OnConnectionError;

    const Statistics& Stats() const { return _stats; }

private:
    void Run(CancellationToken cancel);
    void Write(TcpStream& stream, const CancellationToken& cancel);
    void Post(std::function<void()> action);
    void DropAwaiters();

    std::string _host;
    std::uint16_t _port;
    std::atomic<bool> _connected{false};
    CancellationSource _stop;
    std::thread _worker;
    Statistics _stats;

    std::mutex _lock;
    std::condition_variable _changed;
    std::deque<Message> _pendingMessages;
    std::vector<std::function<void()>> _syncQueue;
    std::uint64_t _connection = 0;

    int _nextTag = 0;
    std::map<int, std::function<void(std::optional<Bytes>)>> _answerAwaiters;
};

} // namespace kovar::Messaging
