/*
 * Carries chat packets over a TCP message provider, which does the connecting. SendMessage
 * serializes, then transforms, then hands the bytes over; OnMessage undoes these steps in reverse
 * and queues the packet for ReadMessage. Without a transform, Start and SendMessage both refuse.
 */
#include "social/chat/chat_transport_tcp.h"

#include "engine/core/console.h"

namespace kovar::chat {

ChatClientTransportTcp::ChatClientTransportTcp(std::string host, std::uint16_t port,
                                               std::optional<ChatMessageTransform> transform,
                                               std::shared_ptr<const IChatProtocolSerializer> serializer)
    : _provider(std::move(host), port), _transform(std::move(transform)), _serializer(std::move(serializer)) {
    _messages =
        _provider.OnMessage.Listen([this](const Messaging::Message& message,
                                          const std::shared_ptr<Messaging::IAnswerContext>&) { OnMessage(message); });
    _errors = _provider.OnConnectionError.Listen([] { Console::Error("Chat connection error"); });
}

void ChatClientTransportTcp::Start(const std::string& /*addr*/, int /*port*/) {
    if (!_transform) {
        Console::Error("Chat: the TCP transport has no cipher, and the chat never talks in clear: it stays offline");
        return;
    }
    _provider.Start();
}

bool ChatClientTransportTcp::SendMessage(const ChatProtocol& message) {
    if (!_transform) {
        return false;
    }
    std::optional<Bytes> bytes = _serializer->Serialize(message);
    if (!bytes) {
        return false;
    }
    bytes = _transform->CommitTransform(*bytes);
    // The provider reports nothing back here, so the true below means that the packet was handed
    // over, not that it has arrived.
    _provider.Notify(0, ChatMessageType, std::move(*bytes));
    return true;
}

void ChatClientTransportTcp::OnMessage(const Messaging::Message& message) {
    // Records of other types may share the connection and are passed over without a log line.
    if (message.Type != ChatMessageType) {
        return;
    }
    std::optional<Bytes> plain = message.Data;
    if (plain && _transform) {
        plain = _transform->RollbackTransform(*plain);
    }
    // Reached both by a record without data, logged as size 0, and by one that the transform could
    // not undo.
    if (!plain) {
        Console::Error("Can't decrypt message. size={}", message.Data ? message.Data->size() : 0);
        return;
    }
    // Deserialize runs before the lock is taken. By its contract it logs its own errors, so a
    // nullopt is simply dropped.
    if (std::optional<ChatProtocol> packet = _serializer->Deserialize(*plain)) {
        const std::scoped_lock guard(_queueLock);
        _messageQueue.push_back(std::move(*packet));
    }
}

std::optional<ChatProtocol> ChatClientTransportTcp::ReadMessage() {
    const std::scoped_lock guard(_queueLock);
    if (_messageQueue.empty()) {
        return std::nullopt;
    }
    ChatProtocol packet = std::move(_messageQueue.front());
    _messageQueue.pop_front();
    return packet;
}

} // namespace kovar::chat
