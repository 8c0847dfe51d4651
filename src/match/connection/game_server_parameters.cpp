/*
 * Collects a game server's settings from the command line and interprets its matchmaking data. The
 * constructor looks up each option with GetArg, and a malformed value is logged and then treated
 * as absent, so a bad argument never stops the start. The matchmaking text is only decoded there;
 * MatchmakingData parses it on first use and keeps the result, which Map reads.
 */
#include "match/connection/game_server_parameters.h"

#include "engine/core/bytes.h"
#include "engine/core/console.h"
#include "engine/io/base64.h"
#include "engine/io/json_node.h"
#include "engine/io/record.h"
#include "engine/scene/platform.h"

#include <charconv>

namespace kovar::NetGameServerToMasterServerConnector {

// The whole text must be one decimal number that fits an int: "7777" and "-5" pass, while "77a", "
// 7", "+7", "99999999999" and the empty text give nothing. Callers that need a positive number
// check the sign themselves.
std::optional<int> ParseWholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> GameServerParameters::GetArg(const std::vector<std::string>& arguments,
                                                        std::initializer_list<std::string_view> names) {
    // The bound leaves out the last argument, which has no value after it, and `i + 1` avoids an
    // underflow on an empty list. The first match on the command line wins, whatever the order of
    // `names`.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        for (const std::string_view name : names) {
            if (arguments[i] == name) {
                return arguments[i + 1];
            }
        }
    }
    return std::nullopt;
}

GameServerParameters::GameServerParameters() : GameServerParameters(Platform::Current().Arguments) {}

GameServerParameters::GameServerParameters(const std::vector<std::string>& arguments) {
    const auto number = [&](std::string_view name) -> std::optional<int> {
        const auto text = GetArg(arguments, {name});
        // An absent option is silent and a malformed one is logged, yet both return nothing, so
        // the caller's default applies to either.
        if (!text) {
            return std::nullopt;
        }
        auto value = ParseWholeNumber(*text);
        if (!value) {
            Console::Warning("{} \"{}\" is not a whole number, and is ignored", name, *text);
        }
        return value;
    };
    if (const auto id = GetArg(arguments, {"-gameServerId"})) {
        GameServerId = Guid::Parse(*id);
        if (!GameServerId) {
            Console::Warning("-gameServerId \"{}\" is not a GUID, and is ignored", *id);
        }
    }
    if (const auto master = GetArg(arguments, {"-master"}); master && !master->empty()) {
        MasterIpAddress = *master;
    }
    if (const auto port = number("-masterport")) {
        MasterPort = port;
    }
    const auto serverPort = number("-serverport");
    ServerPort = serverPort.value_or(DefaultPort);
    // Until something better is known the external port equals the listening one: "-serverport
    // 7000" sets both to 7000. The orchestrator's record may replace it later.
    GameServerExternalPort = ServerPort;
    if (const auto encoded = GetArg(arguments, {"-matchmakingData"})) {
        // Only the Base64 layer is checked here. Whether the text is a JSON object of strings
        // shows at the first call of MatchmakingData.
        if (const auto decoded = FromBase64(*encoded)) {
            MatchMakingDataStr = std::string(AsText(*decoded));
        } else {
            Console::Warning("-matchmakingData is not Base64, and is ignored");
        }
    }
    MaxConnections = number("-maxplayers").value_or(DefaultMaxConnections);
    if (const auto ip = GetArg(arguments, {"-ip"}); ip && !ip->empty()) {
        GameServerIpAddress = *ip;
    }
    const auto positive = [&](std::string_view name) -> std::optional<int> {
        auto value = number(name);
        // Zero and negative numbers count as absent: "-loadtimeout 0" logs a warning and leaves
        // LoadTimeoutSeconds empty.
        if (value && *value < 1) {
            Console::Warning("{} {} is less than 1, and is ignored", name, *value);
            value.reset();
        }
        return value;
    };
    ConnectionsPerAddress = positive("-connectionsperaddress");
    LoadTimeoutSeconds = positive("-loadtimeout");
    JoinTimeoutSeconds = positive("-jointimeout");
}

// Parses the text once and returns a reference to the kept result. The text has to be in place
// before the first call that finds it non-empty; calls made while it is still empty do not use up
// the one parse.
const std::optional<std::map<std::string, std::string>>& GameServerParameters::MatchmakingData() {
    static const std::optional<std::map<std::string, std::string>> none;
    if (MatchMakingDataStr.empty()) {
        return none;
    }
    if (_matchmakingParsed) {
        return _matchmakingData;
    }
    // Set before the attempt, so that text which fails to parse is logged once and not tried again
    // on each call.
    _matchmakingParsed = true;
    try {
        const JsonNode object = JsonNode::Parse(MatchMakingDataStr);
        if (object.Kind != JsonNode::Kinds::Object) {
            throw SerializationError("not an object");
        }
        // Filled aside and moved into the member only when complete: {"map":"a","size":3} fails at
        // "size" and yields no data at all, not just the map. Of members with the same name the
        // last one counts.
        std::map<std::string, std::string> data;
        for (const JsonNode& member : object.Children) {
            if (member.Kind != JsonNode::Kinds::String) {
                throw SerializationError("\"" + member.Name + "\" is not a string");
            }
            data[member.Name] = member.Text;
        }
        _matchmakingData = std::move(data);
    } catch (const SerializationError& error) {
        Console::Warning("The matchmaking data are no JSON object of strings, and are ignored: {}", error.what());
    }
    return _matchmakingData;
}

// Gives the empty string both when there are no usable data and when they name no map, so callers
// cannot tell the two apart.
std::string GameServerParameters::Map() {
    const auto& data = MatchmakingData();
    if (!data) {
        return {};
    }
    const auto found = data->find("map");
    return found == data->end() ? std::string() : found->second;
}

} // namespace kovar::NetGameServerToMasterServerConnector
