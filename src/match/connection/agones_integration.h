#pragma once

// A dedicated server under the orchestrator: connects to its sidecar, takes the server's address, port, identity and
// matchmaking data from the game-server record, reports the server ready, and asks for the shutdown once the match has
// set the leave flag. Without a sidecar the process ends with code 1; a server started with "-noagones", and every
// process that is not a dedicated server, drops the component at once.

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/services/agones_sdk.h"
#include "foundation/injection/dependency.h"

namespace kovar {

namespace NetGameServerToMasterServerConnector {
class GameServerParameters;
}

class AgonesIntegration : public Component, public Injectable {
public:
    /// Takes what the orchestrator says of this server into the parameters. Bad labels are logged and ignored.
    void OnGameServerUpdate(const AgonesSdk::GameServer& record);

private:
    void Start() override;
    void Update() override;
    Routine Run();
    void TryExtractMatchmakingData(const AgonesSdk::GameServer& record);

    Dependency<NetGameServerToMasterServerConnector::GameServerParameters> _gameServerParameters{this};
    Handle<AgonesSdk> _agones;
    bool _shutdownInProgress = false;
};

} // namespace kovar
