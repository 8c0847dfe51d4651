#pragma once

#include "engine/sockets/tcp_stream.h"
#include "match/connection/messaging/socket_context.h"

#include <optional>

namespace kovar {

/// The server's side of one connection, on the test's thread.
class MessageServer {
public:
    MessageServer() : _listener("127.0.0.1", 0) {}

    std::uint16_t Port() const { return _listener.Port(); }
    /// Waits for the next client.
    void Accept();
    void Drop();
    /// Throws if it cannot.
    void Send(const Messaging::Message& message);
    /// The record's frame one byte at a time, a millisecond apart, as a slow link brings it. Throws if it cannot.
    void Dribble(const Messaging::Message& message);
    /// The next record; gives up after 10 s, which no passing run nears.
    std::optional<Messaging::Message> Next();

private:
    TcpListener _listener;
    std::shared_ptr<TcpStream> _stream;
    std::unique_ptr<Messaging::SocketContext> _context;
};

} // namespace kovar
