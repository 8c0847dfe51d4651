#pragma once

#include "match/gameplay/player/i_input.h"
#include "match/gameplay/round/round_mode.h"
#include "support/test_network.h"

#include <memory>
#include <optional>

namespace kovar {

class PlayerInputController;
struct ITutorialPlayerState;

namespace net {
class Entity;
}

/// A match on the range "Test_Shooting", on a simulated clock: a server, and clients that join it over the simulated
/// link. Every engine has the match's templates, scene, listeners and the shipped balance data. Players are scripted
/// through their input.
///
///     MatchFixture match;
///     MatchPlayer& alice = match.JoinClient(0);
///     match.SetRoundMode(RoundMode::WarmingUp);
///     alice.Input->Vertical = 1;
///     match.World.RunSeconds(1);
///     EXPECT_GT(match.PositionOn(match.Server, alice).z, alice.Spawn.z);
struct MatchPlayer {
    /// The engine that controls it: a client, or the server for bots and the host's own player.
    TestEngine* Peer = nullptr;
    net::NetworkId Id;
    /// What the player's controller reads each frame. Change it freely.
    std::shared_ptr<IInput> Input = std::make_shared<IInput>();
    Vec3 Spawn;
};

class MatchFixture {
public:
    /// `server` is the server's command line and folders, as for any TestEngine.
    explicit MatchFixture(LinkConditions conditions = {}, Platform server = {});
    ~MatchFixture();

    /// The match's content, container services and listeners in the current engine; for tests that make their own.
    static void SetUpEngine();

    TestNetwork World;
    TestEngine& Server;

    /// A client that joins, loads the range and asks for a team (AutoSelect for -1). Returns once it controls its
    /// player. Throws if it never does. `platform` is the client's, such as a mobile one.
    MatchPlayer& JoinClient(int team = 0, bool hideTillRespawn = false, Platform platform = {});
    /// A client that joins and loads the range, and asks for no team.
    TestEngine& Connect(Platform platform = {});
    /// Runs until the client controls its player, once it has asked for one. Throws if it never does.
    MatchPlayer& AwaitPlayer(TestEngine& client);
    /// The host's own player, on the server.
    MatchPlayer& AddHostPlayer(int team = 0);
    MatchPlayer& AddBot(int team = 0);
    /// The replicated round controller, made on the server if need be, in this phase, where it stays: one made here
    /// has no rules. Runs until every client has it. With `secondsIn`, the phase began that long ago by the server's
    /// time.
    void SetRoundMode(RoundMode mode, std::optional<float> secondsIn = {});

    /// Each makes `peer` current. Throws if the peer has no such entity.
    static net::Entity& EntityOn(Engine& peer, net::NetworkId id);
    static ITutorialPlayerState& StateOn(Engine& peer, net::NetworkId id);
    static PlayerInputController& ControllerOn(Engine& peer, net::NetworkId id);
    static Vec3 PositionOn(Engine& peer, const MatchPlayer& player);

    /// Respawns a player there, in that team, as the round does, from the server.
    void Respawn(const MatchPlayer& player, Vec3 at, float yaw, int team);
    /// Deals the victim full damage on the server, from `killer` (null for nobody) with that weapon's id number.
    /// Leaves the server current. True if he died of it.
    bool Kill(const MatchPlayer& victim, const MatchPlayer* killer = nullptr, int weaponId = 1, bool critical = false);

    std::vector<std::unique_ptr<MatchPlayer>> Players;
    /// Runs in each client that JoinClient makes, once connected and before it asks for a team.
    std::function<void(TestEngine&)> BeforeTeamChoice;

private:
    MatchPlayer& Adopt(TestEngine& peer, net::Entity& entity);
};

} // namespace kovar
