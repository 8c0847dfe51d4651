/*
 * Plays the server's end of one message connection for a test, on the calling thread. Accept must
 * come first, since it makes both the stream and the message context over it. Whole records then
 * go through the context, while slow sending and closing act on the stream. After a Drop there is
 * no context until the next Accept.
 */
#include "support/message_server.h"

#include "support/memory_socket.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace kovar {

using Messaging::Message;

void MessageServer::Accept() {
    _stream = _listener.Accept({});
    _stream->TuneForMessages();
    _context = std::make_unique<Messaging::SocketContext>(Messaging::MessageSocketOver(_stream));
}

void MessageServer::Drop() {
    _stream->Close();
    _context.reset();
}

void MessageServer::Send(const Message& message) {
    if (_context->SendMessage(message) == 0) {
        throw std::runtime_error("The message server could not send");
    }
}

void MessageServer::Dribble(const Message& message) {
    // The memory socket captures the finished frame, so that its bytes can be paced onto the real
    // stream.
    auto framed = std::make_shared<MemorySocket>();
    if (Messaging::SocketContext(framed).SendMessage(message) == 0) {
        throw std::runtime_error("The message server could not frame the record");
    }
    for (const std::uint8_t byte : framed->Sent) {
        _stream->WriteAll(AsText(ByteView(&byte, 1)), {});
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::optional<Message> MessageServer::Next() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end && _context->IsValid()) {
        if (!_stream->PollReadable(20)) {
            continue;
        }
        std::size_t count = 0;
        const Message message = _context->ReadMessage(count);
        if (count > 0) {
            return message;
        }
    }
    return std::nullopt;
}

} // namespace kovar
