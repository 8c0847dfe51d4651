/*
 * Fills in where an event goes and hands it to the running session. The Address overloads run
 * inside Create, so a peer that may not raise the event learns it there, before any field is set;
 * Send does not check again.
 */
#include "engine/net/network_event.h"

#include "engine/net/field_codec.h"
#include "engine/net/network.h"
#include "engine/net/network_error.h"
#include "engine/net/session.h"

#include <fmt/format.h>

namespace kovar::net {

void NetworkEvent::Address(GlobalTargets targets, Connection* connection, Reliability reliability) {
    // Only Raiser::Server is tested, since the static_assert in Create has already ruled out
    // Nobody and AnyPeer needs no check.
    if (GetType().Global == Raiser::Server && !Network::Current().IsServer()) {
        throw NetworkError("You are not the server, you can not raise this event");
    }
    _isGlobal = true;
    _globalTargets = targets;
    _connection = connection;
    _reliability = reliability;
}

void NetworkEvent::Address(const Handle<Entity>& entity, EntityTargets targets) {
    if (!entity) {
        throw std::invalid_argument("Value cannot be null: entity");
    }
    if (!entity->IsAttached()) {
        throw NetworkError("You can not raise events on entities which are not attached");
    }
    // AnyPeer and ServerOrController pass both tests below. Controller asks for control and not
    // ownership: an owner that has given control away is turned down.
    const Raiser raiser = GetType().OnEntity;
    if (raiser == Raiser::Server && !entity->IsOwner()) {
        throw NetworkError(
            fmt::format("You are not the owner of {}, you can not raise this event", entity->ToString()));
    }
    if ((raiser == Raiser::Controller || raiser == Raiser::DebuggingController) && !entity->HasControl()) {
        throw NetworkError(
            fmt::format("You are not the controller of {}, you can not raise this event", entity->ToString()));
    }
    _isGlobal = false;
    _entity = entity;
    _entityTargets = targets;
    _reliability = entity->IsOwner() ? Reliability::Unreliable : Reliability::ReliableOrdered;
}

void NetworkEvent::Send() {
    // IsRunning implies that there is a session, so the pointer needs no test of its own.
    if (const Network& network = Network::Current(); network.IsRunning()) {
        network._session->Raise(*this);
    }
}

std::string NetworkEvent::ToString() const {
    // The one list of fields serves readers too, which is why it is not const. Printing changes nothing.
    return fmt::format("[{}{}]", GetType().Name, FieldValuesText(const_cast<NetworkEvent&>(*this)));
}

} // namespace kovar::net
