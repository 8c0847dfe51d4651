/*
 * Takes a process from its launch or the menu to a network session, as server or client. A state
 * machine, drawn as a menu in one scene, collects the map, address and port; the command-line
 * start, the local host and the load balancer's answer bypass its buttons and call the same two
 * start functions. Those functions only start the network. Connecting to the address or loading
 * the map follows in NetStartDone, which reads the choices back from shared members and the port
 * from NetHeadlessUtils, so these have to be still in place by then.
 */
#include "match/connection/net_init_pro.h"

#include "engine/canvas/canvas.h"
#include "engine/core/console.h"
#include "engine/io/json_record.h"
#include "engine/net/enet_transport.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/net/wire_values.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/platform.h"
#include "engine/scene/scenes.h"
#include "foundation/config/kovar_config.h"
#include "foundation/injection/container.h"
#include "match/connection/connection_events_handler.h"
#include "match/connection/game_server_parameters.h"
#include "match/connection/loadbalancing/load_balancing_client.h"
#include "match/connection/net_headless_utils.h"
#include "match/connection/player_reservation_slot_controller.h"
#include "match/gameplay/events/global_callbacks.h"
#include "match/net/match_schema.h"
#include "match/net/net_scenes.h"
#include "match/net/net_templates.h"
#include "ui/framework/i_gui.h"
#include "ui/menu/level_loading_screen.h"

namespace kovar {

using namespace MasterServerProtocol;

namespace {

/// How many ports from its own a local host tries.
constexpr int LocalHostPorts = 10;

} // namespace

namespace NetDirectConnectionUtils {

// Both start functions call this first, so that the factory is in place before the network starts.
void SetDotNetPlatform() {
    net::Network::Current().MakeTransport = [] { return std::make_unique<net::EnetTransport>(); };
}

std::type_index FindType() {
    return typeid(net::EnetTransport);
}

// False means that the text did not parse and nothing was attempted. True says only that a
// connection was asked for, not that a server answered.
bool Connect(const std::string& serverAddress, int serverPort) {
    const auto endpoint = net::Endpoint::Parse(serverAddress, serverPort);
    if (!endpoint) {
        Console::Warning("Not an IPv4 address and port: {}:{}", serverAddress, serverPort);
        return false;
    }
    net::Network::Current().Connect(*endpoint);
    return true;
}

} // namespace NetDirectConnectionUtils

// Read takes the two texts back in this same order; a field added or moved here has to change
// there too.
void NetInitPro::RoomProtocolToken::Write(net::BitWriter& writer) const {
    net::WriteText(writer, ArbitraryData);
    net::WriteText(writer, password);
}

void NetInitPro::RoomProtocolToken::Read(net::BitReader& reader) {
    ArbitraryData = net::ReadText(reader);
    password = net::ReadText(reader);
}

// Server and client both start from these values, so a change reaches both ends. The server then
// lays its own limits and timeouts over them.
net::Settings NetInitPro::NetworkSettings() {
    net::Settings settings;
    settings.FramesPerSecond = 30;
    settings.CommandQueueSize = 120;
    settings.ClientSendRate = 1;
    return settings;
}

void NetInitPro::Wake() {
    BuildUp();
    GlobalCallbacks::AddTo(net::Network::Current());
    Object().MakePersistent();
    _loadBalancingClient = GetComponent<NetMasterServerClient::LoadBalancingClient>();
    if (!_loadBalancingClient) {
        _loadBalancingClient = Object().Add<NetMasterServerClient::LoadBalancingClient>();
    }
    // Each scene load puts the menu back to its first step and forgets the map, also while a
    // session runs. Whoever sets _map has to use it before the next load ends.
    Scenes::Loaded().Subscribe(this, [this] {
        _state = State::SelectMode;
        _map.clear();
    });
    _loadBalancingClient->OnConnectionFailed.Subscribe(this, [this](const NetTransport::Failure& failure) {
        _connectionEventsHandler->FailedToConnectToLoadbalancing(failure);
    });
}

void NetInitPro::Start() {
    StartRoutine(StartUp());
}

void NetInitPro::Update() {
    // Outside the menu scene the switch below does not run, so setting _state there starts nothing
    // by itself. Code that may run in another scene calls the State_ functions directly.
    if (Scenes::Active().Name() != NetScenes::NetPro) {
        return;
    }
    const Vec2 size = Screen::Size();
    _panel.Begin({10, 90}, {size.x - 20, size.y - 100});
    const auto otherScenes = [] {
        std::vector<std::string_view> scenes;
        for (const std::string_view scene : NetScenes::AllScenes) {
            if (scene != Scenes::Active().Name() && Scenes::IsRegistered(scene)) {
                scenes.push_back(scene);
            }
        }
        return scenes;
    };
    switch (_state) {
    case State::SelectMode:
        if (_panel.ExpandButton("Auto (loadbalancing)")) {
            _state = State::SelectMapToJoin;
            _useLoadBalancing = true;
        }
        if (_panel.ExpandButton("Server")) {
            _state = State::SelectMap;
        }
        if (_panel.ExpandButton("Client")) {
            _state = State::EnterServerIp;
            _useLoadBalancing = false;
        }
        break;
    case State::SelectMap:
        for (const std::string_view scene : otherScenes()) {
            if (_panel.ExpandButton(scene)) {
                _map = scene;
                _state = State::StartServer;
            }
        }
        break;
    case State::EnterServerIp:
        // This state serves two purposes: a waiting notice while the load balancer is asked, and
        // otherwise the form for typing an address.
        if (_useLoadBalancing) {
            _panel.Text("Make sure you have started loadbalancing and master server. Connecting...");
            break;
        }
        _row.Begin({10, 90}, {size.x - 20, 40}, Horizontal);
        _row.Text("Server IP: ");
        _serverAddress = _row.TextField(_serverAddress);
        _row.Text("Server Port: ");
        // Text that does not parse as a whole number leaves the stored port as it was.
        if (const auto port = NetGameServerToMasterServerConnector::ParseWholeNumber(
                _row.TextField(std::to_string(NetHeadlessUtils::ServerPort())))) {
            NetHeadlessUtils::SetServerPort(*port);
        }
        if (_row.Button("Connect")) {
            _state = State::StartClient;
        }
        break;
    // The map button only sets this state, so the start happens in the next Update. It ends by
    // setting Started, which keeps it from running again every frame.
    case State::StartServer: State_StartServer(); break;
    case State::SelectMapToJoin:
        if (_panel.ExpandButton("Auto")) {
            // An empty map leaves the choice open: TryToAutoJoin then names no map in its request.
            _map.clear();
            TryToAutoJoin();
            break;
        }
        for (const std::string_view scene : otherScenes()) {
            if (_panel.ExpandButton(scene)) {
                _map = scene;
                TryToAutoJoin();
                break;
            }
        }
        break;
    case State::StartClient: State_StartClient(); break;
    case State::Started: break;
    }
}

Routine NetInitPro::StartUp() {
    // A debug scene name takes precedence over the command line and starts a server at once,
    // headless or not.
    if (!DebugAutoStartServerOnSceneName.empty()) {
        _map = DebugAutoStartServerOnSceneName;
        State_StartServer();
        co_return;
    }
    if (!NetHeadlessUtils::IsHeadlessMode()) {
        co_return; // a client waits for the battle starter
    }
    Screen::SetQualityLevel(0);
    Engine::Current().TargetFrameRate = 30;
    auto& parameters = *_gameServerParameters;
    if (NetHeadlessUtils::IsDedicatedServer()) {
        // Nobody sees or points at a dedicated server's screens.
        Canvas::SetUpdatedEachFrame(false);
        _map = parameters.Map();
        // If the configured list is empty as well, _map stays empty and is left to the
        // registration check further down.
        if (_map.empty() && !_kovarConfig->MapList.empty()) {
            _map = GlobalRandom().Pick(_kovarConfig->MapList);
        }
    }
    // Only headless processes get this far, and a bot leaves here, so everything below concerns a
    // dedicated server alone.
    if (NetHeadlessUtils::IsBotClient()) {
        _useLoadBalancing = true;
        TryToAutoJoin();
        co_return;
    }
    // There is no time limit: the server idles until its parameters hold a port.
    co_await WaitUntil{[&parameters] { return parameters.ServerPort.has_value(); }};
    if (!Scenes::IsRegistered(_map)) {
        EndServer("There is no map called \"" + _map + "\"");
        co_return;
    }
    // State_StartServer narrows the port to 16 bits, where 65537 would silently become 1, so the
    // range has to be checked before that.
    if (*parameters.ServerPort < 1 || *parameters.ServerPort > 65535) {
        EndServer("The port " + std::to_string(*parameters.ServerPort) + " is not one that a server can bind");
        co_return;
    }
    NetHeadlessUtils::SetServerPort(*parameters.ServerPort);
    State_StartServer();
}

// Exit code 1 lets whatever launched the process tell this from a normal end. Callers in StartUp
// return right after it, so that no server is started on the rejected values.
void NetInitPro::EndServer(const std::string& reason) {
    Console::Error("The server cannot run: {}", reason);
    Engine::Current().Quit(1);
}

void NetInitPro::StartLocalServerOnMap(std::string map) {
    StartRoutine(LocalHost(std::move(map)));
}

// The map is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the wait.
Routine NetInitPro::LocalHost(std::string map) {
    if (const auto gui = ContainerHolder::Container().Resolve<IGui>()) {
        if (const auto screen = gui->Show<LevelLoadingScreen>()) {
            screen->ShowMap(map);
        }
    }
    co_await WaitSeconds{1};
    // Set only after the wait, since a scene load that ends during that second would clear it.
    _map = std::move(map);
    State_StartServer();
}

void NetInitPro::AutoConnectToLoadBalancing() {
    if (const auto gui = ContainerHolder::Container().Resolve<IGui>()) {
        gui->Show<LevelLoadingScreen>(GuiScreenType::Loading, false);
    }
    _useLoadBalancing = true;
    TryToAutoJoin();
}

bool NetInitPro::IsConnectionGood() const {
    return _loadBalancingClient && _loadBalancingClient->IsConnectionGood();
}

// Without load balancing this merely opens the address form. With it, the state shows the waiting
// notice until OnResponse moves on.
void NetInitPro::TryToAutoJoin() {
    _state = State::EnterServerIp;
    if (!_useLoadBalancing) {
        return;
    }
    Console::Info("Sending server request");
    OrderedMap<std::string> matchmaking{{"tier", "1"}};
    // With a map chosen the request carries both tier and map; without one, tier alone.
    if (!_map.empty()) {
        matchmaking["map"] = _map;
    }
    auto request = std::make_shared<RequestServer>();
    request->GameInfo = GameInfo{"Kovar", Platform::Current().Version};
    request->MatchmakingData = ToJson(matchmaking);
    Console::Info("Trying to request server for game {} version {}", *request->GameInfo->GameName,
                  *request->GameInfo->GameVersion);
    _loadBalancingClient->RequestServer([this](const MessagePtr& answer) { OnResponse(answer); }, request);
}

void NetInitPro::OnResponse(const MessagePtr& message) {
    const auto response = std::dynamic_pointer_cast<RequestServerResponse>(message);
    // An answer of another type, a null one or one without join data changes nothing, so the state
    // stays at the waiting notice.
    if (!response || !response->JoinInfo) {
        return;
    }
    const JoinInfo& join = *response->JoinInfo;
    _serverAddress = join.IpAddress.value_or("");
    NetHeadlessUtils::SetServerPort(join.Port);
    _state = State::StartClient;
    PlayerReservationSlotController::ReservationId() = join.ReservedSlot;
    Console::Info("RequestServerResponse: {} {}", _serverAddress, join.Port);
    if (const auto gui = ContainerHolder::Container().Resolve<IGui>()) {
        if (const auto screen = gui->Show<LevelLoadingScreen>()) {
            screen->ShowMap(join.Map.value_or(""));
        }
    }
    // Called directly because the menu scene may not be the active one. It sets Started, so Update
    // does not start the client a second time.
    State_StartClient();
}

void NetInitPro::State_StartServer() {
    NetDirectConnectionUtils::SetDotNetPlatform();
    auto& network = net::Network::Current();
    int port = NetHeadlessUtils::ServerPort();
    net::Settings settings = NetworkSettings();
    // A parameter that was not given keeps the default from the settings; the two timeouts below
    // follow the same rule.
    settings.MaxConnectionsPerAddress =
        _gameServerParameters->ConnectionsPerAddress.value_or(settings.MaxConnectionsPerAddress);
    if (_gameServerParameters->LoadTimeoutSeconds) {
        settings.LoadTimeoutSeconds = static_cast<float>(*_gameServerParameters->LoadTimeoutSeconds);
    }
    if (_gameServerParameters->JoinTimeoutSeconds) {
        settings.JoinTimeoutSeconds = static_cast<float>(*_gameServerParameters->JoinTimeoutSeconds);
    }
    network.StartServer(MatchSchema(), net::Endpoint::Any(static_cast<std::uint16_t>(port)), settings);
    // A local host whose port another program holds takes one of the next few; players on the LAN type the port
    // that the log names. A dedicated server keeps to the port that it was given.
    for (int tried = 1; !network.IsRunning() && !NetHeadlessUtils::IsDedicatedServer() && tried < LocalHostPorts;
         ++tried) {
        // With 8888 asked for and taken, the loop goes on to 8889 and gives up after 8897, ten
        // ports in all.
        ++port;
        network.StartServer(MatchSchema(), net::Endpoint::Any(static_cast<std::uint16_t>(port)), settings);
    }
    // Only a port that was really bound is stored. After a failure the stored one is still the
    // port first asked for.
    if (network.IsRunning()) {
        NetHeadlessUtils::SetServerPort(port);
    }
    Console::Info("Start game server on port: {}", port);
    _state = State::Started;
}

// No address is used yet: NetStartDone reads _serverAddress and the port once the network is up.
void NetInitPro::State_StartClient() {
    NetDirectConnectionUtils::SetDotNetPlatform();
    auto& network = net::Network::Current();
    network.StartClient(MatchSchema(), NetworkSettings());
    _state = State::Started;
}

void NetInitPro::NetStartDone() {
    auto& network = net::Network::Current();
    Console::Info("The network has started{} on {}", network.IsServer() ? " as a server" : "", _map);
    // The client test comes first, so the map is loaded only by a network that is a server and not
    // a client.
    if (network.IsClient()) {
        if (!NetDirectConnectionUtils::Connect(_serverAddress, NetHeadlessUtils::ServerPort())) {
            // A mistyped address: back to the menu's first step, with the dialog.
            network.Shutdown();
            _state = State::SelectMode;
            _connectionEventsHandler->ConnectFailed();
        }
    } else if (network.IsServer()) {
        // A scene load that ends before the network has started forgets the map, as the menu's background does in a
        // client that starts a server at once.
        network.LoadScene(_map.empty() ? DebugAutoStartServerOnSceneName : _map);
    }
}

// Runs after every local scene load, but only a server creates the game mode, and only if no
// entity of that template exists yet, so a repeated load does not add a second one.
void NetInitPro::SceneLoadLocalDone(const std::string& /*scene*/) {
    auto& network = net::Network::Current();
    if (!network.IsServer()) {
        return;
    }
    for (const Handle<net::Entity>& entity : network.Entities()) {
        // A handle in the list may be empty, so it is tested before it is followed.
        if (entity && entity->GetTemplateId() == NetTemplates::GameModeBombDefuse) {
            return;
        }
    }
    network.Instantiate(NetTemplates::GameModeBombDefuse);
}

// Only a dedicated server ends its process here; a local host or a client keeps running.
void NetInitPro::NetStartFailed() {
    if (NetHeadlessUtils::IsDedicatedServer()) {
        EndServer("the network did not start on port " + std::to_string(NetHeadlessUtils::ServerPort()));
    }
}

} // namespace kovar
