/*
 * Sends one ICMP echo request from a detached thread and keeps the outcome for the object that
 * asked for it. The constructor starts Run, which resolves the address, opens a socket, sends and
 * waits, and each of its exits goes through State::Finish. The accessors read the same State under
 * its mutex, so they can be polled while the thread works. Thread and object share ownership of
 * State, and the destructor only raises a flag that the thread looks at between waits.
 */
#include "engine/sockets/icmp_ping.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace kovar {
namespace {

// The Internet checksum: the complement of the one's complement sum of big-endian 16-bit words, an
// odd last byte counting as the high half of a word. Carries are folded until none is left:
// 0x2FFFF becomes 0x10001 and then 0x0002, so one pass would not do. The result is in network
// order, ready for the header.
std::uint16_t Checksum(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        sum += static_cast<std::uint32_t>(bytes[i] << 8 | bytes[i + 1]);
    }
    if (size % 2 != 0) {
        sum += static_cast<std::uint32_t>(bytes[size - 1] << 8);
    }
    while (sum >> 16 != 0) {
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return htons(static_cast<std::uint16_t>(~sum));
}

// Closes its descriptor on every way out of Run. Handle can be replaced after a failed open, as a
// negative value owns nothing.
class Socket {
public:
    explicit Socket(int handle) : Handle(handle) {}
    ~Socket() {
        if (Handle >= 0) {
            ::close(Handle);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    int Handle;
};

} // namespace

struct IcmpPing::State {
    mutable std::mutex Mutex;
    bool Done = false;
    std::optional<int> Time;
    std::string Error;
    std::atomic<bool> Abandoned = false;

    // Time, Error and Done change under one lock, so whoever has seen Done also finds the result.
    void Finish(std::optional<int> time, std::string error) {
        const std::scoped_lock lock(Mutex);
        Time = time;
        Error = std::move(error);
        Done = true;
    }
};

namespace {

/// An unprivileged echo socket first, a raw one second; the kernel fills in the identifier of the first kind.
void Run(IcmpPing::State& state, const std::string& address, float timeoutSeconds) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || !found) {
        state.Finish(std::nullopt, "Cannot resolve " + address);
        return;
    }
    sockaddr_in target{};
    std::memcpy(&target, found->ai_addr, sizeof target);
    ::freeaddrinfo(found);

    bool raw = false;
    Socket socket(::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP));
    if (socket.Handle < 0) {
        raw = true;
        socket.Handle = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    }
    if (socket.Handle < 0) {
        state.Finish(std::nullopt, std::string("The system permits no ICMP socket: ") + std::strerror(errno));
        return;
    }

    const auto identifier = static_cast<std::uint16_t>(::getpid() ^ reinterpret_cast<std::uintptr_t>(&state));
    icmphdr request{};
    request.type = ICMP_ECHO;
    request.un.echo.id = htons(identifier);
    request.un.echo.sequence = htons(1);
    // Summed while the checksum field is still zero, as the algorithm demands.
    request.checksum = Checksum(&request, sizeof request);

    const auto start = std::chrono::steady_clock::now();
    if (::sendto(socket.Handle, &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&target),
                 sizeof target) < 0) {
        state.Finish(std::nullopt, std::string("The echo could not be sent: ") + std::strerror(errno));
        return;
    }
    const auto deadline = start + std::chrono::milliseconds(static_cast<int>(timeoutSeconds * 1000));
    char reply[1500];
    while (!state.Abandoned.load() && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{socket.Handle, POLLIN, 0};
        // Short waits let the loop notice Abandoned within about 50 ms.
        if (::poll(&entry, 1, 50) <= 0) {
            continue;
        }
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const auto size =
            ::recvfrom(socket.Handle, reply, sizeof reply, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (size <= 0 || from.sin_addr.s_addr != target.sin_addr.s_addr) {
            continue;
        }
        std::size_t offset = 0;
        if (raw) {
            // A raw socket delivers the IP header too, its length counted in 32-bit words: an ihl
            // of 5 puts the ICMP header at byte 20.
            offset = static_cast<std::size_t>(reinterpret_cast<const iphdr*>(reply)->ihl) * 4;
        }
        if (static_cast<std::size_t>(size) < offset + sizeof(icmphdr)) {
            continue;
        }
        icmphdr answer{};
        std::memcpy(&answer, reply + offset, sizeof answer);
        // A raw socket sees replies meant for other pings as well, hence the identifier; with the
        // datagram kind the kernel has replaced it and sorts the replies itself.
        if (answer.type != ICMP_ECHOREPLY || (raw && ntohs(answer.un.echo.id) != identifier)) {
            continue;
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        state.Finish(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()), {});
        return;
    }
    state.Finish(std::nullopt, "No answer from " + address);
}

} // namespace

IcmpPing::IcmpPing(std::string address, float timeoutSeconds) : _state(std::make_shared<State>()) {
    // The thread owns a share of the state, so that a ping dropped early can finish on its own.
    std::thread([state = _state, address = std::move(address), timeoutSeconds] {
        Run(*state, address, timeoutSeconds);
    }).detach();
}

IcmpPing::~IcmpPing() {
    _state->Abandoned.store(true);
}

bool IcmpPing::IsDone() const {
    const std::scoped_lock lock(_state->Mutex);
    return _state->Done;
}

std::optional<int> IcmpPing::Milliseconds() const {
    const std::scoped_lock lock(_state->Mutex);
    return _state->Time;
}

std::string IcmpPing::Error() const {
    const std::scoped_lock lock(_state->Mutex);
    return _state->Error;
}

} // namespace kovar
