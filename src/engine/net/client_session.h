#pragma once

#include "engine/net/session.h"

namespace kovar::net {

/// Mirrors a server's entities, and predicts those that it controls.
class ClientSession final : public Session {
public:
    using Session::Session;

    bool IsServer() const override { return false; }
    void Connections(std::vector<Handle<Connection>>& into) const override;
    bool HasConnections() const override { return _isConnected; }
    /// Null while not connected.
    Handle<Connection> Server() const;
    double DisplayedFrame() const override { return _displayedFrame; }

    void Connect(Endpoint server);

private:
    struct ServerChunks;

    int MaxPeers() const override;
    void AdvanceClock(double ticks) override;
    bool Receive(std::span<const Arrival> arrivals) override;
    void Transmit() override;
    void Post(const Envelope& envelope, Reliability reliability, const Connection* chosen) override;
    void OnSceneLoaded() override;

    /// False once game code has shut down or connected elsewhere.
    bool IsUsing(const Link& link) const { return IsOpen() && _link.get() == &link; }
    void EndLink(Farewell farewell);

    bool DecodeChunk(const Chunk& chunk, ServerChunks& decoded) const;
    void ReceivePacket(const Arrival& arrival);
    void Apply(ServerChunks& decoded, int frame, bool isNewest);
    void EndSnapshot(int frame);

    void ReceiveMessage(ByteView message, Link& link);
    void ReceiveCreation(BitReader& reader);
    void ReceiveEntityMessage(MessageKind kind, BitReader& reader);
    void LoadRequestedScene();

    // Shared with a call that is still using it when game code replaces it.
    std::shared_ptr<Link> _link;
    bool _isConnected = false;
    double _displayedFrame = 0;
    std::uint32_t _sceneLoad = 0;
    std::optional<int> _requestedScene;
};

} // namespace kovar::net
