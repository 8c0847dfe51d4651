/*
 * Declares the server's half of a session. The base Session drives the ticks: it calls Receive at
 * the start of each, Transmit at the end if the session is still open, and Post when this peer
 * raises an event that others should get. Clients live in one map by peer id, which owns them and
 * also answers HasConnections.
 */
#pragma once

#include "engine/net/remote_client.h"
#include "engine/net/session.h"

namespace kovar::net {

/// Owns the entities and trusts no client.
class ServerSession final : public Session {
public:
    ServerSession(Network& network, const Schema& schema, const Settings& settings);

    bool IsServer() const override { return true; }
    void Connections(std::vector<Handle<Connection>>& into) const override;
    bool HasConnections() const override { return !_clients.empty(); }

    void LoadScene(std::string_view name);
    Entity& Instantiate(TemplateId id, const NetPose& pose);

private:
    int MaxPeers() const override;
    // The arrivals are a view of the base class's list, which is emptied right after this returns,
    // so keep no reference to them.
    bool Receive(std::span<const Arrival> arrivals) override;
    void Transmit() override;
    void Post(const Envelope& envelope, Reliability reliability, const Connection* chosen) override;

    void Admit(const TransportEvent& request);
    /// False once it is overdue to control an entity and controls none.
    bool HasJoinedInTime(RemoteClient& client, std::span<Replica* const> replicas) const;
    void Drop(PeerId peer);
    void ReceivePacket(RemoteClient& client, const Arrival& arrival);
    void ReceiveMessages(RemoteClient& client);
    void ReceiveEvent(RemoteClient& client, Envelope& envelope, Reliability reliability);
    void Forward(const Envelope& envelope, Reliability reliability, const Connection* chosen, const Connection* raiser);

    std::map<PeerId, std::unique_ptr<RemoteClient>> _clients;
    std::uint32_t _sceneLoads = 0;
    int _sceneIndex = -1;
    std::uint64_t _rounds = 0;
    std::vector<Replica*> _transmitted;
    /// Kept for its memory: the packet being received.
    Packet _packet;
};

} // namespace kovar::net
