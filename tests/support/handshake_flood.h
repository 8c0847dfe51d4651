#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace kovar {

/// Connect requests of the UDP library, from one socket on a loopback `address` to `port`, each with a connect id of
/// its own, on a thread of its own: handshakes that are begun and never completed, since nothing that comes back is
/// ever answered. It stops with this object.
///
///     const HandshakeFlood flood(FreeLoopbackAddress(port), port);
class HandshakeFlood {
public:
    HandshakeFlood(const std::string& address, std::uint16_t port, int perSecond = 400);
    HandshakeFlood(const HandshakeFlood&) = delete;
    HandshakeFlood& operator=(const HandshakeFlood&) = delete;
    ~HandshakeFlood();

    int Sent() const { return _sent; }

private:
    void Run(const std::stop_token& stop, std::uint16_t port, int perSecond);

    int _socket;
    std::atomic<int> _sent = 0;
    std::jthread _thread;
};

} // namespace kovar
