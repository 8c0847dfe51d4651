/*
 * Runs a chat connection over reliable UDP, with a receive thread of its own. Start opens the
 * host, launches ReceiveLoop and blocks until _connectSettled is set by an event, by Cancel or
 * Shutdown, or until the timeout passes. The loop decrypts and parses what arrives into _messages,
 * which ReadMessage empties, while SendMessage encrypts on the caller's thread. Stop and Close
 * both go through Shutdown, which joins the thread before it drops the peer.
 */
#include "social/chat/chat_transport.h"

#include "engine/core/console.h"

#include <pthread.h>

#include <chrono>

namespace kovar::chat {
namespace {

constexpr auto PollInterval = std::chrono::milliseconds(5);
/// Linux allows 15 characters and the terminating zero.
constexpr std::size_t MaxThreadName = 15;

std::string Hex(ByteView bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        // The separator stays empty while the text is, so the bytes 0A and FF give "0A:FF", and no
        // bytes give an empty string.
        text += fmt::format("{}{:02X}", text.empty() ? "" : ":", byte);
    }
    return text;
}

} // namespace

ChatClientTransportReliableUdp::ChatClientTransportReliableUdp(std::optional<net::XteaCipher::Key> key,
                                                               float connectTimeoutSeconds)
    : _connectTimeoutSeconds(connectTimeoutSeconds),
      _client(std::make_unique<net::AppMessageHost>(Consts::ChatAppId, connectTimeoutSeconds)),
      _encryption(key ? std::make_unique<net::XteaCipher>(*key) : nullptr) {}

ChatClientTransportReliableUdp::~ChatClientTransportReliableUdp() {
    Close();
}

void ChatClientTransportReliableUdp::Start(const std::string& addr, int port) {
    {
        const std::scoped_lock guard(_waitLock);
        // Neither flag is ever reset, so a Start after an earlier Start, Cancel, Stop or Close
        // does nothing, even if the first attempt failed.
        if (_started || _connectSettled) {
            return; // one connection per transport
        }
        _started = true;
    }
    if (!_encryption) {
        Console::Error("Chat: there is no message key, and the chat never talks in clear: it stays offline");
        return;
    }
    const std::optional<net::Endpoint> server = net::AppMessageHost::Resolve(addr, port);
    if (!server || !_client->Open(net::Endpoint::Any(), 1)) {
        Console::Warning("Chat connection error: cannot reach {}:{}", addr, port);
        return;
    }
    _server = _client->Connect(*server);
    if (_server == 0) {
        return;
    }
    // Held while the thread is made: a Shutdown elsewhere has either settled already, and no
    // thread starts, or it waits for the lock and then finds the thread to join.
    std::unique_lock lock(_waitLock);
    if (_connectSettled) {
        return; // closed meanwhile
    }
    _running = true;
    _thread = std::thread([this] { ReceiveLoop(); });
    // The predicate covers spurious wake-ups. After a timeout the loop keeps running, so a
    // connection that comes up late still sets _connected.
    _connectWaiter.wait_for(lock, std::chrono::duration<float>(_connectTimeoutSeconds),
                            [this] { return _connectSettled; });
    _connectSettled = true;
}

void ChatClientTransportReliableUdp::Cancel() {
    {
        // The flag changes under the waiter's lock; otherwise the change could fall between the
        // waiter's test and its sleep, and the notification would be lost.
        const std::scoped_lock guard(_waitLock);
        _connectSettled = true;
    }
    _connectWaiter.notify_all();
}

void ChatClientTransportReliableUdp::ReceiveLoop() {
    // pthread_setname_np refuses a longer name and sets nothing, so the 19 characters are cut to
    // "ZethChatMessage".
    const std::string name(ReceiveThreadName.substr(0, MaxThreadName));
    pthread_setname_np(pthread_self(), name.c_str());
    std::vector<net::TransportEvent> events;
    while (_running) {
        events.clear();
        _client->Poll(events);
        for (net::TransportEvent& event : events) {
            using Kind = net::TransportEvent::Kind;
            if (event.What == Kind::Connected) {
                _connected = true;
                Console::Info("Chat: Connected: {}", event.Remote.ToString());
                Cancel();
            } else if (event.What == Kind::Disconnected) {
                _connected = false;
                _running = false;
                Console::Info("Chat: Disconnected: {}", event.Word);
                Cancel();
                // The handler runs on the receive thread, so it must leave Stop and Close to
                // another thread: they join this one.
                if (Disconnect) {
                    Disconnect();
                }
            } else if (event.What == Kind::Received) {
                std::optional<Bytes> plain;
                {
                    const std::scoped_lock guard(_cipherLock);
                    plain = _encryption ? _encryption->Decrypt(event.Data) : std::nullopt;
                }
                if (!plain) {
                    Console::Error("Can't decrypt message. size={}, raw={}", event.Data.size(), Hex(event.Data));
                    continue;
                }
                try {
                    // Parsing comes before the queue lock, so ReadMessage waits for no more than
                    // the push.
                    ChatProtocol packet = Read(AsText(*plain));
                    const std::scoped_lock guard(_queueLock);
                    _messages.push_back(std::move(packet));
                } catch (const std::exception&) {
                    // The text may hold authentication data: only its size goes to the log.
                    Console::Error("Chat: a message that is no packet was dropped. size={}", plain->size());
                }
            }
        }
        if (_running) {
            std::this_thread::sleep_for(PollInterval);
        }
    }
}

bool ChatClientTransportReliableUdp::SendMessage(const ChatProtocol& message) {
    if (!_connected) {
        return false;
    }
    const std::string text = WriteFull(message);
    Bytes data(text.begin(), text.end());
    {
        // ReceiveLoop decrypts with the same cipher object on its own thread, hence the shared
        // lock.
        const std::scoped_lock guard(_cipherLock);
        if (!_encryption) {
            return false;
        }
        data = _encryption->Encrypt(data);
    }
    return _client->Send(_server, data);
}

std::optional<ChatProtocol> ChatClientTransportReliableUdp::ReadMessage() {
    const std::scoped_lock guard(_queueLock);
    if (_messages.empty()) {
        return std::nullopt;
    }
    ChatProtocol packet = std::move(_messages.front());
    _messages.pop_front();
    return packet;
}

void ChatClientTransportReliableUdp::Shutdown(std::string_view reason) {
    std::thread receiver;
    {
        const std::scoped_lock guard(_waitLock);
        _connectSettled = true;
        _running = false;
        // Moving the thread out under the lock gives it to one caller alone. The join must come
        // after the lock is released, because the loop's own Cancel takes _waitLock and would
        // deadlock.
        receiver = std::move(_thread);
    }
    _connectWaiter.notify_all();
    if (receiver.joinable()) {
        receiver.join();
    }
    // The exchange lets one call disconnect; a repeated Stop, or the destructor after it, finds
    // false and leaves the peer alone.
    if (_connected.exchange(false)) {
        Console::Info("Chat: disconnecting: {}", reason);
        _client->Disconnect(_server);
    }
}

void ChatClientTransportReliableUdp::Stop() {
    Shutdown("Client request");
}

void ChatClientTransportReliableUdp::Close() {
    Shutdown("Shutdown by Disconnect() call");
}

} // namespace kovar::chat
