/*
 * Keeps a client's message connection to one host and port alive, and carries notifications,
 * requests and answers over it. Update drives it: it runs what the connecting thread posted,
 * reconnects when needed, sends waiting messages and a ping, then reads from the socket. The
 * connecting thread hands its result over through Post, so connection state changes on the
 * updating thread alone. Each attempt has a number, and Stop raises it, so a late result is
 * recognised and dropped. Answers find their handlers by tag.
 */
#include "match/connection/messaging/tcp_client_message_provider.h"

#include "engine/core/console.h"
#include "engine/sockets/tcp_stream.h"
#include "foundation/updates/update_provider.h"

#include <stdexcept>
#include <system_error>

namespace kovar::Messaging {
namespace {

// Seconds between the starts of two attempts, restored after each success; Update switches to
// MaxReconnectDelay once MaxConnectionRetries attempts in a row have failed to connect.
constexpr double ConnectionRetryDelay = 1;
constexpr float ConnectTimeoutSeconds = 15;

std::string_view FamilyName(AddressFamily family) {
    return family == AddressFamily::V6 ? "InterNetworkV6" : family == AddressFamily::V4 ? "InterNetwork" : "";
}

} // namespace

void PingHandler::Register(int tag) {
    // A ping still waiting keeps its tag and start time, so its waiting time goes on growing.
    if (_busy) {
        return;
    }
    _busy = true;
    _tag = tag;
    _sentAt = _clock.Seconds();
}

void PingHandler::Reset() {
    _busy = false;
    _sentAt = 0;
}

void PingHandler::Handle(int /*sender*/, const std::optional<Bytes>& /*data*/, int tag,
                         const std::shared_ptr<IAnswerContext>& /*answerContext*/) {
    // The tag must match, so a late answer to an earlier ping does not change the measured round
    // trip.
    if (_busy && tag == _tag) {
        _rtt = BusyTime();
        Reset();
    }
}

TcpAnswerContext::TcpAnswerContext(std::shared_ptr<SocketContext> socketContext, int tag,
                                   std::shared_ptr<MessageStatistics> statistics)
    : _socketContext(std::move(socketContext)), _statistics(std::move(statistics)),
      _message{.Tag = tag, .Answer = true} {}

// Takes a source instead of a fixed context: Answer asks it again, so the answer goes over the
// connection that is current at that moment.
TcpAnswerContext::TcpAnswerContext(SocketSource socketFunc, int tag, std::shared_ptr<MessageStatistics> statistics)
    : _socketFunc(std::move(socketFunc)), _statistics(std::move(statistics)), _message{.Tag = tag, .Answer = true} {
    _socketContext = _socketFunc();
}

bool TcpAnswerContext::Answer(int type, Bytes data) {
    // Held throughout, so that of two threads answering the same request only one can write.
    const std::scoped_lock guard(_lock);
    if (_answerSent) {
        return false;
    }
    try {
        _message.Type = type;
        _message.Data = std::move(data);
        if (_socketFunc) {
            _socketContext = _socketFunc();
        }
        if (!_socketContext) {
            throw std::runtime_error("There is no connection");
        }
        const std::size_t count = _socketContext->SendMessage(_message);
        // Set even when 0 bytes were written, so a failed send uses up the answer. Without a
        // connection the throw above comes first, and a later call may try again.
        _answerSent = true;
        _statistics->BytesSent += count;
        ++_statistics->AnswerCount;
        return count != 0;
    } catch (const std::exception& error) {
        Console::Error("Can't send answer. {}", error.what());
        return false;
    }
}

IClock& TcpClientMessageProvider::DefaultClock() {
    // Lives until the process ends, so providers may keep a reference to it.
    static SystemClock clock;
    return clock;
}

TcpClientMessageProvider::TcpClientMessageProvider(std::string host, int port, IUpdateProvider* updates, IClock& clock)
    : _pingHandler(std::make_shared<PingHandler>(clock)), _host(std::move(host)), _port(port), _clock(clock),
      _client(std::make_shared<Client>(Client{AddressFamily::V4, nullptr})) {
    // Without an update provider nothing is subscribed, and Update has to be called from elsewhere
    // for a connection to come about.
    if (updates) {
        _updates = updates->OnUpdate.Listen([this] { Update(); });
    }
}

TcpClientMessageProvider::~TcpClientMessageProvider() {
    _disposed = true;
    _updates = {};
    ++_attempt;
    _connectCancel.Cancel();
    // The thread must have ended before the members go, since it posts into this object's queue.
    // Cancelling first keeps the wait short, and no event is raised from here.
    JoinConnect();
    CloseClient();
    if (_socketContext) {
        _socketContext->Close();
    }
    SetSocketContext(nullptr);
}

void TcpClientMessageProvider::Post(std::function<void()> action) {
    const std::scoped_lock guard(_syncLock);
    _syncQueue.push_back(std::move(action));
}

void TcpClientMessageProvider::JoinConnect() {
    if (_connectThread.joinable()) {
        _connectThread.join();
    }
}

bool TcpClientMessageProvider::ClientConnected() const {
    return _client->Stream && _client->Stream->IsOpen();
}

// Kept twice: `_socketContext` for the updating thread, which reads it without a lock, and the
// locked copy for answer contexts on other threads. The locked holder is shared, so an answer
// context that outlives the provider finds null there.
void TcpClientMessageProvider::SetSocketContext(std::shared_ptr<SocketContext> context) {
    _socketContext = context;
    const std::scoped_lock guard(_current->Lock);
    _current->Context = std::move(context);
}

void TcpClientMessageProvider::CloseClient() {
    if (_client->Stream) {
        _client->Stream->Close();
    }
}

void TcpClientMessageProvider::Start() {
    if (_disposed) {
        return;
    }
    // Begins the first attempt at once where the retry delay allows it, instead of at the next
    // Update.
    ValidateConnection();
    _started = true;
}

void TcpClientMessageProvider::Stop() {
    // Remembered because the flag is cleared before the event, so a listener already sees a
    // stopped provider.
    const bool wasConnected = _isConnected;
    _started = false;
    // An attempt still under way is abandoned: its end is ignored.
    ++_attempt;
    _connectCancel.Cancel();
    _connectionInProgress = false;
    CloseClient();
    // A new client starts with IPv4 again.
    _client = std::make_shared<Client>(Client{AddressFamily::V4, nullptr});
    _isValid = false;
    _isConnected = false;
    _pingHandler->Reset();
    if (_socketContext) {
        _socketContext->Close();
    }
    // From here on, messages are queued until the next connection.
    SetSocketContext(nullptr);
    if (wasConnected) {
        OnDisconnected.RaiseGuarded();
    }
}

void TcpClientMessageProvider::Notify(int /*target*/, int type, Bytes data) {
    SendMessage({type, std::move(data), 0, false});
    ++_stats->NotifyCount;
}

// There is one connection and the target is ignored, so three targets mean the same record sent
// three times.
void TcpClientMessageProvider::Notify(const std::vector<int>& targets, int type, const Bytes& data) {
    for (const int target : targets) {
        Notify(target, type, data);
    }
}

int TcpClientMessageProvider::Request(int /*target*/, int type, Bytes data,
                                      std::shared_ptr<IMessageHandler> answerHandler) {
    const int tag = ++_tag;
    // A handler is stored before the request goes out; Update removes it with the answer, and
    // ResetClient drops those still waiting.
    if (answerHandler) {
        _answerAwaiters[tag] = std::move(answerHandler);
    }
    SendMessage({type, std::move(data), tag, false});
    ++_stats->RequestCount;
    return tag;
}

void TcpClientMessageProvider::SendMessage(const Message& message) {
    if (!_socketContext) {
        _pendingMessages.push_back(message);
        return;
    }
    const std::size_t count = _socketContext->SendMessage(message);
    // A send that writes nothing is not queued again here; the cleared flag makes a later Update
    // reset the client.
    _isValid = count > 0;
    _stats->BytesSent += count;
}

// Reads at most one record a call, so a backlog is worked off over several updates.
void TcpClientMessageProvider::Update() {
    // Each action is taken under the lock and run outside it, so that one may start an attempt whose thread posts.
    for (;;) {
        std::function<void()> action;
        {
            const std::scoped_lock guard(_syncLock);
            if (_syncQueue.empty()) {
                break;
            }
            action = std::move(_syncQueue.front());
            _syncQueue.pop_front();
        }
        action();
    }
    // Posted actions run even after a stop, so that ConnectionEnd can close the stream of an
    // abandoned attempt.
    if (!_started || _disposed) {
        return;
    }
    if (_connectionRetry == MaxConnectionRetries) {
        _connectionRetryDelay = MaxReconnectDelay;
    }
    if (!ValidateConnection()) {
        return;
    }
    if (!_isValid) {
        // A send failed while the socket still looked connected: start over as after a failed read.
        ResetClient();
        return;
    }
    while (!_pendingMessages.empty()) {
        // The front message leaves the queue only once written: if the send fails, it stays first
        // in line for the next connection.
        const std::size_t count = _socketContext->SendMessage(_pendingMessages.front());
        _isValid = count > 0;
        if (count == 0) {
            return;
        }
        _stats->BytesSent += count;
        _pendingMessages.pop_front();
    }
    SendPing();
    // Checked again because SendPing may have stopped the connection, which clears the context and
    // replaces the client.
    if (!_socketContext || !_socketContext->IsValid() || !_client->Stream) {
        return;
    }
    try {
        // ReadMessage takes a read that finds nothing for a closed peer, so it may be called only
        // when the socket is readable.
        if (!_client->Stream->PollReadable(1)) {
            return;
        }
    } catch (const std::exception& error) {
        Console::Warning("Read socket error. {}", error.what());
        ResetClient();
        return;
    }
    std::size_t count = 0;
    const Message message = _socketContext->ReadMessage(count);
    if (count == 0) {
        // A count of 0 with a valid context just means that the frame is not complete yet.
        if (!_socketContext->IsValid()) {
            ResetClient();
        }
        return;
    }
    ++_stats->MessagesCount;
    _stats->BytesReceived += count;
    if (message.Answer) {
        const auto found = _answerAwaiters.find(message.Tag);
        if (found == _answerAwaiters.end()) {
            Console::Error("Answer handler for tag {} not found.", message.Tag);
            return;
        }
        // Taken out of the table before it runs, so it runs once, and a handler that sends new
        // requests cannot disturb the entry in use.
        const std::shared_ptr<IMessageHandler> handler = std::move(found->second);
        _answerAwaiters.erase(found);
        try {
            handler->Handle(_socketContext->Id(), message.Data, message.Tag, nullptr);
        } catch (const std::exception& error) {
            Console::Error("Error while handling answer. {}", error.what());
        }
        return;
    }
    std::shared_ptr<IAnswerContext> answerContext;
    // Notifications carry tag 0 and get no answer context.
    if (message.Tag >= 1) {
        answerContext = std::make_shared<TcpAnswerContext>(
            [current = _current] {
                const std::scoped_lock guard(current->Lock);
                return current->Context;
            },
            message.Tag, _stats);
    }
    OnMessage.RaiseGuarded(message, answerContext);
}

// True only with an open stream and a context to send through. Otherwise it may start an attempt,
// whose result arrives in a later Update, and returns false.
bool TcpClientMessageProvider::ValidateConnection() {
    if (ClientConnected()) {
        return _socketContext != nullptr;
    }
    if (_connectionInProgress) {
        return false;
    }
    if (_isConnected) {
        // Cleared before the event, so one lost connection is reported once.
        _isConnected = false;
        OnDisconnected.RaiseGuarded();
    }
    const double now = _clock.Seconds();
    // Counted from the start of the last attempt: with a delay of 1 s, one begun at 10.0 s allows
    // the next from 11.0 s.
    if (now - _lastConnect < _connectionRetryDelay) {
        return false;
    }
    ++_connectionRetry;
    _lastConnect = now;
    const AddressFamily family = _client->Family;
    Console::Info("Connecting friends server at {}:{} ({}). retry={}.", _host, _port, FamilyName(family),
                  _connectionRetry);
    try {
        // Assigning to a std::thread that is still joinable ends the process, so the previous one
        // is joined first.
        JoinConnect();
        _connectCancel = CancellationSource();
        const std::uint64_t attempt = ++_attempt;
        // Host, port and token are copied, so the thread shares nothing but the queue behind Post.
        // A cancelled attempt posts nothing, since whoever cancelled it has already moved
        // `_attempt` on.
        _connectThread =
            std::thread([this, attempt, family, host = _host, port = _port, cancel = _connectCancel.Token()] {
                try {
                    std::shared_ptr<TcpStream> stream = TcpStream::Connect(host, static_cast<std::uint16_t>(port),
                                                                           cancel, ConnectTimeoutSeconds, family);
                    Post([this, attempt, stream] { ConnectionEnd(attempt, stream, {}); });
                } catch (const OperationCancelled&) {
                } catch (const std::exception& error) {
                    Post([this, attempt, what = std::string(error.what())] { ConnectionEnd(attempt, nullptr, what); });
                }
            });
        // The result cannot arrive before this line, because posted actions run in Update on this
        // same thread.
        _connectionInProgress = true;
    } catch (const std::system_error& error) {
        // Reached when the thread itself cannot be started; failures to connect are posted to
        // ConnectionEnd instead.
        Console::Warning("Connection error. {}", error.what());
        _isValid = false;
        _isConnected = false;
        _connectionInProgress = false;
        ResetClient();
        OnConnectionError.RaiseGuarded();
    }
    return false;
}

void TcpClientMessageProvider::ConnectionEnd(std::uint64_t attempt, std::shared_ptr<TcpStream> stream,
                                             const std::string& error) {
    // An attempt given up by Stop may still have connected; its stream is closed here, or it would
    // stay open unused.
    if (attempt != _attempt || _disposed) {
        if (stream) {
            stream->Close();
        }
        return;
    }
    if (stream) {
        stream->TuneForMessages();
        _connectionRetry = 0;
        _isValid = true;
        _isConnected = true;
        // Copied before the next line moves the pointer away; client and socket context share one
        // stream.
        _client->Stream = stream;
        SetSocketContext(std::make_shared<SocketContext>(MessageSocketOver(std::move(stream))));
        _pingHandler->Reset();
        _connectionRetryDelay = ConnectionRetryDelay;
        _connectionInProgress = false;
        // The context is already in place, so what a listener sends goes out at once, ahead of the
        // pending messages that Update sends afterwards.
        OnConnected.RaiseGuarded();
        return;
    }
    Console::Warning("Connection error. {}", error);
    _isValid = false;
    _isConnected = false;
    _connectionInProgress = false;
    OnConnectionError.RaiseGuarded();
    ResetClient();
}

void TcpClientMessageProvider::ResetClient() {
    // Their answers will never come.
    _answerAwaiters.clear();
    CloseClient();
    // Failed attempts alternate between address families: attempt 1 uses IPv4, and its odd count
    // selects IPv6 for attempt 2, whose even count selects IPv4 for attempt 3. A success sets the
    // count to 0, so after a lost connection IPv4 comes first.
    _client =
        std::make_shared<Client>(Client{_connectionRetry % 2 == 1 ? AddressFamily::V6 : AddressFamily::V4, nullptr});
}

void TcpClientMessageProvider::SendPing() {
    const double now = _clock.Seconds();
    if (now - _lastPing < PingInterval) {
        return;
    }
    // While a ping waits, `_lastPing` stays as it was, so every further call gets here and checks
    // the timeout.
    if (_pingHandler->Busy()) {
        if (_pingHandler->BusyTime() >= ConnectionTimeout) {
            Console::Error("No answer from friends server. Initiating reconnect...");
            Stop();
            ValidateConnection();
            // Stop cleared the flag, and without it Update would no longer reconnect.
            _started = true;
        }
        return;
    }
    // Set before sending, so a ping that fails is also not repeated until the interval has passed.
    _lastPing = now;
    try {
        const int tag = Request(0, 0, _emptyPingMessage, _pingHandler);
        // Registering after the send is early enough, since the answer is read later on this same
        // thread.
        _pingHandler->Register(tag);
    } catch (const std::exception& error) {
        Console::Error("Cant send ping message. {}", error.what());
    }
}

} // namespace kovar::Messaging
