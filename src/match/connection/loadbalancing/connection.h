#pragma once

// A duplex message connection over one TCP stream. MainLoop runs a read loop and a write loop side by side on the
// caller's worker thread; records may be queued from any thread at any time, also while no stream is up, and a record
// leaves the outbox only once it has been written. The outbox and the reply callbacks outlive a run of MainLoop, so
// that a driver can run the same connection again on a new stream after a drop.

#include "engine/sockets/cancellation.h"
#include "match/connection/loadbalancing/master_server_protocol.h"

#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>

namespace kovar {

class TcpStream;

namespace NetTransport {

using MasterServerProtocol::Message;
using MasterServerProtocol::MessagePtr;

/// Why a connection or a request failed: what happened, and who says so.
struct Failure {
    std::string Message;
    std::string Source;
};

class IConnection {
public:
    virtual ~IConnection() = default;

    /// Blocks until the loops have ended. Throws OperationCancelled when the token fired inside an operation, and
    /// whatever the established or lost step throws; a lost stream returns normally.
    virtual void MainLoop(TcpStream& stream) = 0;
    virtual void SendMessage(MessagePtr message) = 0;

    virtual std::string RemoteIP() const = 0;
    virtual void SetRemoteIP(std::string address) = 0;
    virtual CancellationToken Cancellation() const = 0;
    virtual void SetCancellation(CancellationToken token) = 0;
};

class Connection : public IConnection {
public:
    using Receiver = std::function<void(const MessagePtr&)>;
    /// Answers a record of one type; a non-null answer goes back with the request's MessageId.
    using Handler = std::function<MessagePtr(const MessagePtr&)>;

    /// Between two records of the write loop.
    static constexpr int WritePauseMilliseconds = 30;

    void MainLoop(TcpStream& stream) final;

    void SendMessage(MessagePtr message) final;
    /// `response` runs once, on the reading thread, for the first record that comes with this one's MessageId. It
    /// replaces a callback already waiting for that id.
    void SendMessage(MessagePtr message, Receiver response);
    /// No time limit: a reply that never comes leaves the future unready.
    std::future<MessagePtr> SendMessageAsync(MessagePtr message);
    /// The reply as `T`; a reply of another type fails the future with std::bad_cast.
    template <class T>
    std::future<std::shared_ptr<T>> SendMessageAsync(MessagePtr message);

    std::string RemoteIP() const final;
    void SetRemoteIP(std::string address) final;
    CancellationToken Cancellation() const final;
    void SetCancellation(CancellationToken token) final;

    std::size_t OutboxSize() const;

protected:
    /// Each runs on the worker thread. A throw from the first two makes MainLoop throw; from ProcessMessage it ends the
    /// read loop as a lost stream does.
    virtual void OnConnectionEstablished(TcpStream& /*stream*/) {}
    virtual void OnConnectionLost(const std::exception_ptr& /*failure*/) {}
    virtual void ProcessMessage(const MessagePtr& /*message*/) {}

    /// The handler for records named `typeName` ("ReserveSlotRequest"); a later one replaces an earlier one.
    void AddHandler(std::string_view typeName, Handler handler);

private:
    void ReadLoop(TcpStream& stream, const CancellationToken& cancel);
    void WriteLoop(TcpStream& stream, const CancellationToken& cancel);
    void Dispatch(const MessagePtr& message);

    mutable std::mutex _mutex;
    std::string _remoteIp;
    CancellationToken _cancellation;
    std::deque<MessagePtr> _outbox;
    std::map<Guid, Receiver> _receivers;
    std::map<std::string, Handler, std::less<>> _handlers;
};

template <class T>
std::future<std::shared_ptr<T>> Connection::SendMessageAsync(MessagePtr message) {
    auto promise = std::make_shared<std::promise<std::shared_ptr<T>>>();
    auto future = promise->get_future();
    SendMessage(std::move(message), [promise](const MessagePtr& reply) {
        auto converted = std::dynamic_pointer_cast<T>(reply);
        if (reply && !converted) {
            promise->set_exception(std::make_exception_ptr(std::bad_cast()));
        } else {
            promise->set_value(std::move(converted));
        }
    });
    return future;
}

/// What a failure says, for a log line.
std::string Describe(const std::exception_ptr& failure);
/// A failure as a thrown exception reports it; `source` is for those that carry none of their own.
Failure ToFailure(const std::exception_ptr& failure, std::string source);

} // namespace NetTransport
} // namespace kovar
