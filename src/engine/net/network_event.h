#pragma once

#include "engine/core/handle.h"
#include "engine/net/fields.h"

namespace kovar::net {

class Connection;
class Entity;

enum class GlobalTargets { Everyone, Others, AllClients, OnlyServer, OnlySelf, OneConnection };

enum class EntityTargets {
    Everyone,
    EveryoneExceptOwner,
    EveryoneExceptController,
    EveryoneExceptOwnerAndController,
    OnlyController,
    OnlyControllerAndOwner,
    OnlyOwner,
    OnlySelf
};

enum class Reliability { Unreliable, ReliableOrdered };

/// Who may raise an event. Create checks it for honest peers, and the server again for all that it receives.
enum class Raiser {
    Nobody,
    AnyPeer,
    /// Which is also the owner of every entity.
    Server,
    /// Any peer may try, but the server heeds and relays only what the entity's own controller raised.
    ServerOrController,
    Controller,
    /// As Controller, but the server heeds a client only if it is a debug build.
    DebuggingController
};

struct EventType {
    int Id;
    const char* Name;
    Raiser Global = Raiser::Nobody;
    Raiser OnEntity = Raiser::Nobody;
};

/// A one-shot message to the global listeners of some peers, or to the listeners on one entity there.
///
///     auto reward = LogRewardEvent::Create(GetEntity());
///     reward.Amount = 300;
///     reward.Send();
///
/// The server's entity events are unreliable. A client's are reliable, and in order with its global events.
class NetworkEvent : public FieldList {
public:
    virtual ~NetworkEvent() = default;

    virtual const EventType& GetType() const = 0;

    /// Clamps each field to its range, with a warning, and queues the event. Even this peer's own listeners hear it
    /// only later, in a network tick. Does nothing while the network is not running.
    void Send();

    bool FromSelf() const { return _fromSelf; }
    /// On the server, the client that raised it; on a client, the server connection. Null if raised on this peer.
    const Handle<Connection>& RaisedBy() const { return _raisedBy; }
    /// Null for a global event.
    const Handle<Entity>& TargetEntity() const { return _entity; }

    /// "[LogRewardEvent Amount=300 Message=WinReward]".
    std::string ToString() const;

protected:
    NetworkEvent() = default;
    NetworkEvent(const NetworkEvent&) = default;
    NetworkEvent& operator=(const NetworkEvent&) = default;

    void Address(GlobalTargets targets, Connection* connection, Reliability reliability);
    void Address(const Handle<Entity>& entity, EntityTargets targets);

private:
    friend class Session;

    Handle<Entity> _entity;
    Handle<Connection> _connection;
    Handle<Connection> _raisedBy;
    GlobalTargets _globalTargets = GlobalTargets::Everyone;
    EntityTargets _entityTargets = EntityTargets::Everyone;
    Reliability _reliability = Reliability::ReliableOrdered;
    bool _isGlobal = true;
    bool _fromSelf = true;
};

/// The base of an event `T` that has a `static constexpr EventType Type`. Create throws NetworkError if this peer may
/// not raise it.
template <class T>
class EventOf : public NetworkEvent {
public:
    const EventType& GetType() const final { return T::Type; }

    static T Create(GlobalTargets targets, Connection* connection, Reliability reliability) {
        static_assert(T::Type.Global != Raiser::Nobody, "This event needs an entity");
        T event;
        event.Address(targets, connection, reliability);
        return event;
    }
    static T Create(GlobalTargets targets, Reliability reliability = Reliability::ReliableOrdered) {
        return Create(targets, nullptr, reliability);
    }
    static T Create(Connection& connection, Reliability reliability = Reliability::ReliableOrdered) {
        return Create(GlobalTargets::OneConnection, &connection, reliability);
    }
    static T Create(Reliability reliability = Reliability::ReliableOrdered) {
        return Create(GlobalTargets::Everyone, nullptr, reliability);
    }

    static T Create(const Handle<Entity>& entity, EntityTargets targets = EntityTargets::Everyone) {
        static_assert(T::Type.OnEntity != Raiser::Nobody, "This event is global");
        T event;
        event.Address(entity, targets);
        return event;
    }
};

} // namespace kovar::net
