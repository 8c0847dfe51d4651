#pragma once

// The game server's side of the orchestrator's sidecar, over its local REST interface. Nothing here blocks a frame:
// every call is a background request that Update looks at once a frame, and results come back on the main thread.
//
// Once Connect has succeeded the component sends a health ping every 2 s of real time for as long as it lives; a server
// that stops pinging is replaced by the orchestrator. The watch stream is opened again whenever the sidecar cuts it.

#include "engine/io/http.h"
#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kovar {

struct JsonNode;

class AgonesSdk : public Component {
public:
    struct Port {
        std::string Name;
        int Number = 0;
    };

    /// The parts of the sidecar's game-server record that a game server reads.
    struct GameServer {
        /// In the order the sidecar wrote them.
        std::vector<std::pair<std::string, std::string>> Labels;
        std::string State;
        std::string Address;
        std::vector<Port> Ports;
        /// The record as it came, for the log.
        std::string Text;
    };

    using Result = std::function<void(bool)>;

    static constexpr float HealthPeriodSeconds = 2;
    /// How long the end of the program waits for a shutdown request that is still under way.
    static constexpr float ShutdownWaitSeconds = 1;

    /// "http://localhost:<AGONES_SDK_HTTP_PORT or 9358>" unless a template sets another.
    std::string BaseUrl;
    /// How long Connect keeps trying.
    float ConnectSeconds = 10;

    /// Keeps trying to reach the sidecar for ConnectSeconds, since it may start after the game.
    void Connect(Result done);
    /// `onUpdate` gets the current record and every change, on the main thread.
    void WatchGameServer(std::function<void(const GameServer&)> onUpdate);
    void Ready(Result done);
    /// The result is not reported; the end of the program waits briefly for it.
    void Shutdown();

    /// Throws SerializationError unless `json` is a game-server record.
    static GameServer ParseGameServer(std::string_view json);

private:
    static GameServer ReadGameServer(const JsonNode& record);

    struct Call {
        std::unique_ptr<HttpRequest> Request;
        Result Done;
    };

    void Wake() override;
    void Update() override;
    void OnApplicationQuit() override;

    std::unique_ptr<HttpRequest> Post(std::string_view path) const;
    void StartConnectAttempt();
    void StartWatch();
    void ReadWatch();

    std::vector<Call> _calls;
    std::optional<Result> _connectDone;
    std::unique_ptr<HttpRequest> _connectAttempt;
    double _connectStarted = 0;
    double _nextConnectAttempt = 0;
    bool _connected = false;
    double _nextHealth = 0;
    std::unique_ptr<HttpRequest> _health;
    std::function<void(const GameServer&)> _onUpdate;
    std::unique_ptr<HttpRequest> _watch;
    std::string _watchBuffer;
    double _nextWatch = 0;
    std::unique_ptr<HttpRequest> _shutdown;
};

} // namespace kovar
