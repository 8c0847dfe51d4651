#pragma once

#include "engine/net/envelope.h"
#include "engine/net/replica.h"

namespace kovar::net {

/// The server's knowledge of one client: what it has been told, and what it is still owed.
class RemoteClient {
public:
    RemoteClient(PeerId peer, Endpoint remote, const Settings& settings, double now);

    Link& GetLink() { return _link; }
    const Link& GetLink() const { return _link; }

    /// When it must report the scene loaded by, and once it has, when it must control an entity by, or be ended; none
    /// once it has been seen to control one.
    std::optional<double> JoinDue() const { return _joinDue; }
    /// It has reported a scene loaded, so JoinDue is the time for control.
    bool HasLoaded() const { return _hasLoaded; }
    /// It has a player, or had one.
    bool HasJoined() const { return !_joinDue; }
    void NoteControl() { _joinDue.reset(); }

    /// Entities and events are held back until the client reports this `load`.
    void RequireScene(std::uint32_t load, int sceneIndex);
    /// True if that is the load that was being waited for.
    bool NoteSceneLoaded(std::uint32_t load, double now);
    /// The load's time is over, and the time to control an entity begins, unless that has happened already.
    void NoteLoaded(double now);

    /// It leaves at the end of the tick, behind the creation of whatever it may name.
    void QueueEvent(const Envelope& envelope, Reliability reliability);
    void MarkDelivered(const Receipt& receipt, int frameSent);
    /// The end of a tick: this client's packet. All clients' packets of one tick are a `round`, numbered from 1.
    /// `replicas` are in the order of their ids.
    ByteView WritePacket(std::span<Replica* const> replicas, int frame, std::uint64_t round, double now);

    // A client gets only so much of the server's attention, and of the other clients' bandwidth through its events.

    void BeginTick();
    /// False for a packet that comes `now` beyond an honest client's rate and its bursts: it is to be dropped unread.
    bool TakePacketAllowance(double now);
    int MessageAllowance() const { return _messageAllowance; }
    bool HasMessageAllowance() const { return _messageAllowance > 0; }
    void ChargeMessage(size_t bytes) { _messageAllowance -= MessageCharge(bytes); }
    /// What a message or an event of so many bytes takes from the allowance.
    static int MessageCharge(size_t bytes);

private:
    /// An entity that the client has, or will have once the stream gets there.
    struct View {
        Handle<Replica> Source;
        std::uint32_t Grant = 0;
        /// Changed and not acknowledged; of those, not even sent.
        PropertyMask Pending = 0;
        PropertyMask Unsent = 0;
        int Cursor = 0;
        /// The place in the stream after the entity's creation or its latest change of control. Until the client is
        /// known to be past it, a packet may arrive and its update still be ignored.
        std::uint64_t IntroducedAt = 0;
        std::optional<int> KnownSinceFrame;
    };

    struct QueuedEvent {
        NetworkId Entity;
        Bytes Payload;
        Reliability Delivery;
    };

    struct SceneRequest {
        std::uint32_t Load;
        int Index;
        bool IsSent = false;
    };

    void Introduce(Replica& replica, int frame);
    void Follow(View& view, int frame);
    void SendIntroduction(View& view, BitWriter& message);
    void SendEvents();
    void SendDestructions();
    void SendSceneRequest();
    void AddUpdates(int frame, std::uint64_t round);
    bool AddUpdate(View& view, int frame, std::uint64_t round);

    Link _link;
    std::map<NetworkId, View> _views;
    NetworkId _firstToUpdate;
    std::vector<QueuedEvent> _events;
    size_t _eventBytes = 0;
    std::optional<SceneRequest> _awaitedScene;
    double _packetsPerSecond;
    double _packetBurst;
    double _packetAllowance;
    double _packetsCountedAt;
    int _messageAllowance;
    float _joinTimeoutSeconds;
    std::optional<double> _joinDue;
    bool _hasLoaded = false;
};

} // namespace kovar::net
