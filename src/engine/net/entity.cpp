/*
 * Passes control, input and drawing requests on to the entity's replica and reads the state that
 * both use. Nothing here sets the id, state or replica; that is left to Replica, the friend class.
 * Queuing and queries tolerate a null replica, while changing control throws unless this peer owns
 * the attached entity.
 */
#include "engine/net/entity.h"

#include "engine/net/network.h"
#include "engine/net/network_error.h"
#include "engine/net/replica.h"

#include <fmt/format.h>

namespace kovar::net {

Entity::Entity() = default;

Entity::~Entity() = default;

std::string Entity::ToString() const {
    return fmt::format("[Entity {} {}]", _id, Object().Name());
}

Handle<Connection> Entity::Source() const {
    return IsAttached() ? Network::Current().Server() : nullptr;
}

EntityState& Entity::AnyState() const {
    if (!_state) {
        throw NetworkError(fmt::format("{} has no state: the network did not make it", Object().Path()));
    }
    return *_state;
}

Replica& Entity::OwnedReplica() const {
    // An entity without a state counts as not owned, so it throws here before the replica is
    // dereferenced.
    if (!IsAttached() || !IsOwner()) {
        throw NetworkError(fmt::format("Only the owner of {} can give out control, while it is attached", ToString()));
    }
    return *_replica;
}

void Entity::TakeControl() {
    OwnedReplica().SetController(nullptr, true);
}

void Entity::AssignControl(Connection& connection) {
    OwnedReplica().SetController(&connection, false);
}

void Entity::RevokeControl() {
    OwnedReplica().SetController(nullptr, false);
}

bool Entity::QueueInput(CommandInput& input) {
    return _replica && _replica->QueueInput(input);
}

void Entity::ClearInputQueue() {
    if (_replica) {
        _replica->ClearInputQueue();
    }
}

int Entity::Corrections() const {
    return _replica ? _replica->Corrections() : 0;
}

std::optional<Entity::CommandProgress> Entity::ReceivedCommandProgress() const {
    // The controller is tested along with the replica because GrantOf dereferences it below; the
    // replica may still have no received commands.
    const ReceivedCommands* received = _replica && _controller ? _replica->Received() : nullptr;
    if (!received) {
        return std::nullopt;
    }
    return CommandProgress{
        .Grant = _replica->GrantOf(*_controller), .Arrived = received->NewestArrived(), .Ran = received->LastTaken()};
}

NetPose Entity::DrawnPose() const {
    // Empty without a replica or when the replica has no pose; the object's own pose stands in for
    // both.
    const std::optional<NetPose> pose = _replica ? _replica->DrawnPose() : std::nullopt;
    return pose.value_or(NetPose{Object().Position(), Object().Rotation()});
}

void Entity::OnDestroy() {
    if (_replica) {
        _replica->Detach();
    }
}

} // namespace kovar::net
