#pragma once

#include "engine/io/aes_cbc.h"
#include "match/connection/messaging/tcp_client_message_provider.h"
#include "social/chat/chat_transport.h"

namespace kovar::chat {

/// Packets as compact JSON in records of type 1 over a TCP message connection, sealed with AES when there is a
/// cipher. The provider reconnects by itself; its owner calls Update on the main thread.
class ChatClientTransportTcp final : public IChatClientTransport {
public:
    static constexpr int ChatMessageType = 1;

    ChatClientTransportTcp(std::string host, std::uint16_t port, std::optional<AesCbc> transform);

    bool IsConnected() const override { return _provider.IsConnected(); }
    /// The address is the one given at construction.
    void Start(const std::string& addr, int port) override;
    void Stop() override { _provider.Stop(); }
    void Close() override { _provider.Stop(); }
    bool SendMessage(const ChatProtocol& message) override;
    std::optional<ChatProtocol> ReadMessage() override;

    /// Its owner calls this once a frame.
    void Update() { _provider.Update(); }

private:
    void OnMessage(const Messaging::Message& message);

    Messaging::TcpClientMessageProvider _provider;
    Subscription _messages;
    Subscription _errors;
    std::optional<AesCbc> _transform;
    ChatProtocolJsonSerializer _serializer;
    std::mutex _queueLock;
    std::deque<ChatProtocol> _messageQueue;
};

} // namespace kovar::chat
