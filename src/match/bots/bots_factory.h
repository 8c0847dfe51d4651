#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class GameModeBombDefuseController;
class KovarConfig;
class TutorialModule;

namespace NetGameServerToMasterServerConnector {
class GameServerParameters;
} // namespace NetGameServerToMasterServerConnector

/// On the server, keeps each team's bots at a target worked out from the team's humans, the configured balance
/// amount and the connection limit. It sits beside the round controller and balances whenever a human's record
/// comes, goes or switches team; creating or removing a bot raises no such change, so a pass never starts another.
class BotsFactory final : public Component, public Injectable {
public:
    void BalanceTeams(bool tutorialMode);
    void OnUserPlayersChanged();
    void AddBotRed(bool hideTillRespawn);
    void AddBotBlue(bool hideTillRespawn);
    static void RemoveBotRed();
    static void RemoveBotBlue();
    /// On a team drawn at random, each as likely.
    void AddBotRandom(bool hideTillRespawn);
    static void RemoveBotRandom();

private:
    void Wake() override { BuildUp(); }
    void Start() override;
    void OnDestroy() override;
    bool HideNewBots() const;
    void BalanceTeam(int team, int half, int cap, bool tutorialMode);

    Handle<GameModeBombDefuseController> gameController;
    Dependency<KovarConfig> kovarConfig{this};
    Dependency<TutorialModule> tutorialModule{this};
    Dependency<NetGameServerToMasterServerConnector::GameServerParameters> gameServerParameters{this};
    bool _subscribed = false;
};

} // namespace kovar
