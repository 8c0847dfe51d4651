#pragma once

#include "engine/net/transport.h"

#include <memory>

namespace kovar::net {

struct EnetOptions {
    /// Anything larger is neither sent nor accepted.
    size_t MaxMessageBytes = 1200;
    int Channels = 1;
    /// How long the library waits for an answer to a reliable command, such as its own pings, before it reports
    /// Disconnected.
    float TimeoutSeconds = 15;
    /// Whether that holds for a connected peer too, and not only for connecting and saying goodbye. A protocol of
    /// its own datagrams that tells a silent peer by itself does without: over a lossy link a ping and each of its
    /// ever later repeats may all be lost while most datagrams still get through, and the library would drop a peer
    /// that works.
    bool DropsUnansweringPeers = false;
};

/// Real UDP, through ENet. No datagram is longer than 1,200 bytes with all its headers. Poll it often, since that is
/// also when it resends and pings. Use each one from a single thread.
class EnetTransport final : public ITransport {
public:
    explicit EnetTransport(EnetOptions options = {});
    ~EnetTransport() override;

    bool Open(Endpoint local, int maxPeers) override;
    int LocalPort() const override;
    PeerId Connect(Endpoint remote, std::uint32_t word) override;
    void Disconnect(PeerId peer, std::uint32_t word) override;
    void Send(PeerId peer, ByteView datagram) override;
    void Flush() override;
    void Poll(std::vector<TransportEvent>& events) override;

    /// For protocols that leave delivery to the library: it arrives once, whole and in order within its channel.
    /// False if the peer is not connected or the message is too large.
    bool SendReliably(PeerId peer, ByteView message, int channel = 0);

private:
    class Host;

    EnetOptions _options;
    std::unique_ptr<Host> _host;
};

} // namespace kovar::net
