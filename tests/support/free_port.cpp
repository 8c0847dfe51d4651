#include "support/free_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

namespace kovar {
namespace {

// Below the range from which the system gives ports to outgoing connections.
constexpr std::uint16_t FirstPort = 20'000;
constexpr std::uint16_t LastPort = 32'000;
constexpr int Attempts = 1000;

/// The bound socket, or -1.
template <class Address>
int Bind(int family, int type, const Address& address) {
    const int socket = ::socket(family, type | SOCK_CLOEXEC, 0);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return socket;
    }
    close(socket);
    return -1;
}

bool IsFree(std::uint16_t port, int type, std::uint32_t address = INADDR_ANY) {
    const int socket =
        Bind(AF_INET, type, sockaddr_in{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(address)}});
    return socket >= 0 && close(socket) == 0;
}

/// A socket in the abstract namespace is a lock that all processes see and that ends with its holder.
bool Reserve(const std::string& what) {
    sockaddr_un name{.sun_family = AF_UNIX};
    std::snprintf(name.sun_path + 1, sizeof name.sun_path - 1, "kovar-test-%s", what.c_str());
    return Bind(AF_UNIX, SOCK_STREAM, name) >= 0;
}

} // namespace

std::uint16_t FreePort() {
    std::random_device entropy;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const std::uint16_t port = std::uniform_int_distribution(FirstPort, LastPort)(entropy);
        if (Reserve("port-" + std::to_string(port)) && IsFree(port, SOCK_STREAM) && IsFree(port, SOCK_DGRAM)) {
            return port;
        }
    }
    throw std::runtime_error("No port is free");
}

std::string FreeLoopbackAddress(std::uint16_t port) {
    std::random_device entropy;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // 127.0.1.1 to 127.0.254.254: the rest of 127.0.0.0/24 is left to what tests name outright.
        const auto address =
            static_cast<std::uint32_t>(0x7F000000 | std::uniform_int_distribution(1, 254)(entropy) << 8 |
                                       std::uniform_int_distribution(1, 254)(entropy));
        const in_addr network{htonl(address)};
        std::array<char, INET_ADDRSTRLEN> text{};
        inet_ntop(AF_INET, &network, text.data(), text.size());
        if (Reserve(std::string("address-") + text.data() + ":" + std::to_string(port)) &&
            IsFree(port, SOCK_STREAM, address)) {
            return text.data();
        }
    }
    throw std::runtime_error("No loopback address is free");
}

} // namespace kovar
