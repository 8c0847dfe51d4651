#pragma once

#include "engine/net/endpoint.h"
#include "engine/scene/component.h"

namespace kovar::net {

class Connection;
class Entity;

/// Hears what happens to the network for as long as it is enabled, across starts and shutdowns. A class that overrides
/// OnEnable or OnDisable must call these.
class GlobalListener : public Component {
public:
    /// Inside the start.
    virtual void NetStartBegin() {}
    /// One of these two follows when the network next runs. After a failure the network is shut down.
    virtual void NetStartDone() {}
    virtual void NetStartFailed() {}
    /// Everything still exists. No Disconnected follows.
    virtual void NetShutdownBegin() {}

    virtual void Connected(Connection& /*connection*/) {}
    /// The connection is no longer listed, but it still controls its entities. It is destroyed after the call.
    virtual void Disconnected(Connection& /*connection*/) {}
    /// The server did not answer.
    virtual void ConnectFailed(Endpoint /*server*/) {}
    /// The server is full, or has another schema.
    virtual void ConnectRefused(Endpoint /*server*/) {}

    virtual void SceneLoadLocalBegin(const std::string& /*scene*/) {}
    /// The scene's objects have started. On a client no entity has arrived yet.
    virtual void SceneLoadLocalDone(const std::string& /*scene*/) {}
    /// On the server: that client has loaded the scene, and is now sent the entities.
    virtual void SceneLoadRemoteDone(Connection& /*connection*/) {}

    /// Each after the entity's own behaviours.
    virtual void EntityAttached(Entity& /*entity*/) {}
    virtual void EntityDetached(Entity& /*entity*/) {}
    virtual void ControlOfEntityGained(Entity& /*entity*/) {}
    virtual void ControlOfEntityLost(Entity& /*entity*/) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace kovar::net
