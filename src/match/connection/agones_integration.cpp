/*
 * Brings a dedicated server up under the Agones orchestrator and copies what the game-server
 * record says into the injected parameters. Start launches the coroutine Run, which either drops
 * the object or connects to the SDK, registers the record watch and then declares the server
 * ready, in that order. A record that the watch delivers goes through OnGameServerUpdate, which
 * ends with the matchmaking labels. Update polls for the leave flag and asks the SDK for the
 * shutdown once.
 */
#include "match/connection/agones_integration.h"

#include "engine/core/console.h"
#include "engine/core/ordered_map.h"
#include "engine/core/utf8.h"
#include "engine/io/json_record.h"
#include "engine/io/record.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/platform.h"
#include "match/connection/game_server_parameters.h"
#include "match/connection/master/master_server_connection.h"
#include "match/connection/net_headless_utils.h"

#include <algorithm>
#include <optional>

namespace kovar {

using NetGameServerToMasterServerConnector::ParseWholeNumber;
using NetMasterServerClient::MasterServerConnectionImplementation;

namespace {

constexpr std::string_view MatchmakingPrefix = "matchmaking_";

// Removes the occurrences of `part` in one pass from left to right: "matchmaking_map" gives "map".
// The search resumes where the text was cut, so an occurrence formed by the two ends meeting
// stays: "matchmatchmaking_making_x" gives "matchmaking_x".
std::string Erased(std::string text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

} // namespace

void AgonesIntegration::Start() {
    StartRoutine(Run());
}

Routine AgonesIntegration::Run() {
    // Injection has to come before the watch is registered, since the record handler dereferences
    // _gameServerParameters.
    BuildUp();
    const auto& arguments = Platform::Current().Arguments;
    if (!NetHeadlessUtils::IsDedicatedServer() || std::ranges::find(arguments, "-noagones") != arguments.end()) {
        Console::Info("Destroying agones integration object");
        SetEnabled(false);
        Destroy(Handle<SceneObject>(Object()));
        co_return;
    }
    Engine::Current().TargetFrameRate = 30;
    Screen::SetQualityLevel(0);

    _agones = GetComponent<AgonesSdk>();
    if (!_agones) {
        _agones = Object().Add<AgonesSdk>();
    }
    // Empty means that no answer has come yet, which a plain bool could not tell from a refusal.
    // The callback may write through the reference because the variable lives in the coroutine's
    // frame across the wait.
    std::optional<bool> connected;
    _agones->Connect([&connected](bool result) { connected = result; });
    co_await WaitUntil{[&connected] { return connected.has_value(); }};
    if (*connected) {
        Console::Info("Server - Connected");
    } else {
        Console::Error("Server - Failed to connect, exiting");
        Engine::Current().Quit(1);
    }

    // The watch is in place before Ready is sent, so a change of the record that follows readiness
    // finds its handler.
    _agones->WatchGameServer([this](const AgonesSdk::GameServer& record) { OnGameServerUpdate(record); });

    std::optional<bool> ready;
    _agones->Ready([&ready](bool result) { ready = result; });
    co_await WaitUntil{[&ready] { return ready.has_value(); }};
    if (*ready) {
        Console::Info("Server - Ready");
    } else {
        // The orchestrator would never send players to this server: end it as the failure it is.
        Console::Error("Server - Ready failed");
        Engine::Current().Quit(1);
    }
}

void AgonesIntegration::Update() {
    // _agones stays null until Run has got past the dedicated-server check, so nothing is asked of
    // the SDK before then. The flag is never lowered, which keeps the request from being repeated
    // in later frames while TimeToLeave stays true.
    if (_agones && !_shutdownInProgress && MasterServerConnectionImplementation::TimeToLeave()) {
        Console::Info("Started game server shutdown using Agones SDK");
        _agones->Shutdown();
        _shutdownInProgress = true;
    }
}

// Can run more than once. A label that is absent or malformed leaves its parameter as it was, so a
// value from the command line or from an earlier record survives; a good label replaces it.
void AgonesIntegration::OnGameServerUpdate(const AgonesSdk::GameServer& record) {
    auto& parameters = *_gameServerParameters;
    Console::Info("Updated game server: {}", record.Text);
    OrderedMap<std::string> labels;
    for (const auto& [key, value] : record.Labels) {
        labels[key] = value;
    }
    Console::Info("Game server was updated: {}", ToJson(labels));

    for (const auto& [key, value] : record.Labels) {
        if (key == "gameServerId") {
            if (const auto id = Guid::Parse(value)) {
                parameters.GameServerId = id;
            } else {
                Console::Warning("The label gameServerId \"{}\" is not a GUID, and is ignored", value);
            }
        } else if (key == "masterAddress") {
            parameters.MasterIpAddress = value;
        } else if (key == "masterport") {
            if (const auto port = ParseWholeNumber(value)) {
                parameters.MasterPort = port;
            } else {
                Console::Warning("The label masterport \"{}\" is not a whole number, and is ignored", value);
            }
        }
    }
    if (record.Ports.empty()) {
        Console::Warning("Can't get external address and port: the record has no ports");
    } else {
        // Address and port are taken together, the port from the first entry only. Without ports
        // both keep their former values, so the pair never mixes two sources here.
        parameters.GameServerIpAddress = record.Address;
        parameters.GameServerExternalPort = record.Ports.front().Number;
    }
    TryExtractMatchmakingData(record);
    Console::Info("Finished processing game server params");
}

// Gathers the labels whose key contains the prefix, at any position, and stores them as one JSON
// object of strings: matchmaking_map = "a" becomes {"map":"a"}. The parameters are written only
// after the whole set has passed, so one bad label leaves the former matchmaking data untouched.
void AgonesIntegration::TryExtractMatchmakingData(const AgonesSdk::GameServer& record) {
    try {
        OrderedMap<std::string> data;
        for (const auto& [key, value] : record.Labels) {
            if (key.find(MatchmakingPrefix) == std::string::npos) {
                continue;
            }
            // The data travel as they stand, so text that JSON cannot carry unchanged is refused, not mended.
            if (!Utf8::IsValid(key) || !Utf8::IsValid(value)) {
                throw SerializationError("the label \"" + Utf8::Repair(key) + "\" is not UTF-8 text");
            }
            data[Erased(key, MatchmakingPrefix)] = value;
        }
        // A record without matchmaking labels must not overwrite data that came earlier, for
        // instance from the command line.
        if (data.empty()) {
            return;
        }
        const std::string json = ToJson(data);
        _gameServerParameters->MatchMakingDataStr = json;
        Console::Info("mm data extracted: {}", json);
    } catch (const std::exception& error) {
        Console::Warning("Can't extract matchmaking data: {}", error.what());
    }
}

} // namespace kovar
