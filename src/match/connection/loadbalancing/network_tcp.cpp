/*
 * Puts the engine's TcpStream and TcpListener behind the driver interfaces, with the listening
 * socket made only in Start.
 */
#include "match/connection/loadbalancing/network_tcp.h"

namespace kovar::NetTransport {

NetworkTcpClient::NetworkTcpClient(const std::string& host, std::uint16_t port, const CancellationToken& cancel)
    : _implementation(TcpStream::Connect(host, port, cancel)) {}

// The stream must not be null: the destructor and the accessors use it unchecked.
NetworkTcpClient::NetworkTcpClient(std::unique_ptr<TcpStream> implementation)
    : _implementation(std::move(implementation)) {}

NetworkTcpClient::~NetworkTcpClient() {
    _implementation->Close();
}

NetworkTcpListener::NetworkTcpListener(std::string address, std::uint16_t port)
    : _address(std::move(address)), _port(port) {}

void NetworkTcpListener::Start() {
    // Starting twice keeps the first listener and its port.
    if (!_implementation) {
        _implementation = std::make_unique<TcpListener>(_address, _port);
    }
}

void NetworkTcpListener::Stop() {
    if (_implementation) {
        _implementation->Stop();
    }
}

std::unique_ptr<ITcpClient> NetworkTcpListener::AcceptTcpClientAsync(const CancellationToken& cancel) {
    if (!_implementation) {
        throw SocketError("The listener has not been started");
    }
    return std::make_unique<NetworkTcpClient>(_implementation->Accept(cancel));
}

std::uint16_t NetworkTcpListener::Port() const {
    // With a configured port of 0 the real number is known only to the listener, so _port is not
    // returned.
    return _implementation ? _implementation->Port() : 0;
}

} // namespace kovar::NetTransport
