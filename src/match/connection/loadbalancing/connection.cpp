/*
 * Runs one connection's reading and writing over a stream and matches replies to requests. Senders
 * put records in the outbox, from which WriteLoop takes them; ReadLoop passes each incoming record
 * to Dispatch, which serves a waiting reply callback, then the handler for the type, then
 * ProcessMessage. One mutex guards the outbox, the callbacks, the handlers, the address and the
 * token. It is not recursive, so callbacks, handlers and stream operations run without it.
 */
#include "match/connection/loadbalancing/connection.h"

#include "engine/sockets/tcp_stream.h"
#include "match/connection/loadbalancing/tcp_utils.h"

#include <thread>

namespace kovar::NetTransport {

void Connection::MainLoop(TcpStream& stream) {
    OnConnectionEstablished(stream);

    // Whichever loop ends first stops the other, and both have ended before the stream goes back to the driver: a
    // loop left running would go on with a stream that is about to be closed.
    CancellationSource stopLoops;
    // Fires when the driver cancels or when the sibling loop has ended.
    const CancellationToken cancel = CancellationToken::Linked(Cancellation(), stopLoops.Token());
    std::mutex outcomeMutex;
    std::exception_ptr outcome;
    bool decided = false;
    // Keeps the outcome of the loop that ends first. The other one is then usually cancelled, and
    // its OperationCancelled must not hide the real cause. Catching everything also keeps
    // exceptions from leaving the writer's thread.
    auto run = [&](auto&& loop) {
        std::exception_ptr failure;
        try {
            loop();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::scoped_lock lock(outcomeMutex);
        if (!decided) {
            decided = true;
            outcome = failure;
        }
        stopLoops.Cancel();
    };
    std::thread writer([&] { run([&] { WriteLoop(stream, cancel); }); });
    run([&] { ReadLoop(stream, cancel); });
    writer.join();

    if (!outcome) {
        return;
    }
    try {
        std::rethrow_exception(outcome);
    } catch (const OperationCancelled&) {
        throw;
    } catch (...) {
        OnConnectionLost(outcome);
    }
}

void Connection::ReadLoop(TcpStream& stream, const CancellationToken& cancel) {
    // Kept across the reads of one stream and new for each run, so nothing left over from a
    // dropped stream reaches the next one.
    std::string pending;
    while (!cancel.IsCancelled()) {
        Dispatch(NetMasterServer::TcpUtilsAsync::ReadMessageAsync(stream, pending, cancel));
    }
}

void Connection::Dispatch(const MessagePtr& message) {
    Receiver receiver;
    Handler handler;
    {
        const std::scoped_lock lock(_mutex);
        if (const auto found = _receivers.find(message->MessageId); found != _receivers.end()) {
            // Removed before it is called, which makes the callback run once and leaves the id
            // free for a new request.
            receiver = std::move(found->second);
            _receivers.erase(found);
        }
        if (const auto found = _handlers.find(message->TypeName()); found != _handlers.end()) {
            handler = found->second;
        }
    }
    if (receiver) {
        receiver(message);
    }
    if (handler) {
        if (MessagePtr answer = handler(message)) {
            // The copied id is what lets the requester's own Dispatch find its callback.
            answer->MessageId = message->MessageId;
            SendMessage(std::move(answer));
        }
    }
    ProcessMessage(message);
}

void Connection::WriteLoop(TcpStream& stream, const CancellationToken& cancel) {
    while (!cancel.IsCancelled()) {
        MessagePtr head;
        {
            const std::scoped_lock lock(_mutex);
            if (!_outbox.empty()) {
                // The record stays at the front while it is written. If the write throws, it is
                // still there for the next run on a new stream.
                head = _outbox.front();
            }
        }
        if (head) {
            NetMasterServer::TcpUtilsAsync::WriteMessageAsync(stream, *head, cancel);
            const std::scoped_lock lock(_mutex);
            if (!_outbox.empty() && _outbox.front() == head) {
                _outbox.pop_front();
            }
        }
        // The pause also follows an empty look at the outbox, so a new record may wait about 30
        // ms, and at most some 33 records leave per second.
        std::this_thread::sleep_for(std::chrono::milliseconds(WritePauseMilliseconds));
    }
}

void Connection::SendMessage(MessagePtr message) {
    const std::scoped_lock lock(_mutex);
    _outbox.push_back(std::move(message));
}

void Connection::SendMessage(MessagePtr message, Receiver response) {
    {
        const std::scoped_lock lock(_mutex);
        // The callback is registered before the record is queued; otherwise a quick reply could
        // arrive while nobody waits for it. The inner scope frees the mutex for the other
        // SendMessage.
        _receivers[message->MessageId] = std::move(response);
    }
    SendMessage(std::move(message));
}

std::future<MessagePtr> Connection::SendMessageAsync(MessagePtr message) {
    // Shared because std::function needs a copyable callable and a promise can only be moved. If a
    // later request with the same id replaces the callback, the promise is destroyed and the
    // future reports broken_promise.
    auto promise = std::make_shared<std::promise<MessagePtr>>();
    auto future = promise->get_future();
    SendMessage(std::move(message), [promise](const MessagePtr& reply) { promise->set_value(reply); });
    return future;
}

std::string Connection::RemoteIP() const {
    const std::scoped_lock lock(_mutex);
    return _remoteIp;
}

void Connection::SetRemoteIP(std::string address) {
    const std::scoped_lock lock(_mutex);
    _remoteIp = std::move(address);
}

CancellationToken Connection::Cancellation() const {
    const std::scoped_lock lock(_mutex);
    return _cancellation;
}

void Connection::SetCancellation(CancellationToken token) {
    const std::scoped_lock lock(_mutex);
    // A running MainLoop keeps the token it started with; a new one counts from the next run.
    _cancellation = std::move(token);
}

std::size_t Connection::OutboxSize() const {
    const std::scoped_lock lock(_mutex);
    return _outbox.size();
}

void Connection::AddHandler(std::string_view typeName, Handler handler) {
    const std::scoped_lock lock(_mutex);
    _handlers.insert_or_assign(std::string(typeName), std::move(handler));
}

// The pointer must not be null, since rethrowing a null exception_ptr is undefined.
std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "An unknown failure";
    }
}

Failure ToFailure(const std::exception_ptr& failure, std::string source) {
    return {Describe(failure), std::move(source)};
}

} // namespace kovar::NetTransport
