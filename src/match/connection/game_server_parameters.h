#pragma once

// What a dedicated server knows of itself: read from the command line when it is made, and completed by the
// orchestrator's labels later. One instance, from the container.
//
//     -serverport N   the UDP port, also the external one     -maxplayers N       the player limit
//     -gameServerId G  -master ADDRESS  -masterport N           -ip ADDRESS          the external address
//     -matchmakingData B   Base64 of a JSON object of strings, such as {"map":"de_oldtown","tier":"1"}
//     -connectionsperaddress N   connections without a player yet admitted from one IP address
//     -loadtimeout S             seconds in which a connection must report the map loaded, or be ended
//     -jointimeout S             seconds after that in which it must get a player, or be ended
//
// Options that are absent or unreadable keep their defaults; an unreadable one is logged.

#include "engine/core/guid.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kovar::NetGameServerToMasterServerConnector {

class GameServerParameters {
public:
    static constexpr int DefaultPort = 7777;
    static constexpr int DefaultMaxConnections = 16;

    /// From the process's command line.
    GameServerParameters();
    /// From `arguments`, the program first.
    explicit GameServerParameters(const std::vector<std::string>& arguments);

    std::optional<Guid> GameServerId;
    std::optional<int> MasterPort;
    std::string MasterIpAddress;
    std::optional<int> ServerPort = DefaultPort;
    /// The limit that the state record advertises while the match is open, and up to which bots fill the teams.
    std::optional<int> MaxConnections = DefaultMaxConnections;
    /// The match takes newcomers.
    bool ServerOpened = true;
    std::string GameServerIpAddress;
    std::optional<int> GameServerExternalPort = DefaultPort;
    /// Empty when there is none.
    std::string MatchMakingDataStr;
    bool WorkingWithAgones = false;
    /// The network's own limits for the door; none keeps its defaults. Each is 1 or more.
    std::optional<int> ConnectionsPerAddress;
    std::optional<int> LoadTimeoutSeconds;
    std::optional<int> JoinTimeoutSeconds;

    /// Parsed at the first read and kept; none without matchmaking data. Text that is no JSON object of strings is
    /// logged and read as none.
    const std::optional<std::map<std::string, std::string>>& MatchmakingData();
    /// The "map" entry of the matchmaking data, or empty.
    std::string Map();

    /// The argument after the first that equals one of `names`; none if absent or last.
    static std::optional<std::string> GetArg(const std::vector<std::string>& arguments,
                                             std::initializer_list<std::string_view> names);

private:
    std::optional<std::map<std::string, std::string>> _matchmakingData;
    bool _matchmakingParsed = false;
};

/// A whole number, or none. "12a" and "" are none.
std::optional<int> ParseWholeNumber(std::string_view text);

} // namespace kovar::NetGameServerToMasterServerConnector
