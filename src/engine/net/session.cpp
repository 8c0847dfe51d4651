/*
 * Turns the engine's uneven frames into fixed ticks. RunFrame gathers arrivals, finishes a scene
 * load and runs the ticks that are due; a tick hands the arrivals to the subclass, settles,
 * simulates, settles again and transmits. Raise queues events for this peer's own handlers, and
 * Settle delivers them through Dispatch. Game code may close the session or retire replicas on the
 * way, so simulation and callbacks walk copies, and IsOpen is asked again before sending.
 */
#include "engine/net/session.h"

#include "engine/net/global_listener.h"
#include "engine/net/network.h"
#include "engine/net/network_error.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"

#include <fmt/format.h>

namespace kovar::net {
namespace {

/// After a longer stall the lost time is given up.
constexpr int MaxTicksPerFrame = 10;
/// At 30 and 60 frames a second, this keeps the ticks from falling on the very edge between two frames.
constexpr double FirstTickPhase = 0.25;
// Compared before a poll, so a single poll may pass it. From then on polling pauses until a tick
// empties the list.
constexpr size_t MaxWaitingArrivals = 8192;
/// Handlers that raise events for each other must not hang the tick.
constexpr int MaxEventRounds = 16;

} // namespace

std::uint32_t Session::Fingerprint(const Schema& schema, const Settings& settings) {
    // The separators matter: without them 30 and 120 would give the same text as 301 and 20.
    const std::string text = fmt::format("{} {} {}\n{}", ProtocolVersion, settings.FramesPerSecond,
                                         settings.CommandQueueSize, schema.Description());
    std::uint32_t hash = 2166136261; // FNV-1a
    for (const std::uint8_t byte : AsBytes(text)) {
        hash = (hash ^ byte) * 16777619;
    }
    return hash;
}

Session::Session(Network& network, const Schema& schema, const Settings& settings)
    : _network(network), _schema(schema), _settings(settings), _fingerprint(Fingerprint(schema, settings)),
      _ticksDue(FirstTickPhase) {}

Session::~Session() = default;

void Session::Open(std::unique_ptr<ITransport> transport, Endpoint local) {
    // A transport that fails to open is destroyed on return, and the session stays closed.
    if (transport->Open(local, MaxPeers())) {
        _transport = std::move(transport);
    }
}

void Session::Close() {
    // Comes first, so that IsOpen is already false for anything that detaching calls.
    _transport.reset();
    DetachAll();
}

void Session::RunFrame() {
    // Replicas retired since the last frame began are destroyed only here, before this frame's
    // loops take new pointers.
    _retired.clear();
    _now = Time::Real();
    _shownFrame = _frame;
    Poll();
    FinishSceneLoad();

    const double elapsed = static_cast<double>(Time::UnscaledDelta()) * _settings.FramesPerSecond;
    AdvanceClock(elapsed);
    _ticksDue += elapsed;
    // The fraction is carried over: at 30 ticks and 60 frames a second, 0.25 grows to 0.75 and
    // then to 1.25, which runs one tick and leaves 0.25.
    const int due = static_cast<int>(_ticksDue);
    _ticksDue -= due;
    const int count = std::min(due, MaxTicksPerFrame);
    for (int i = 0; i < count && IsOpen(); ++i) {
        // With 14 ticks due only 10 run: the first is told that 5 have passed and the other nine 1
        // each, 14 in all.
        RunTick(i == 0 ? 1 + due - count : 1);
    }

    for (const auto& [id, replica] : _replicas) {
        replica->PlaceVisual();
    }
}

void Session::Poll() {
    // Every frame, so that the ping does not include the wait for the next tick.
    if (_arrivals.size() < MaxWaitingArrivals) {
        _polled.clear();
        _transport->Poll(_polled);
        for (TransportEvent& event : _polled) {
            _arrivals.push_back({std::move(event), _now});
        }
    }
}

void Session::RunTick(int elapsedTicks) {
    ++_tick;
    const bool isLive = Receive(_arrivals);
    _arrivals.clear();
    Settle();
    if (isLive) {
        for (Replica* replica : CopyReplicas(_simulated)) {
            replica->Simulate(elapsedTicks);
        }
        Settle();
    }
    for (const auto& [id, replica] : _replicas) {
        replica->EndTick();
    }
    if (IsOpen()) {
        Transmit();
    }
    if (IsOpen()) {
        _transport->Flush();
    }
}

void Session::Settle() {
    // Events first: a client also gets them first, so every peer sees the same order.
    for (int round = 0; round < MaxEventRounds && !_raisedHere.empty(); ++round) {
        // The list is swapped out, so events raised by these handlers wait for the next round. Any
        // left after the last round stay queued for the next Settle.
        for (Envelope& envelope : std::exchange(_raisedHere, {})) {
            Dispatch(envelope, nullptr);
        }
    }
    for (Replica* replica : CopyReplicas(_settled)) {
        replica->RunCallbacks();
    }
}

Replica* Session::Find(NetworkId id) const {
    const auto found = _replicas.find(id);
    return found == _replicas.end() ? nullptr : found->second.get();
}

std::vector<Replica*> Session::Replicas() const {
    std::vector<Replica*> replicas;
    CopyReplicas(replicas);
    return replicas;
}

std::span<Replica* const> Session::CopyReplicas(std::vector<Replica*>& copy) const {
    copy.clear();
    copy.reserve(_replicas.size());
    for (const auto& [id, replica] : _replicas) {
        copy.push_back(replica.get());
    }
    return copy;
}

NetworkId Session::NewEntityId() {
    return {++_network._lastEntityId};
}

Entity& Session::Add(std::unique_ptr<Replica> replica, const NetPose& pose) {
    const char* path = replica->GetTemplateId().Path;
    const Template build = Resources::FindTemplate(path);
    if (!build) {
        throw NetworkError(fmt::format("There is no entity template at {}", path));
    }
    replica->Build(build, pose);
    Replica& added = *replica;
    _replicas[added.Id()] = std::move(replica);
    added.Attach();
    // Attaching can reach game code that closes the session; the new entity must not stay attached
    // then.
    if (!IsOpen()) {
        added.Detach();
    }
    return added.GetEntity();
}

void Session::Retire(Replica& replica) {
    // Moved out of the map but kept alive, so pointers in the copies being walked stay valid until
    // the next frame. The replica must still be in the map, since an unknown id would give an
    // empty node.
    _retired.push_back(std::move(_replicas.extract(replica.Id()).mapped()));
}

void Session::DetachAll() {
    // Newest first, since later entities lean on earlier ones.
    const std::vector<Replica*> replicas = Replicas();
    std::for_each(replicas.rbegin(), replicas.rend(), std::mem_fn(&Replica::Detach));
}

void Session::BeginSceneLoad(std::string_view name) {
    const std::string scene(name);
    // A load begun while another is running takes its place, and the earlier one never reports.
    _loadingScene = scene;
    _sceneLoad = Scenes::Load(scene);
    Tell([&](GlobalListener& listener) { listener.SceneLoadLocalBegin(scene); });
}

void Session::ForgetSceneLoad() {
    _loadingScene.clear();
    _sceneLoad = {};
}

void Session::FinishSceneLoad() {
    if (!_loadingScene.empty() && _sceneLoad.IsDone()) {
        // Emptied before the calls, so that the load is reported once and a listener may begin
        // another.
        const std::string scene = std::exchange(_loadingScene, {});
        OnSceneLoaded();
        Tell([&](GlobalListener& listener) { listener.SceneLoadLocalDone(scene); });
    }
}

void Session::Raise(NetworkEvent& event) {
    const Entity* entity = event._entity.Get();
    if (!event._isGlobal && (!entity || !entity->IsAttached())) {
        return;
    }
    int targets = entity ? static_cast<int>(event._entityTargets) : static_cast<int>(event._globalTargets);
    if (!entity && !IsServer() && event._globalTargets == GlobalTargets::OneConnection) {
        targets = static_cast<int>(GlobalTargets::OnlyServer);
    }

    // This peer's own listeners get it back from the bytes too, so they see the values that everybody sees.
    std::optional<Envelope> envelope =
        Envelope::Decode(Envelope::Encode(event, entity ? entity->Id() : NetworkId(), targets), _schema);
    if (!envelope) {
        throw NetworkError(fmt::format("{} is not in the schema, or did not come from Create", event.GetType().Name));
    }
    if (!envelope->IsOnlyForRaiser()) {
        Post(*envelope, event._reliability, event._connection.Get());
    }
    if (envelope->IsFor({.IsServer = IsServer(), .IsRaiser = true, .IsController = entity && entity->HasControl()})) {
        // Queued, not dispatched, so handlers run in Settle and never inside the caller of Raise.
        // It moves the envelope away, so Post has to come before it.
        _raisedHere.push_back(std::move(*envelope));
    }
}

void Session::Dispatch(Envelope& envelope, Connection* raisedBy) {
    NetworkEvent& event = *envelope.Contents;
    event._raisedBy = raisedBy;
    event._fromSelf = raisedBy == nullptr;
    // An event that names an entity this peer does not have is dropped, as the other branch takes
    // only events without one.
    if (Replica* replica = Find(envelope.Entity)) {
        event._isGlobal = false;
        event._entity = replica->GetEntity();
        replica->Dispatch(*envelope.Entry, event);
    } else if (!envelope.Entity && IsOpen()) {
        Tell([&](GlobalListener& listener) { envelope.Entry->Dispatch(event, listener); });
    }
}

void Session::Tell(const std::function<void(GlobalListener&)>& call) const {
    _network.Tell(call);
}

} // namespace kovar::net
