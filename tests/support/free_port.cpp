#include "support/free_port.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <stdexcept>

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

bool IsFree(std::uint16_t port, int type) {
    const int socket = Bind(AF_INET, type, sockaddr_in{.sin_family = AF_INET, .sin_port = htons(port)});
    return socket >= 0 && close(socket) == 0;
}

/// A socket in the abstract namespace is a lock that all processes see and that ends with its holder.
bool Reserve(std::uint16_t port) {
    sockaddr_un name{.sun_family = AF_UNIX};
    std::snprintf(name.sun_path + 1, sizeof name.sun_path - 1, "kovar-test-port-%d", port);
    return Bind(AF_UNIX, SOCK_STREAM, name) >= 0;
}

} // namespace

std::uint16_t FreePort() {
    std::random_device entropy;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const std::uint16_t port = std::uniform_int_distribution(FirstPort, LastPort)(entropy);
        if (Reserve(port) && IsFree(port, SOCK_STREAM) && IsFree(port, SOCK_DGRAM)) {
            return port;
        }
    }
    throw std::runtime_error("No port is free");
}

} // namespace kovar
