/*
 * Passes datagrams between one client and a server over a single loopback socket, with delay, loss
 * and duplication drawn from the link conditions. The constructor binds the socket and then starts
 * the thread, which alone receives and sends. Other threads see only atomic counters and the
 * captured copies, which a lock guards.
 */
#include "support/udp_relay.h"

#include "engine/core/clock.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>

namespace kovar {
namespace {

sockaddr_in LoopbackAddress(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

sockaddr* AsGeneric(sockaddr_in& address) {
    return reinterpret_cast<sockaddr*>(&address);
}

} // namespace

UdpRelay::UdpRelay(int serverPort, LinkConditions conditions, bool capture)
    : _socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)), _capture(capture) {
    sockaddr_in address = LoopbackAddress(0);
    socklen_t size = sizeof address;
    // Port 0 lets the system pick a free port, and getsockname then reads which one it was.
    if (bind(_socket, AsGeneric(address), size) != 0 || getsockname(_socket, AsGeneric(address), &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "The relay has no port");
    }
    _port = ntohs(address.sin_port);
    // Started last, once the socket and port are set. The arguments are captured by value, as the
    // thread outlives this call.
    _thread = std::jthread([=, this](const std::stop_token& stop) { Run(stop, serverPort, conditions); });
}

UdpRelay::~UdpRelay() {
    // Assigning an empty thread asks the old one to stop and joins it, so the socket is closed
    // only when nothing uses it any more.
    _thread = {};
    close(_socket);
}

std::vector<Bytes> UdpRelay::Captured() const {
    const std::scoped_lock guard(_captureLock);
    return _captured;
}

void UdpRelay::Run(const std::stop_token& stop, int serverPort, LinkConditions conditions) {
    const SystemClock clock;
    Random random(1);
    int clientPort = 0;
    // Ordered by the time each datagram is due, so a later one with a shorter delay overtakes an
    // earlier one. Several may share the same time.
    std::multimap<double, std::pair<int, Bytes>> underWay;
    // Larger than any UDP payload, so none is cut short.
    Bytes buffer(65536);
    while (!stop.stop_requested()) {
        pollfd readable{.fd = _socket, .events = POLLIN};
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        // Waits a millisecond at most, so that delayed datagrams go out on time and a stop request
        // is noticed even when nothing arrives.
        const ssize_t size = poll(&readable, 1, 1) > 0
                                 ? recvfrom(_socket, buffer.data(), buffer.size(), 0, AsGeneric(from), &fromSize)
                                 : 0;
        if (size > 0) {
            _largest = std::max<size_t>(_largest, size);
            if (_capture) {
                const std::scoped_lock guard(_captureLock);
                _captured.emplace_back(buffer.begin(), buffer.begin() + size);
            }
            // The sender's port alone tells the direction. Whatever does not come from the server
            // counts as the client, and the latest such port receives the server's answers.
            const bool isFromServer = ntohs(from.sin_port) == serverPort;
            clientPort = isFromServer ? clientPort : ntohs(from.sin_port);
            const std::vector<double> delays = conditions.DrawDelays(random);
            ++_datagrams;
            _dropped += delays.empty() ? 1 : 0;
            // Each delay stands for one delivery: none means the datagram is lost, and two, say
            // 0.05 and 0.08, send it twice.
            for (const double delay : delays) {
                underWay.insert(
                    {clock.Seconds() + delay,
                     {isFromServer ? clientPort : serverPort, Bytes(buffer.begin(), buffer.begin() + size)}});
            }
        }
        // The earliest is in front, so the first one not yet due ends the search.
        while (!underWay.empty() && underWay.begin()->first <= clock.Seconds()) {
            const auto [port, bytes] = std::move(underWay.extract(underWay.begin()).mapped());
            sockaddr_in to = LoopbackAddress(port);
            sendto(_socket, bytes.data(), bytes.size(), 0, AsGeneric(to), sizeof to);
        }
    }
}

} // namespace kovar
