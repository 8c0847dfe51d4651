/*
 * Holds at most one session, a server's or a client's, and turns the engine's frame and quit
 * signals into calls on it. A start ends the session before it, opens the new one and notes that a
 * start is under way; the next RunFrame tells the listeners the outcome. Shutdown parks the ended
 * session, and the RunFrame after it frees it. Two flags carry the state between these calls,
 * since listeners may call back in while one is still going on.
 */
#include "engine/net/network.h"

#include "engine/core/console.h"
#include "engine/net/client_session.h"
#include "engine/net/enet_transport.h"
#include "engine/net/global_listener.h"
#include "engine/net/network_error.h"
#include "engine/net/server_session.h"
#include "engine/scene/engine.h"

namespace kovar::net {

Network::Network() : MakeTransport([] { return std::make_unique<EnetTransport>(); }) {
    Engine& engine = Engine::Current();
    engine.On(FramePhase::Network).Subscribe(this, &Network::RunFrame);
    engine.Quitting.Subscribe(this, &Network::Shutdown);
}

// Defined here because the header only declares Session, and destroying the unique pointers to it
// needs the complete type.
Network::~Network() = default;

Network& Network::Current() {
    return EngineService<Network>();
}

void Network::AddGlobalBehaviour(void (*addTo)(SceneObject&), RunsOn peers) {
    // Each `T` gives its own function from the header's lambda, so equal pointers mean the same
    // type. The first `peers` given for a type is the one that stays.
    if (std::ranges::find(_behaviours, addTo, &GlobalBehaviour::AddTo) == _behaviours.end()) {
        _behaviours.push_back({addTo, peers});
    }
}

void Network::StartServer(const Schema& schema, Endpoint local, const Settings& settings) {
    Start(std::make_unique<ServerSession>(*this, schema, settings), local);
}

void Network::StartClient(const Schema& schema, const Settings& settings) {
    Start(std::make_unique<ClientSession>(*this, schema, settings), Endpoint::Any());
}

void Network::Start(std::unique_ptr<Session> session, Endpoint local) {
    if (_isShuttingDown) {
        throw NetworkError("The network cannot start from inside its own shutdown");
    }
    // Must come before the new settings and session are stored, so that the old run's listeners
    // still see the old ones while it closes.
    Shutdown();
    _settings = session->GetSettings();
    _session = std::move(session);
    _session->Open(MakeTransport(), local);
    // A failed bind does not throw. The session stays in place, closed, so that the next RunFrame
    // can report the failure and shut it down.
    if (!_session->IsOpen()) {
        Console::Warning("The network cannot bind {}", local.ToString());
    }
    _isStarting = true;
    CreateGlobalBehaviours();
    Tell(&GlobalListener::NetStartBegin);
}

void Network::CreateGlobalBehaviours() {
    _behavioursObject = kovar::Instantiate([this](SceneObject& root) {
        root.SetName("NetworkBehaviours");
        for (const GlobalBehaviour& behaviour : _behaviours) {
            // IsServer also needs an open session, so after a failed bind a server's
            // RunsOn::Server behaviours are left out and only the EveryPeer ones are made.
            if (behaviour.Peers == RunsOn::EveryPeer || IsServer()) {
                behaviour.AddTo(root);
            }
        }
    });
    _behavioursObject->MakePersistent();
}

void Network::Connect(Endpoint server) {
    if (!IsClient()) {
        throw NetworkError("Only a running client can connect");
    }
    static_cast<ClientSession&>(*_session).Connect(server);
}

void Network::Shutdown() {
    // The order matters: without a session the flag is not touched, and a call nested inside a
    // shutdown finds it already true and returns.
    if (!_session || std::exchange(_isShuttingDown, true)) {
        return;
    }
    Tell(&GlobalListener::NetShutdownBegin);
    _session->Close();
    if (_behavioursObject) {
        // Takes effect at once, so Tell passes over the listeners on this object even if its
        // destruction comes later.
        _behavioursObject->SetActive(false);
        kovar::Destroy(std::exchange(_behavioursObject, nullptr));
    }
    _endedSessions.push_back(std::move(_session));
    _isStarting = false;
    _isShuttingDown = false;
}

void Network::ForgetSceneLoad() {
    if (_session) {
        _session->ForgetSceneLoad();
    }
}

void Network::RunFrame() {
    _endedSessions.clear();
    // Kept to notice a listener that shuts down or restarts the network during Tell. An ended
    // session is not freed before the next RunFrame, so a new one cannot have the same address.
    // `_isStarting` is only true while there is a session, which makes the call on it below valid.
    Session* session = _session.get();
    if (std::exchange(_isStarting, false)) {
        Tell(session->IsOpen() ? &GlobalListener::NetStartDone : &GlobalListener::NetStartFailed);
    }
    if (!session || session != _session.get()) {
        return;
    }
    if (session->IsOpen()) {
        session->RunFrame();
    } else {
        // Reached after a failed start, and also when an open session has closed by itself.
        Shutdown();
    }
}

void Network::Tell(const std::function<void(GlobalListener&)>& call) const {
    // Goes through a copy, because a call may add or remove listeners. Each handle is tested just
    // before its turn, so one destroyed or disabled by an earlier listener is skipped.
    for (const Handle<GlobalListener>& listener : std::vector(_listeners)) {
        if (listener && listener->IsActiveAndEnabled()) {
            Guarded([&] { call(*listener); });
        }
    }
}

bool Network::IsRunning() const {
    // Stays true throughout a shutdown, even once the session has closed, so callbacks made from
    // there can still ask which role this peer has.
    return _session && (_session->IsOpen() || _isShuttingDown);
}

bool Network::IsServer() const {
    return IsRunning() && _session->IsServer();
}

bool Network::IsClient() const {
    return IsRunning() && !_session->IsServer();
}

int Network::LocalPort() const {
    return _session ? _session->LocalPort() : 0;
}

std::vector<Handle<Connection>> Network::Connections() const {
    std::vector<Handle<Connection>> connections;
    Connections(connections);
    return connections;
}

void Network::Connections(std::vector<Handle<Connection>>& into) const {
    into.clear();
    if (_session) {
        _session->Connections(into);
    }
}

bool Network::IsConnected() const {
    return _session && _session->HasConnections();
}

Handle<Connection> Network::Server() const {
    return IsClient() ? static_cast<const ClientSession&>(*_session).Server() : nullptr;
}

int Network::ServerFrame() const {
    return IsRunning() ? _session->Frame() : 0;
}

// `action` completes the error text, as in "Only a running server can load a scene for all peers".
// The cast is valid only after the check.
ServerSession& Network::AsServer(std::string_view action) const {
    if (!IsServer()) {
        throw NetworkError(fmt::format("Only a running server can {}", action));
    }
    return static_cast<ServerSession&>(*_session);
}

void Network::LoadScene(std::string_view name) {
    AsServer("load a scene for all peers").LoadScene(name);
}

Entity& Network::Instantiate(TemplateId id, Vec3 position, Quat rotation) {
    return AsServer("instantiate an entity").Instantiate(id, {position, rotation});
}

void Network::Destroy(const Handle<Entity>& entity) {
    // An unattached entity is an ordinary object and any peer may destroy it. An attached one is
    // ended through its replica, on the server only.
    if (entity && !entity->IsAttached()) {
        kovar::Destroy(entity->Object());
    } else if (entity && IsServer()) {
        _session->Find(entity->Id())->Detach();
    }
}

void Network::Destroy(SceneObject& object) {
    if (const Handle<Entity> entity = object.GetComponent<Entity>()) {
        Destroy(entity);
    } else {
        kovar::Destroy(object);
    }
}

Handle<Entity> Network::FindEntity(NetworkId id) const {
    const Replica* replica = _session ? _session->Find(id) : nullptr;
    return replica ? Handle<Entity>(replica->GetEntity()) : nullptr;
}

std::vector<Handle<Entity>> Network::Entities() const {
    std::vector<Handle<Entity>> entities;
    if (_session) {
        for (const Replica* replica : _session->Replicas()) {
            entities.emplace_back(replica->GetEntity());
        }
    }
    return entities;
}

} // namespace kovar::net
