#pragma once

#include "engine/core/handle.h"
#include "engine/net/endpoint.h"

#include <any>

namespace kovar::net {

/// Another peer: a client as the server sees it, or the server as a client sees it.
class Connection : public Tracked {
public:
    virtual ~Connection() = default;

    /// For the game's own use.
    std::any UserData;

    virtual Endpoint RemoteEndpoint() const = 0;
    /// The round trip in seconds, smoothed, without the time that packets wait for a tick.
    virtual float PingNetwork() const = 0;
    /// Over the last second, with the headers of IP, UDP and the transport.
    virtual int BitsPerSecondIn() const = 0;
    virtual int BitsPerSecondOut() const = 0;

    /// Takes effect at the end of the next tick, so it is safe at any time and may be repeated.
    virtual void Disconnect() = 0;
};

} // namespace kovar::net
