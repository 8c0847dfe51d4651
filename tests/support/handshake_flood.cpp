#include "support/handshake_flood.h"

#include <arpa/inet.h>
#include <enet/protocol.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <random>
#include <system_error>

namespace kovar {
namespace {

/// A connect exactly as the library's own client sends it: a header with a sent time, then the command.
std::array<std::uint8_t, sizeof(ENetProtocolHeader) + sizeof(ENetProtocolConnect)>
ConnectDatagram(std::uint32_t connectId, std::uint16_t sentTime) {
    const ENetProtocolHeader header{
        .peerID = htons(static_cast<int>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                        static_cast<int>(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME)),
        .sentTime = htons(sentTime),
    };
    const ENetProtocolConnect connect{
        .header = {.command = static_cast<int>(ENET_PROTOCOL_COMMAND_CONNECT) |
                              static_cast<int>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE),
                   .channelID = 0xFF,
                   .reliableSequenceNumber = htons(1)},
        .outgoingPeerID = 0,
        .incomingSessionID = 0xFF,
        .outgoingSessionID = 0xFF,
        .mtu = htonl(1172),
        .windowSize = htonl(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE),
        .channelCount = htonl(1),
        .incomingBandwidth = 0,
        .outgoingBandwidth = 0,
        .packetThrottleInterval = htonl(5000),
        .packetThrottleAcceleration = htonl(2),
        .packetThrottleDeceleration = htonl(2),
        .connectID = connectId,
        .data = 0,
    };
    std::array<std::uint8_t, sizeof header + sizeof connect> datagram{};
    std::memcpy(datagram.data(), &header, sizeof header);
    std::memcpy(datagram.data() + sizeof header, &connect, sizeof connect);
    return datagram;
}

} // namespace

HandshakeFlood::HandshakeFlood(const std::string& address, std::uint16_t port, int perSecond)
    : _socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
    if (inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1 ||
        bind(_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        close(_socket);
        throw std::system_error(errno, std::generic_category(), "The flood cannot bind " + address);
    }
    _thread = std::jthread([=, this](const std::stop_token& stop) { Run(stop, port, perSecond); });
}

HandshakeFlood::~HandshakeFlood() {
    _thread = {};
    close(_socket);
}

void HandshakeFlood::Run(const std::stop_token& stop, std::uint16_t port, int perSecond) {
    const sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    std::mt19937 random(std::random_device{}());
    const auto start = std::chrono::steady_clock::now();
    const auto interval = std::chrono::nanoseconds(1'000'000'000 / perSecond);
    for (auto next = start; !stop.stop_requested(); next += interval) {
        std::this_thread::sleep_until(next);
        const auto sentTime = std::chrono::duration_cast<std::chrono::milliseconds>(next - start).count();
        const auto datagram =
            ConnectDatagram(static_cast<std::uint32_t>(random()), static_cast<std::uint16_t>(sentTime));
        if (sendto(_socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&server),
                   sizeof server) == static_cast<ssize_t>(datagram.size())) {
            ++_sent;
        }
    }
}

} // namespace kovar
