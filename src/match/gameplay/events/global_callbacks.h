#pragma once

#include "foundation/injection/dependency.h"
#include "match/net/global_event_listener.h"

namespace kovar {

class HUDData;
class IUserAnalytics;
class SignalBus;

namespace net {
class Network;
}

/// On every peer while the network runs: passes the match's announcements on to the global signal bus, where the HUD
/// and the screens hear them, and a respawn to that player's own bus.
class GlobalCallbacks final : public GlobalEventListener, public Injectable {
public:
    /// Makes this on every peer, and GlobalServerCallbacks on the server, from the next start on.
    static void AddTo(net::Network& network);

private:
    void Wake() override { BuildUp(); }

    void OnEvent(const RebalanceNotifyEvent& event) override { Pass(event); }
    void OnEvent(const KillLogEvent& event) override { Pass(event); }
    void OnEvent(const JoinPlayerLog& event) override { Pass(event); }
    void OnEvent(const PlayerLeave& event) override { Pass(event); }
    void OnEvent(const BombExploded& event) override { Pass(event); }
    void OnEvent(const DefusingFinished& event) override { Pass(event); }
    void OnEvent(const PlayerCreated& event) override { Pass(event); }
    void OnEvent(const PlayerActivityEvent& event) override { Pass(event); }
    void OnEvent(const RoundEndEvent& event) override;
    void OnEvent(const RespawnSignal& event) override;
    void OnEvent(const BuyWeapon& event) override;
    /// The server's word on the local player's purchase: the kit and the money as it has them, and why, for the buy
    /// menu to say.
    void OnEvent(const PurchaseRefused& event) override;

    // Failures to start or to connect become the menu's dialog; a client that loses its server is offered the way out.
    void NetStartFailed() override;
    void ConnectFailed(net::Endpoint server) override;
    void ConnectRefused(net::Endpoint server) override;
    void Disconnected(net::Connection& connection) override;
    /// A headless process hears nothing: each scene load gives it ears of its own, at no volume and paused.
    void SceneLoadLocalBegin(const std::string& scene) override;

    template <class T>
    void Pass(const T& event);

    Dependency<SignalBus> _signalBus{this};
    Dependency<IUserAnalytics> _userAnalytics{this};
    Dependency<HUDData> _hudData{this};
};

} // namespace kovar
