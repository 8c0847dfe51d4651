/*
 * Opens a TCP connection within a time limit, writes to it and closes it, on a private io_context
 * that lives beside the socket. Only Connect runs that context; writes block the calling thread.
 * Asio's error codes become TcpError, except in Close, which the destructor also runs.
 */
#include "engine/io/tcp_connection.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

namespace kovar {

struct TcpConnection::State {
    asio::io_context context;
    asio::ip::tcp::socket socket{context};
};

TcpConnection::TcpConnection(std::unique_ptr<State> state) : _state(std::move(state)) {}

TcpConnection::~TcpConnection() {
    Close();
}

std::unique_ptr<TcpConnection> TcpConnection::Connect(const std::string& host, int port,
                                                      std::chrono::milliseconds timeout) {
    auto state = std::make_unique<State>();
    asio::error_code error = asio::error::timed_out;
    asio::ip::tcp::resolver resolver(state->context);
    const auto endpoints = resolver.resolve(host, std::to_string(port), error);
    if (error) {
        throw TcpError(error.message());
    }
    // The successful resolve has cleared the code. If run_for returns before the handler has run,
    // this preset is what remains and gets thrown.
    error = asio::error::timed_out;
    asio::async_connect(state->socket, endpoints,
                        [&](const asio::error_code& result, const asio::ip::tcp::endpoint&) { error = result; });
    state->context.run_for(timeout);
    if (error) {
        throw TcpError(error.message());
    }
    return std::unique_ptr<TcpConnection>(new TcpConnection(std::move(state)));
}

void TcpConnection::WriteAll(std::string_view bytes) {
    asio::error_code error;
    asio::write(_state->socket, asio::buffer(bytes.data(), bytes.size()), error);
    if (error) {
        throw TcpError(error.message());
    }
}

bool TcpConnection::IsConnected() const {
    return _state->socket.is_open();
}

void TcpConnection::Close() {
    // On a closed socket both calls fail and their errors are dropped, so Close may run twice.
    asio::error_code ignored;
    _state->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    _state->socket.close(ignored);
}

} // namespace kovar
