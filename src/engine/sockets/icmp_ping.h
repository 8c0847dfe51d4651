#pragma once

// An ICMP echo, sent and awaited on a thread of its own; nothing here blocks the caller. Where the system permits no
// ICMP socket, or no answer comes within the time-out, the ping ends without a time, and such a ping must never count
// as fast.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace kovar {

class IcmpPing {
public:
    /// `address` is an IPv4 address or a host name.
    explicit IcmpPing(std::string address, float timeoutSeconds = 2);
    ~IcmpPing();
    IcmpPing(const IcmpPing&) = delete;
    IcmpPing& operator=(const IcmpPing&) = delete;

    bool IsDone() const;
    /// The round trip, once done; none if it could not be sent or was not answered.
    std::optional<int> Milliseconds() const;
    /// Why there is no time.
    std::string Error() const;

    /// Shared with the thread that does the work.
    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace kovar
