#pragma once

#include "engine/net/app_message_host.h"
#include "engine/net/xtea_cipher.h"
#include "social/chat/chat_protocol.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <thread>

namespace kovar::chat {

/// Carries packets between the chat client and its server.
class IChatClientTransport {
public:
    virtual ~IChatClientTransport() = default;

    /// Called when the server connection is lost, possibly on a background thread. Set it before Start.
    std::function<void()> Disconnect;

    virtual bool IsConnected() const = 0;
    /// Connects. The reliable-UDP transport returns once the connection is up or has failed.
    virtual void Start(const std::string& addr, int port) = 0;
    virtual void Stop() = 0;
    /// For good.
    virtual void Close() = 0;
    /// Queues one packet; true when it was handed on. Safe from any thread.
    virtual bool SendMessage(const ChatProtocol& message) = 0;
    /// The oldest packet not yet read. Safe from the main thread while packets arrive on another.
    virtual std::optional<ChatProtocol> ReadMessage() = 0;
};

/// Packets as JSON text in reliable ordered messages, each one sealed with XTEA. The login carries the player's
/// identity, so nothing goes out in clear: without a key the transport never connects.
class ChatClientTransportReliableUdp final : public IChatClientTransport {
public:
    /// Without a key it stays offline.
    explicit ChatClientTransportReliableUdp(std::optional<net::XteaCipher::Key> key, float connectTimeoutSeconds = 10);
    ~ChatClientTransportReliableUdp() override;
    ChatClientTransportReliableUdp(const ChatClientTransportReliableUdp&) = delete;
    ChatClientTransportReliableUdp& operator=(const ChatClientTransportReliableUdp&) = delete;

    bool IsConnected() const override { return _connected; }
    void Start(const std::string& addr, int port) override;
    void Stop() override;
    void Close() override;
    bool SendMessage(const ChatProtocol& message) override;
    std::optional<ChatProtocol> ReadMessage() override;

    /// Ends a Start that is waiting, from any thread.
    void Cancel();

private:
    /// The receive thread's name; the system keeps its first 15 characters.
    static constexpr std::string_view ReceiveThreadName = "ZethChatMessageLoop";

    void ReceiveLoop();
    /// `reason` goes to the log when there was a connection to end.
    void Shutdown(std::string_view reason);

    float _connectTimeoutSeconds;
    std::unique_ptr<net::AppMessageHost> _client;
    std::thread _thread;
    std::atomic<bool> _running{false};
    std::atomic<bool> _connected{false};
    std::atomic<net::PeerId> _server{0};

    std::mutex _waitLock;
    std::condition_variable _connectWaiter;
    bool _connectSettled = false;
    bool _started = false;

    /// Made with the transport and never replaced; the lock serialises its use.
    std::mutex _cipherLock;
    const std::unique_ptr<net::XteaCipher> _encryption;

    std::mutex _queueLock;
    std::deque<ChatProtocol> _messages;
};

} // namespace kovar::chat
