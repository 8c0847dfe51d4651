#pragma once

#include "match/connection/loadbalancing/client.h"

#include <mutex>
#include <optional>
#include <vector>

namespace kovar {

/// A load balancer on a loopback port of its own. It answers every RequestServer as `Answer` says and keeps what it
/// was sent.
class StandInLoadBalancer {
public:
    /// CloseAtOnce closes every connection as soon as it is accepted.
    enum class Behaviour { Answer, Error, CloseWithoutAnswer, CloseAfterAnswer, CloseAtOnce, Silent };

    /// The port on which a real client asks, which it cannot be told.
    static constexpr std::uint16_t ClientPort = 9998;

    /// `port` 0 picks one.
    explicit StandInLoadBalancer(std::uint16_t port = 0, const std::string& address = "127.0.0.1");
    ~StandInLoadBalancer();

    std::uint16_t Port() const;

    void Answer(Behaviour behaviour, MasterServerProtocol::JoinInfo join = {},
                MasterServerProtocol::ErrorCode code = MasterServerProtocol::ErrorCode::SERVERS_ARE_FULL);
    /// Every record received, oldest first, on any connection.
    std::vector<MasterServerProtocol::MessagePtr> Received() const;
    int Connections() const;

private:
    class Peer;
    struct State;
    std::shared_ptr<State> _state;
    std::unique_ptr<NetTransport::ServerBase> _server;
};

} // namespace kovar
