#pragma once

#include "engine/net/enet_transport.h"

#include <mutex>
#include <set>
#include <string>

namespace kovar::net {

/// Whole messages in order and without loss, between hosts of one application: the identifier goes with each
/// connection attempt, and a host turns away the attempts that carry another. Safe to use from several threads.
class AppMessageHost {
public:
    /// What a refused peer is told on disconnection.
    static constexpr std::uint32_t RefusedWord = 0xA11D;
    static constexpr std::size_t MaxMessageBytes = 256 * 1024;

    explicit AppMessageHost(std::string_view applicationId, float timeoutSeconds = 10);

    /// A dotted address or a host name, IPv4 only. Blocks while the name is looked up.
    static std::optional<Endpoint> Resolve(const std::string& host, int port);
    /// 32 bits that stand for the identifier on the wire.
    static std::uint32_t WordOf(std::string_view applicationId);

    [[nodiscard]] bool Open(Endpoint local, int maxPeers);
    int LocalPort() const;
    PeerId Connect(Endpoint remote);
    void Disconnect(PeerId peer);
    /// False if the peer is not connected or the message is too large.
    bool Send(PeerId peer, ByteView message);
    /// Never blocks. Attempts of another application show up nowhere.
    void Poll(std::vector<TransportEvent>& events);

private:
    std::uint32_t _word;
    std::mutex _lock;
    EnetTransport _transport;
    std::set<PeerId> _outgoing;
    std::set<PeerId> _accepted;
    std::vector<TransportEvent> _scratch;
};

} // namespace kovar::net
