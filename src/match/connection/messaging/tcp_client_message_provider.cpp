#include "match/connection/messaging/tcp_client_message_provider.h"

#include "engine/core/console.h"
#include "engine/sockets/tcp_stream.h"

#include <chrono>

namespace kovar::Messaging {
namespace {

constexpr auto ConnectionRetryDelay = std::chrono::seconds(1);
constexpr auto MaxReconnectDelay = std::chrono::seconds(5);
constexpr float ConnectTimeoutSeconds = 5;

} // namespace

TcpClientMessageProvider::TcpClientMessageProvider(std::string host, std::uint16_t port)
    : _host(std::move(host)), _port(port) {}

TcpClientMessageProvider::~TcpClientMessageProvider() {
    Stop();
}

void TcpClientMessageProvider::Start() {
    if (_worker.joinable()) {
        return;
    }
    _stop = CancellationSource();
    _worker = std::thread([this, cancel = _stop.Token()] { Run(cancel); });
}

void TcpClientMessageProvider::Stop() {
    _stop.Cancel();
    _changed.notify_all();
    if (_worker.joinable()) {
        _worker.join();
    }
    _connected = false;
}

void TcpClientMessageProvider::Post(std::function<void()> action) {
    const std::scoped_lock guard(_lock);
    _syncQueue.push_back(std::move(action));
}

void TcpClientMessageProvider::Notify(int /*target*/, int type, Bytes data) {
    {
        const std::scoped_lock guard(_lock);
        _pendingMessages.push_back({type, std::move(data), 0, false});
    }
    _changed.notify_all();
}

int TcpClientMessageProvider::Request(int /*target*/, int type, Bytes data,
                                      std::function<void(std::optional<Bytes>)> answerHandler) {
    const int tag = ++_nextTag;
    _answerAwaiters[tag] = std::move(answerHandler);
    {
        const std::scoped_lock guard(_lock);
        _pendingMessages.push_back({type, std::move(data), tag, false});
    }
    _changed.notify_all();
    return tag;
}

void TcpClientMessageProvider::DropAwaiters() {
    auto awaiters = std::move(_answerAwaiters);
    _answerAwaiters.clear();
    for (auto& [tag, handler] : awaiters) {
        handler(std::nullopt);
    }
}

void TcpClientMessageProvider::Update() {
    std::vector<std::function<void()>> actions;
    {
        const std::scoped_lock guard(_lock);
        actions.swap(_syncQueue);
    }
    for (const auto& action : actions) {
        action();
    }
}

void TcpClientMessageProvider::Write(TcpStream& stream, const CancellationToken& cancel) {
    while (!cancel.IsCancelled()) {
        Message message;
        {
            std::unique_lock lock(_lock);
            _changed.wait_for(lock, std::chrono::milliseconds(50),
                              [&] { return !_pendingMessages.empty() || cancel.IsCancelled(); });
            if (_pendingMessages.empty()) {
                continue;
            }
            message = std::move(_pendingMessages.front());
            _pendingMessages.pop_front();
        }
        try {
            const Bytes frame = Frame(message);
            stream.WriteAll(AsText(frame), cancel);
            _stats.BytesSent += frame.size();
        } catch (const OperationCancelled&) {
            return;
        } catch (const std::exception& error) {
            ++_stats.Errors;
            Console::Error("Write error. message type={}: {}", message.Type, error.what());
            stream.Close();
            return;
        }
    }
}

void TcpClientMessageProvider::Run(CancellationToken cancel) {
    int retry = 0;
    while (!cancel.IsCancelled()) {
        std::unique_ptr<TcpStream> stream;
        try {
            stream = TcpStream::Connect(_host, _port, cancel, ConnectTimeoutSeconds);
        } catch (const OperationCancelled&) {
            return;
        } catch (const std::exception& error) {
            ++retry;
            Console::Warning("Connection error. {}:{} ({}). retry={}", _host, _port, error.what(), retry);
            Post([this] {
                if (OnConnectionError) {
                    OnConnectionError();
                }
            });
            std::unique_lock lock(_lock);
            _changed.wait_for(lock, retry >= MaxConnectionRetries ? MaxReconnectDelay : ConnectionRetryDelay,
                              [&] { return cancel.IsCancelled(); });
            continue;
        }
        retry = 0;
        _connected = true;
        Post([this] {
            if (OnConnected) {
                OnConnected();
            }
        });
        CancellationSource connectionEnd;
        const CancellationToken linked = CancellationToken::Linked(cancel, connectionEnd.Token());
        std::thread writer([this, &stream, linked] { Write(*stream, linked); });
        FrameReader reader;
        char buffer[4096];
        try {
            while (true) {
                const std::size_t read = stream->ReadSome(buffer, sizeof buffer, linked);
                _stats.BytesReceived += read;
                reader.Feed(ByteView(reinterpret_cast<const std::uint8_t*>(buffer), read));
                while (std::optional<Message> message = reader.Next()) {
                    ++_stats.MessagesCount;
                    Post([this, message = std::move(*message)] {
                        if (message.Answer) {
                            const auto awaiter = _answerAwaiters.find(message.Tag);
                            if (awaiter == _answerAwaiters.end()) {
                                Console::Error("Answer handler for tag {} not found.", message.Tag);
                                return;
                            }
                            auto handler = std::move(awaiter->second);
                            _answerAwaiters.erase(awaiter);
                            handler(message.Data.value_or(Bytes{}));
                        } else if (OnMessage) {
                            OnMessage(message);
                        }
                    });
                }
            }
        } catch (const OperationCancelled&) {
        } catch (const std::exception& error) {
            ++_stats.Errors;
            Console::Warning("Read socket error. {}", error.what());
        }
        connectionEnd.Cancel();
        _changed.notify_all();
        writer.join();
        stream->Close();
        _connected = false;
        {
            const std::scoped_lock guard(_lock);
            _pendingMessages.clear(); // records of a connection that has ended are not kept
        }
        Post([this] {
            DropAwaiters();
            if (OnDisconnected) {
                OnDisconnected();
            }
        });
    }
}

} // namespace kovar::Messaging
