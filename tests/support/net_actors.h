#pragma once

// Stand-ins for the game's components, for tests of the network itself.

#include "engine/net/network_event.h"
#include "match/net/entity_event_listener.h"
#include "match/net/global_event_listener.h"
#include "match/net/net_templates.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"

#include <vector>

namespace kovar {

/// A gun that fires whenever its cycle is over by the command's clock, as the game's guns do.
struct NetGun {
    struct Shot {
        /// The command's clock frame, and the frame that the peer ran when it fired.
        int Clock;
        int At;
    };
    static constexpr int Cycle = 6;

    int Ready = 0;
    std::vector<Shot> Shots;

    /// From a walker's OnFirstExecution.
    void Pull(TutorialPlayerCommand& command);
};

/// A player that walks on a plane at a fixed speed, with a capsule for a hitbox.
class NetWalker final : public EntityEventListener<ITutorialPlayerState> {
public:
    static constexpr float Speed = 6.5f;
    static constexpr float Radius = 0.35f;

    static NetWalker& Of(const Handle<net::Entity>& entity) { return *entity->GetComponent<NetWalker>(); }
    /// A `Steer` that runs in a circle and looks around, so that everything a running player changes does change.
    static void Circle(TutorialPlayerCommandInput& input);

    /// Fills each tick's input. Yaw is taken: it numbers the commands.
    std::function<void(TutorialPlayerCommandInput&)> Steer;
    std::function<void(TutorialPlayerCommand&)> OnFirstExecution;
    int CommandsPerTick = 1;
    /// If not empty, the commands of each tick in turn, in place of CommandsPerTick: {0, 0, 3} queues them in clumps.
    std::vector<int> Clumps;

    int Queued = 0;
    int Executed = 0;
    int OutOfOrder = 0;
    /// Skipped: what the server dropped from a backlog.
    int Dropped = 0;

private:
    std::size_t _clump = 0;

    void Attached() override;
    void Detached() override;
    void ControlGained() override;
    void ControlLost() override;
    void SimulateController() override;
    void ExecuteCommand(net::Command& command, bool resetState) override;

    void OnEvent(const DebugTeleport& event) override;
    void OnEvent(const SuicideEvent& event) override;
    void OnEvent(const SetPlayerShootingMode& event) override;
    void OnEvent(const LogRewardEvent& event) override;
    void OnEvent(const DefusingFinished& event) override;
};

/// One in each engine. It notes what happens there, such as "Attached 3", "Connected" or "[BombExploded] from self".
class NetJournal final : public GlobalEventListener {
public:
    /// Registers every entity template, with NetWalker for players, and the scene "Test_Shooting"; makes the journal.
    static void SetUp();
    /// The current engine's.
    static NetJournal& Current();

    bool IsNoting = true;
    /// On a server: each client gets a walker when it connects, and loses it when it leaves.
    bool GivesPlayers = false;
    Event<const net::NetworkEvent&> Heard;

    void Note(std::string line);
    void Note(const net::NetworkEvent& event);
    /// The lines since the last call.
    std::vector<std::string> Take() { return std::exchange(_lines, {}); }

private:
    void NetStartDone() override { Note("StartDone"); }
    void NetStartFailed() override { Note("StartFailed"); }
    void Connected(net::Connection& connection) override;
    void Disconnected(net::Connection& connection) override;
    void ConnectFailed(net::Endpoint) override { Note("ConnectFailed"); }
    void ConnectRefused(net::Endpoint) override { Note("ConnectRefused"); }
    void SceneLoadLocalDone(const std::string& scene) override { Note("Loaded " + scene); }

    void OnEvent(const KillLogEvent& event) override;
    void OnEvent(const JoinPlayerLog& event) override;
    void OnEvent(const BuyWeapon& event) override;
    void OnEvent(const RespawnSignal& event) override;
    void OnEvent(const DefusingFinished& event) override;

    std::vector<std::string> _lines;
};

/// The walker that the current engine controls; null if there is none.
Handle<NetWalker> ControlledWalker();

} // namespace kovar
