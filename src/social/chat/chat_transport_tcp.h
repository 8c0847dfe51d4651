#pragma once

#include "match/connection/messaging/tcp_client_message_provider.h"
#include "social/chat/chat_message_transform.h"
#include "social/chat/chat_transport.h"

namespace kovar::chat {

/// Packets as compact JSON in records of type 1 over a TCP message connection, sealed with AES. Nothing goes out in
/// clear: without a cipher the transport never connects. The provider reconnects by itself; its owner calls Update on
/// the main thread.
class ChatClientTransportTcp final : public IChatClientTransport {
public:
    static constexpr int ChatMessageType = 1;

    /// Without a transform the transport stays offline.
    ChatClientTransportTcp(
        std::string host, std::uint16_t port, std::optional<ChatMessageTransform> transform,
        std::shared_ptr<const IChatProtocolSerializer> serializer = std::make_shared<ChatProtocolJsonSerializer>());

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
    std::optional<ChatMessageTransform> _transform;
    std::shared_ptr<const IChatProtocolSerializer> _serializer;
    std::mutex _queueLock;
    std::deque<ChatProtocol> _messageQueue;
};

} // namespace kovar::chat
