#pragma once

// The one place where this process starts the match network. A client starts a local host on a map, or asks the load
// balancer for a public server and connects to its answer; a dedicated server starts on the port and map of its
// parameters; a headless bot client asks the balancer as a player does. Failures of the balancer's road go to the
// connection events handler.
//
// The debug start menu in the scene "NetPro" starts a server on any scene, joins through the load balancer, or
// connects to a typed address and port.
//
// A dedicated server with a map that no scene has, a port outside 1..65535, or a port that cannot be bound ends with
// an error line and exit code 1.

#include "engine/canvas/immediate_panel.h"
#include "engine/core/handle.h"
#include "engine/net/connect_token.h"
#include "foundation/injection/dependency.h"
#include "match/connection/loadbalancing/master_server_protocol.h"
#include "match/net/global_event_listener.h"

#include <string>
#include <typeindex>

namespace kovar {

class ConnectionEventsHandler;
class KovarConfig;
namespace NetGameServerToMasterServerConnector {
class GameServerParameters;
}
namespace NetMasterServerClient {
class LoadBalancingClient;
}
namespace net {
struct Settings;
}

/// Below the starter: the plain UDP transport and a direct connection to an address.
namespace NetDirectConnectionUtils {

void SetDotNetPlatform();
/// False, with nothing done, unless `serverAddress` is a dotted IPv4 address and `serverPort` a port.
bool Connect(const std::string& serverAddress, int serverPort);
/// The transport that SetDotNetPlatform selects.
std::type_index FindType();

} // namespace NetDirectConnectionUtils

class NetInitPro final : public GlobalEventListener, public Injectable {
public:
    enum class State { SelectMode, SelectMap, EnterServerIp, StartServer, SelectMapToJoin, StartClient, Started };

    /// When not empty, every process starts a server on this scene at once, headless or not. Nothing sets it.
    static inline std::string DebugAutoStartServerOnSceneName;

    /// Free data and a password for a connection. Nothing makes one yet: every connection is made without a token.
    class RoomProtocolToken final : public net::IConnectToken {
    public:
        void Write(net::BitWriter& writer) const override;
        void Read(net::BitReader& reader) override;

        std::string ArbitraryData;
        std::string password;
    };

    /// Every start, server or client: 30 ticks a second, 120 queued commands, a packet every tick.
    static net::Settings NetworkSettings();

    void StartLocalServerOnMap(std::string map);
    void AutoConnectToLoadBalancing();
    /// The fastest balancer answers pings quickly enough for a public match.
    bool IsConnectionGood() const;
    /// Asks the balancer for a server when the road goes through it.
    void TryToAutoJoin();
    void State_StartServer();
    void State_StartClient();

    State CurrentState() const { return _state; }
    const std::string& Map() const { return _map; }
    const std::string& ServerAddress() const { return _serverAddress; }
    /// The load-balancing client on the starter's own object.
    NetMasterServerClient::LoadBalancingClient& LoadBalancing() const { return *_loadBalancingClient; }

private:
    void Wake() override;
    void Start() override;
    /// The debug start menu, drawn only in the scene "NetPro".
    void Update() override;
    Routine StartUp();
    Routine LocalHost(std::string map);
    void OnResponse(const MasterServerProtocol::MessagePtr& message);

    void NetStartDone() override;
    void NetStartFailed() override;
    /// The map has loaded on the server: it makes the round's controller.
    void SceneLoadLocalDone(const std::string& scene) override;
    /// Ends a dedicated server that cannot run.
    void EndServer(const std::string& reason);

    Dependency<ConnectionEventsHandler> _connectionEventsHandler{this};
    Dependency<KovarConfig> _kovarConfig{this};
    Dependency<NetGameServerToMasterServerConnector::GameServerParameters> _gameServerParameters{this};
    Handle<NetMasterServerClient::LoadBalancingClient> _loadBalancingClient;
    bool _useLoadBalancing = false;
    State _state = State::SelectMode;
    std::string _map;
    std::string _serverAddress = "127.0.0.1";
    ImmediatePanel _panel;
    ImmediatePanel _row;
};

} // namespace kovar
