#pragma once

#include "engine/net/endpoint.h"
#include "engine/net/ids.h"
#include "engine/net/settings.h"
#include "engine/scene/scene_object.h"

namespace kovar::net {

class Connection;
class Entity;
class GlobalListener;
class ITransport;
class Schema;
class ServerSession;
class Session;

enum class RunsOn { EveryPeer, Server };

/// The networking layer of one engine: a server or a client while it runs. Its ticks, and so its callbacks, come in
/// each frame before physics and Update. Anything here may be called from inside those callbacks.
class Network final : public Tracked {
public:
    Network();
    ~Network();

    static Network& Current();

    /// Asked at each start. It makes real UDP sockets unless a test has put something else here.
    std::function<std::unique_ptr<ITransport>()> MakeTransport;

    /// From the next start on, each start makes a `T` on a persistent object and each shutdown destroys it. Adding
    /// the same type again changes nothing.
    template <class T>
    void AddGlobalBehaviour(RunsOn peers = RunsOn::EveryPeer) {
        AddGlobalBehaviour([](SceneObject& object) { object.Add<T>(); }, peers);
    }

    /// Each shuts down first if the network is running. `schema` must outlive the run. Listeners hear how it went.
    void StartServer(const Schema& schema, Endpoint local, const Settings& settings = {});
    void StartClient(const Schema& schema, const Settings& settings = {});
    /// For a started client. It gives up any earlier connection, with its entities.
    void Connect(Endpoint server);
    /// At once: destroys every entity, drops every connection, and forgets a scene load that is under way. A client
    /// that has merely lost its server keeps its entities, standing still, until this is called.
    void Shutdown();
    /// Forgets a scene load that is under way, without telling the listeners it has finished.
    void ForgetSceneLoad();

    bool IsRunning() const;
    bool IsServer() const;
    bool IsClient() const;
    bool IsConnected() const;
    /// The port that is bound, or 0.
    int LocalPort() const;
    std::vector<Handle<Connection>> Connections() const;
    /// The same into `into`, whose memory is kept: for a caller in every frame.
    void Connections(std::vector<Handle<Connection>>& into) const;
    /// On a connected client. Otherwise null.
    Handle<Connection> Server() const;

    int FramesPerSecond() const { return _settings.FramesPerSecond; }
    float FrameDeltaTime() const { return 1.0f / static_cast<float>(FramesPerSecond()); }
    /// The server counts its ticks from 1. A client has the newest frame that it has received. 0 while not running.
    int ServerFrame() const;
    float ServerTime() const { return static_cast<float>(ServerFrame()) / static_cast<float>(FramesPerSecond()); }

    /// For the server: destroys every entity, and loads a scene of the schema here and on every client, present or
    /// future. Throws NetworkError for a name that the schema or the engine does not know.
    void LoadScene(std::string_view name);

    /// For the server. The entity is attached by the time this returns.
    Entity& Instantiate(TemplateId id, Vec3 position = {}, Quat rotation = {});
    /// Detaches at once and destroys the object at the end of the frame. On a client it leaves an attached entity
    /// alone, since only the server ends those. Null is harmless.
    void Destroy(const Handle<Entity>& entity);
    void Destroy(SceneObject& object);
    /// Null unless it is attached.
    Handle<Entity> FindEntity(NetworkId id) const;
    /// Oldest first.
    std::vector<Handle<Entity>> Entities() const;

private:
    friend class GlobalListener;
    friend class NetworkEvent;
    friend class Session;

    struct GlobalBehaviour {
        void (*AddTo)(SceneObject&);
        RunsOn Peers;
    };

    void AddGlobalBehaviour(void (*addTo)(SceneObject&), RunsOn peers);
    void Start(std::unique_ptr<Session> session, Endpoint local);
    void CreateGlobalBehaviours();
    ServerSession& AsServer(std::string_view action) const;
    void RunFrame();
    void Tell(const std::function<void(GlobalListener&)>& call) const;

    Settings _settings;
    std::unique_ptr<Session> _session;
    // Kept until the next frame, because a shutdown may come from inside one of their own calls.
    std::vector<std::unique_ptr<Session>> _endedSessions;
    std::vector<GlobalBehaviour> _behaviours;
    Handle<SceneObject> _behavioursObject;
    std::vector<Handle<GlobalListener>> _listeners;
    std::uint64_t _lastEntityId = 0;
    bool _isStarting = false;
    bool _isShuttingDown = false;
};

} // namespace kovar::net
