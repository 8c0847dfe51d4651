#pragma once

#include "support/simulated_link.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace kovar {

/// A bad link between real processes: one client sends to Port on loopback, and the relay passes datagrams to and from
/// the server's port, in real time and on a thread of its own.
class UdpRelay {
public:
    /// With `capture` it keeps a copy of every datagram, for Captured().
    UdpRelay(int serverPort, LinkConditions conditions, bool capture = false);
    ~UdpRelay();

    int Port() const { return _port; }
    /// Of the UDP payloads so far, in either direction.
    size_t LargestDatagram() const { return _largest; }
    /// The UDP payloads so far, in either direction, and of them those that the conditions lost.
    size_t Datagrams() const { return _datagrams; }
    size_t Dropped() const { return _dropped; }
    /// Every UDP payload so far, in either direction, as it crossed the relay; empty unless capturing.
    std::vector<Bytes> Captured() const;

private:
    void Run(const std::stop_token& stop, int serverPort, LinkConditions conditions);

    int _socket;
    int _port = 0;
    std::atomic<size_t> _largest = 0;
    std::atomic<size_t> _datagrams = 0;
    std::atomic<size_t> _dropped = 0;
    bool _capture;
    mutable std::mutex _captureLock;
    std::vector<Bytes> _captured;
    std::jthread _thread;
};

} // namespace kovar
