#pragma once

#include "engine/net/envelope.h"
#include "engine/net/replica.h"
#include "engine/scene/scenes.h"

namespace kovar::net {

class GlobalListener;
class Network;

/// One run of the network, from a start to its shutdown: what a server and a client have in common.
///
/// Game code may shut down from inside any call that reaches it. The session is then closed but still exists, so
/// after such a call it is enough to check IsOpen before using the transport.
class Session {
public:
    Session(Network& network, const Schema& schema, const Settings& settings);
    virtual ~Session();

    /// What a client gives with its connection attempt: it differs between peers that could not understand each other.
    static std::uint32_t Fingerprint(const Schema& schema, const Settings& settings);

    void Open(std::unique_ptr<ITransport> transport, Endpoint local);
    bool IsOpen() const { return _transport != nullptr; }
    /// Detaches every entity and lets go of the transport.
    void Close();
    /// Runs the ticks that are due.
    void RunFrame();
    /// The scene that is loading then never reports that it has finished.
    void ForgetSceneLoad();

    virtual bool IsServer() const = 0;
    /// Replaces what `into` holds, keeping its memory.
    virtual void Connections(std::vector<Handle<Connection>>& into) const = 0;
    /// Whether Connections would give any, without making the list.
    virtual bool HasConnections() const = 0;
    int LocalPort() const { return IsOpen() ? _transport->LocalPort() : 0; }
    const Schema& GetSchema() const { return _schema; }
    const Settings& GetSettings() const { return _settings; }

    /// The server's frame, as far as this peer knows it.
    int Frame() const { return _frame; }
    /// What Frame was when the last picture was drawn.
    int ShownFrame() const { return _shownFrame; }
    /// This peer's own count.
    int Tick() const { return _tick; }
    /// The moment that this engine frame draws, for what is simulated here and for proxies.
    double DisplayedTick() const { return _tick - 1 + _ticksDue; }
    virtual double DisplayedFrame() const { return DisplayedTick(); }

    Replica* Find(NetworkId id) const;
    /// Oldest first. A copy, so game code may be called in a loop over it.
    std::vector<Replica*> Replicas() const;
    /// The same into `copy`, whose memory is kept from tick to tick. Loops that may nest need a copy each.
    std::span<Replica* const> CopyReplicas(std::vector<Replica*>& copy) const;
    void Retire(Replica& replica);

    void Raise(NetworkEvent& event);
    void Tell(const std::function<void(GlobalListener&)>& call) const;

protected:
    struct Arrival {
        TransportEvent Event;
        double Time;
    };

    virtual int MaxPeers() const = 0;
    /// Once an engine frame, before its ticks.
    virtual void AdvanceClock(double /*ticks*/) {}
    /// The start of a tick: acts on what the transport has brought. False if there is nothing to simulate.
    virtual bool Receive(std::span<const Arrival> arrivals) = 0;
    /// The end of a tick.
    virtual void Transmit() = 0;
    /// Sends an event that this peer has raised to the others that it is for.
    virtual void Post(const Envelope& envelope, Reliability reliability, const Connection* chosen) = 0;
    virtual void OnSceneLoaded() {}

    ITransport& Transport() const { return *_transport; }
    double Now() const { return _now; }
    void SetFrame(int frame) { _frame = frame; }
    /// Of this session's schema and settings.
    std::uint32_t Fingerprint() const { return _fingerprint; }
    NetworkId NewEntityId();
    size_t EntityCount() const { return _replicas.size(); }

    /// Builds and attaches it. Throws NetworkError if its template is not in Resources.
    Entity& Add(std::unique_ptr<Replica> replica, const NetPose& pose);
    void DetachAll();
    void BeginSceneLoad(std::string_view name);
    void Dispatch(Envelope& envelope, Connection* raisedBy);

private:
    void Poll();
    void FinishSceneLoad();
    void RunTick(int elapsedTicks);
    void Settle();

    Network& _network;
    const Schema& _schema;
    Settings _settings;
    std::uint32_t _fingerprint;
    std::unique_ptr<ITransport> _transport;
    std::vector<Arrival> _arrivals;
    /// Kept for its memory.
    std::vector<TransportEvent> _polled;

    double _now = 0;
    double _ticksDue;
    int _tick = 0;
    int _frame = 0;
    int _shownFrame = 0;

    std::map<NetworkId, std::unique_ptr<Replica>> _replicas;
    std::vector<Replica*> _simulated;
    std::vector<Replica*> _settled;
    std::vector<std::unique_ptr<Replica>> _retired;
    std::vector<Envelope> _raisedHere;
    std::string _loadingScene;
    SceneLoad _sceneLoad;
};

} // namespace kovar::net
