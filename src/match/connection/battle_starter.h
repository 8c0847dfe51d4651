#pragma once

// The menu's start-a-match action. A player with fewer than 4 ladder victories plays on a local host with bots, on the
// local maps' entry for the number of matches played so far (a random one once he has played them all); an
// experienced player goes to a public server when a load balancer answers pings quickly and video-making mode is off;
// anyone else plays on a local host on a random map. Once the public road is taken there is no fall-back to a local
// match.
//
// The local maps are the configuration's MapList in the order of MapList here: the scene table's first, third and
// second map come first, whatever the order of the configuration, and any other scene it names after them.

#include "foundation/injection/dependency.h"

#include <string>
#include <vector>

namespace kovar {

class IGui;
class KovarConfig;
class ISharedLogic;
class NetInitPro;
namespace NetGameServerToMasterServerConnector {
class GameServerParameters;
}

class BattleStarter final : public Injectable {
public:
    static constexpr int TutorialMatchesCount = 4;
    /// Kept for a build that would always play locally; nothing reads it.
    static inline bool ForceLocalMatch = true;

    /// The order of a new player's first local matches.
    const std::vector<std::string> MapList;

    BattleStarter();

    void StartBattle();
    /// The maps that a local host plays, in order.
    std::vector<std::string> LocalMaps() const;

private:
    Dependency<NetGameServerToMasterServerConnector::GameServerParameters> _gameServerParameters{this};
    Dependency<KovarConfig> _kovarConfig{this};
    Dependency<NetInitPro> _netInitPro{this};
    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<IGui> _gui{this};
};

} // namespace kovar
