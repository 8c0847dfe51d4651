#pragma once

#include "match/connection/messaging/socket_context.h"

#include <algorithm>
#include <deque>

namespace kovar {

/// A message socket whose incoming bytes arrive when a test says so, and whose outgoing bytes it can read.
class MemorySocket final : public Messaging::IMessageSocket {
public:
    void Arrive(ByteView bytes) { Incoming.insert(Incoming.end(), bytes.begin(), bytes.end()); }

    bool IsConnected() const override { return !Closed; }
    std::size_t Available() const override { return Incoming.size(); }
    std::size_t Receive(std::span<std::uint8_t> into) override {
        const std::size_t count = std::min(into.size(), Incoming.size());
        std::copy_n(Incoming.begin(), count, into.begin());
        Incoming.erase(Incoming.begin(), Incoming.begin() + static_cast<std::ptrdiff_t>(count));
        return count;
    }
    void Send(ByteView bytes) override { Sent.insert(Sent.end(), bytes.begin(), bytes.end()); }
    void Close() override { Closed = true; }

    std::deque<std::uint8_t> Incoming;
    Bytes Sent;
    bool Closed = false;
};

} // namespace kovar
