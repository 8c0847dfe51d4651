#pragma once

#include "engine/net/entity_state.h"
#include "engine/net/ids.h"
#include "engine/net/transform_property.h"
#include "engine/scene/component.h"

#include <optional>

namespace kovar::net {

class CommandInput;
class Connection;
class Replica;

/// The root component of an object that exists on every peer. The server owns it, one peer at most controls it with
/// commands, and on the others it is a proxy. Network::Instantiate makes it; a template adds it only to set Visual.
///
/// Its id and its state can be read from before anything on the object wakes until the object is gone.
class Entity final : public Component {
public:
    Entity();
    ~Entity() override;

    /// A child, otherwise at the root's origin, that is kept at DrawnPose. Put what is seen below it, and leave
    /// colliders and hitboxes outside.
    Handle<SceneObject> Visual;

    NetworkId Id() const { return _id; }
    TemplateId GetTemplateId() const { return _template; }
    /// "[Entity 12 TutorialPlayer]".
    std::string ToString() const;

    bool IsAttached() const { return _isAttached; }
    bool IsOwner() const { return _state && _state->IsOwner(); }
    /// This peer controls it.
    bool HasControl() const { return _state && _state->HasControl(); }
    bool IsControllerOrOwner() const { return IsOwner() || HasControl(); }
    /// This peer controls it, or, as its owner, has given control to a connection.
    bool IsControlled() const { return HasControl() || _controller; }
    /// On the server, the connection that controls it. Otherwise null.
    const Handle<Connection>& Controller() const { return _controller; }
    bool IsController(const Connection* connection) const { return connection && _controller == connection; }
    /// On a client, the connection that it came from. Otherwise null.
    Handle<Connection> Source() const;

    /// Throws if the state is of another type.
    template <class T = EntityState>
    T& State() const {
        return dynamic_cast<T&>(AnyState());
    }
    /// Null if the state is of another type. Holding this keeps the state readable after the object is gone.
    template <class T>
    std::shared_ptr<T> SharedState() const {
        return std::dynamic_pointer_cast<T>(_state);
    }

    /// For the owner. Each first takes control away from whoever has it.
    void TakeControl();
    void AssignControl(Connection& connection);
    void RevokeControl();

    /// Makes a command of `input`, with the values that the wire will carry, to be executed in this tick or the next.
    /// False without control, and while too many commands wait for the server's answer.
    bool QueueInput(CommandInput& input);
    /// Drops the commands that have not been executed yet.
    void ClearInputQueue();
    /// How often the server's result has differed from this peer's prediction.
    int Corrections() const;

    /// How far the server has come with the commands of the client that controls it. They count from 1 under each
    /// grant of control.
    struct CommandProgress {
        std::uint32_t Grant = 0;
        /// The newest command that has arrived, and the last that has run; 0 before the first.
        std::uint32_t Arrived = 0;
        std::uint32_t Ran = 0;
    };
    /// On the server, while a client controls it. Otherwise nothing.
    std::optional<CommandProgress> ReceivedCommandProgress() const;

    /// Where to draw it in this frame. The object itself moves in steps, once a tick; this moves evenly at any frame
    /// rate, about a tick behind, and glides over corrections. Without a bound transform it is the object's own pose.
    NetPose DrawnPose() const;

private:
    friend class Replica;

    void OnDestroy() override;
    EntityState& AnyState() const;
    Replica& OwnedReplica() const;

    NetworkId _id;
    TemplateId _template;
    std::shared_ptr<EntityState> _state;
    Handle<Connection> _controller;
    Handle<Replica> _replica;
    bool _isAttached = false;
};

} // namespace kovar::net
