/*
 * Plays bomb rounds from the warm-up to the results and checks their order, endings, scores,
 * money, team balance and what clients see. RoundWorld adds the round controller to a match and
 * records its mode changes, while a listener on the server records endings and team moves. Tests
 * speed a round along by teleporting and killing players on the server, then run the world until
 * the controller reaches a mode. Bots and clients plant and defuse without any input being set:
 * standing at the right place is enough. Tests that compare several cases build a new RoundWorld
 * for each, so that no score or money carries over.
 */
#include "engine/net/network.h"
#include "engine/scene/scenes.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/connection/game_server_parameters.h"
#include "match/connection/master/master_server_connection.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/bomb.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/round/pickable_bomb.h"
#include "match/gameplay/round/player_score_controller.h"
#include "match/gameplay/signals.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/net/entity_events.h"
#include "match/net/global_event_listener.h"
#include "match/net/global_events.h"
#include "match/net/net_scenes.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "support/log_watch.h"
#include "support/match_fixture.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

using Mode = RoundMode;

// Places inside the two bomb sites, used as targets for teleporting.
constexpr Vec3 SiteA{18, 0, 2};
constexpr Vec3 SiteB{-18, 0, -13};

class EndingWitness final : public GlobalEventListener {
public:
    // Points to the list in RoundWorld and is used without a check, so it has to be set before the
    // first round ends. RoundWorld's constructor does so right after adding the component.
    std::vector<RoundFinaleTypes>* Endings = nullptr;
    std::vector<net::NetworkId> Moved;
    std::vector<net::NetworkId> Notified;

private:
    void OnEvent(const RoundEndEvent& event) override {
        Endings->push_back(static_cast<RoundFinaleTypes>(event.RoundEndType));
    }
    void OnEvent(const SwitchPlayerTeam& event) override {
        // Only moves that keep the inventory and force a respawn are recorded, which is what the
        // balance test expects of a balancing move. Other switches of team pass unrecorded.
        if (event.KeepInventory && event.ForceRespawn) {
            Moved.push_back(event.Player);
        }
    }
    void OnEvent(const RebalanceNotifyEvent& event) override { Notified.push_back(event.PlayerId); }
};

/// A master link that stays in the process when the match sets the leave flag.
class StayingMasterLink final : public NetMasterServerClient::MasterServerConnection {
    void CheckAndProcessExit() override {}
};

/// The range with its round controller and its rules, and bots that the tests move and kill by hand.
class RoundWorld : public MatchFixture {
public:
    // The parameters are registered before the controller is created, so they are in the container
    // from its first moment. The subscription to mode changes also precedes any running of the
    // world, which is why Modes begins with the warm-up.
    RoundWorld() {
        On(Server);
        ContainerHolder::Container().RegisterInstance<NetGameServerToMasterServerConnector::GameServerParameters>(
            Parameters);
        Controller =
            On(Server).Instantiate(NetTemplates::GameModeBombDefuse).GetComponent<GameModeBombDefuseController>();
        Controller->OnModeChanged.Subscribe(&*Controller, [this](Mode mode) { Modes.push_back(mode); });
        SceneObject& witness = SceneObject::Create("Witness");
        // Keeps the witness alive if the scene changes.
        witness.MakePersistent();
        Witness = witness.Add<EndingWitness>();
        Witness->Endings = &Endings;
    }

    // Hides the fixture's own AddBot and returns the player's record, which the registry, Kill()
    // and Teleport() work with.
    Handle<TutorialPlayerObject> AddBot(PlayerTeam team) {
        On(Server);
        return TutorialPlayerObjectRegistry::CreateServerBot(ToNumber(team), false);
    }

    Mode CurrentMode() {
        On(Server);
        return Controller->CurrentMode();
    }

    // A timeout is reported as a failure and ends this helper, but not the test that called it.
    // The time is that of the simulated world.
    void RunUntilMode(Mode mode, double timeout = 200) {
        ASSERT_TRUE(World.RunUntil([&] { return CurrentMode() == mode; }, timeout)) << static_cast<int>(mode);
    }

    static void Kill(const Handle<TutorialPlayerObject>& player) { player->DamageController()->Suicide(); }

    /// Runs until the bomb has been handed to an attacker, and returns him.
    Handle<TutorialPlayerObject> Carrier() {
        Handle<TutorialPlayerObject> carrier;
        // Handing out the bomb can take some frames after the phase has begun, hence the wait. If
        // nobody gets it in time, the failure is recorded and the returned handle is empty.
        EXPECT_TRUE(World.RunUntil([&] {
            On(Server);
            for (const Handle<TutorialPlayerObject>& player : TutorialPlayerObjectRegistry::AllPlayers()) {
                if (player->State().HasBomb) {
                    carrier = player;
                }
            }
            return static_cast<bool>(carrier);
        }));
        return carrier;
    }

    static void Teleport(const Handle<TutorialPlayerObject>& player, Vec3 position) {
        player->Entity()->Object().SetPosition(position);
    }

    // Shared with the server's container, so a test can read and change the flag that the
    // controller works with.
    std::shared_ptr<NetGameServerToMasterServerConnector::GameServerParameters> Parameters =
        std::make_shared<NetGameServerToMasterServerConnector::GameServerParameters>();
    Handle<GameModeBombDefuseController> Controller;
    std::vector<Mode> Modes;
    std::vector<RoundFinaleTypes> Endings;
    Handle<EndingWitness> Witness;
};

class RoundTest : public testing::Test, public RoundWorld {};

TEST_F(RoundTest, TheFirstRoundBeginsAfterTheWarmUpAndTheBuyingPhase) {
    const auto terrorist = AddBot(PlayerTeam::Terrorist);
    AddBot(PlayerTeam::RizuruvTerrorist);
    // An amount that differs from the start money, to show that the buying phase resets what was
    // there in the warm-up.
    terrorist->State().Money = 5000;
    RunUntilMode(Mode::BuyWeapons);
    EXPECT_EQ(terrorist->State().Money.Get(), GameModeBombDefuseController::StartMoney);
    EXPECT_EQ(Controller->TimeToTheEndOfBuyingWeapons(), GameModeBombDefuseController::BuyWeaponsDelay);
    // He is the only attacker, so the bomb can go to nobody else.
    EXPECT_EQ(Carrier(), terrorist);
    RunUntilMode(Mode::Battle);
    // The whole list is compared: a phase that was skipped, or announced twice, would fail here.
    EXPECT_EQ(Modes, (std::vector{Mode::WarmingUp, Mode::BuyWeapons, Mode::Battle}));
    EXPECT_TRUE(Controller->PlayerCanWalkAndShoot());
    EXPECT_TRUE(Controller->PlayerShouldJoinAsHidden());
}

TEST(RoundEnds, InEachOfFiveWaysWithTheRightMoney) {
    enum class Script {
        Plant,
        PlantAndDefuse,
        PlantAndKillAttackers,
        PlantAndKillAll,
        KillAttackers,
        KillDefenders,
        KillAll,
        Wait
    };
    // One way through a round: what is done to the players, and the ending, winner and money that
    // must follow.
    struct Case {
        Script Script;
        RoundFinaleTypes Ending;
        PlayerTeam Winner;
        int TerroristMoney;
        int DefenderMoney;
    };
    using enum RoundFinaleTypes;
    using enum Script;
    constexpr PlayerTeam Attackers = PlayerTeam::Terrorist;
    constexpr PlayerTeam Defenders = PlayerTeam::RizuruvTerrorist;
    // A planter whose bomb explodes ends with 1000 + 300 + 1500 = 2800 and his opponent with 2100.
    // If the bomb is defused the planter keeps the 300 but is paid as a loser, 2400, and the
    // defender gets 2800. Eight scripts lead to the five endings, because the order of deaths and
    // planting changes which rule applies.
    const Case cases[] = {
        // Start money, 300 for a plant or a defuse, 1500 for a win and 1100 for a loss with no round won.
        {Plant, BombExploded, Attackers, 1000 + 300 + 1500, 1000 + 1100},
        {PlantAndDefuse, BombDefused, Defenders, 1000 + 300 + 1100, 1000 + 300 + 1500},
        {KillAttackers, TerroristsWipedOut, Defenders, 1000 + 1100, 1000 + 1500},
        {KillDefenders, RizuruvTerroristWipedOut, Attackers, 1000 + 1500, 1000 + 1100},
        {Wait, TimeExpired, Defenders, 1000 + 1100, 1000 + 1500},
        // The attackers are tested first; once the bomb is planted their deaths no longer decide.
        {KillAll, TerroristsWipedOut, Defenders, 1000 + 1100, 1000 + 1500},
        {PlantAndKillAttackers, BombExploded, Attackers, 1000 + 300 + 1500, 1000 + 1100},
        {PlantAndKillAll, RizuruvTerroristWipedOut, Attackers, 1000 + 300 + 1500, 1000 + 1100},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.Script));
        RoundWorld round;
        const auto terrorist = round.AddBot(Attackers);
        const auto defender = round.AddBot(Defenders);
        round.RunUntilMode(Mode::Battle);
        round.World.RunSeconds(1);
        if (each.Script == Plant || each.Script == PlantAndDefuse || each.Script == PlantAndKillAttackers ||
            each.Script == PlantAndKillAll) {
            // Planting begins by itself once the carrier stands on the site. It takes two and a
            // half seconds, so five are enough to wait.
            RoundWorld::Teleport(round.Carrier(), SiteA);
            round.RunUntilMode(Mode::BombPlanted, 5);
        }
        if (each.Script == PlantAndDefuse) {
            // About 1.4 m from the bomb, near enough for defusing to begin. In the other planting
            // scripts the defender stays where he was, and nobody disturbs the bomb.
            RoundWorld::Teleport(defender, SiteA + Vec3(1, 0, 1));
        }
        // When both are to die, no time runs between the two deaths. The controller finds both
        // sides empty at once and its order of tests decides the ending.
        if (each.Script == KillAttackers || each.Script == KillAll || each.Script == PlantAndKillAttackers ||
            each.Script == PlantAndKillAll) {
            RoundWorld::Kill(terrorist);
        }
        if (each.Script == KillDefenders || each.Script == KillAll || each.Script == PlantAndKillAll) {
            RoundWorld::Kill(defender);
        }
        round.RunUntilMode(Mode::AfterBattlePause, 100);
        // Lets the ending event arrive and the money be paid before either is read.
        round.World.RunSeconds(0.5);
        // Exactly one ending, so a round that is decided twice would fail here as well.
        EXPECT_EQ(round.Endings, std::vector{each.Ending});
        EXPECT_EQ(round.Controller->Winner(), each.Winner);
        EXPECT_EQ(round.Controller->GetScore(each.Winner), 1);
        EXPECT_EQ(round.Controller->GetScore(GetEnemyTeam(each.Winner)), 0);
        EXPECT_EQ(terrorist->State().Money.Get(), each.TerroristMoney);
        EXPECT_EQ(defender->State().Money.Get(), each.DefenderMoney);
        // Only in this script is the planter alive when the bomb goes off, and the defender far
        // enough away to survive it.
        if (each.Script == Plant) {
            // The blast has no attacker, so it kills the planter who stayed beside it.
            EXPECT_TRUE(terrorist->State().Dead);
            EXPECT_FALSE(defender->State().Dead);
        }
    }
}

TEST_F(RoundTest, AMatchIsPlayedToResultsAndALoserIsPaidByTheRoundsItHasWon) {
    const MatchPlayer& alice = JoinClient(ToNumber(PlayerTeam::RizuruvTerrorist));
    const auto terrorist = AddBot(PlayerTeam::Terrorist);
    const auto defender = AddBot(PlayerTeam::RizuruvTerrorist);
    On(Server);
    // Kill() needs the registry's record, while JoinClient() returns the fixture's player.
    const auto alicesRecord = TutorialPlayerObjectRegistry::GetPlayer(EntityOn(Server, alice.Id));
    // Must be in place before the results, when the leave flag is set; an ordinary link could end
    // the test process.
    SceneObject::Create("MasterLink").Add<StayingMasterLink>();
    int rounds = 0;
    std::vector<bool> opened;
    while (CurrentMode() != Mode::Results) {
        // The match takes six rounds: the defenders win the first and the attackers the next five.
        // More would mean that the score of five no longer ends it.
        ASSERT_LT(rounds, 6);
        RunUntilMode(Mode::Battle);
        // The flag is noted and then opened again by hand, so each entry tells whether the server
        // was closed since the previous battle. Before the fourth round the attackers hold two
        // wins, and from there on the entries are false.
        opened.push_back(Parameters->ServerOpened);
        Parameters->ServerOpened = true;
        World.RunSeconds(1);
        On(Server);
        // Only in the first round does the attacker die. After it both defenders have to be
        // killed, since one left alive would keep the round going.
        if (rounds++ == 0) {
            Kill(terrorist);
        } else {
            Kill(defender);
            Kill(alicesRecord);
        }
        // Either mode will do, because the last round has no pause after it.
        ASSERT_TRUE(
            World.RunUntil([&] { return CurrentMode() == Mode::AfterBattlePause || CurrentMode() == Mode::Results; }));
    }
    World.RunSeconds(0.5);
    EXPECT_EQ(rounds, 6);
    // Closed to newcomers from the buying phase in which a team holds half the winning score, and by the results.
    EXPECT_EQ(opened, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_FALSE(Parameters->ServerOpened);
    EXPECT_EQ(Logged("Can't remove game server from master"), 1) << "the results take the server off the master";
    EXPECT_EQ(Controller->GetScore(PlayerTeam::Terrorist), 5);
    EXPECT_EQ(Controller->GetScore(PlayerTeam::RizuruvTerrorist), 1);
    EXPECT_TRUE(Controller->GameIsOver());
    // The deciding round goes from the battle straight to the results.
    EXPECT_EQ(Modes.end()[-2], Mode::Battle);
    EXPECT_EQ(Endings.size(), 6u);
    // The attacker lost once with no win to his name, then won five times: 1000 + 1100 + 7500 =
    // 9600. The defenders won once and lost five times with that one win, which raises the loser's
    // pay from 1100 to 1200: 1000 + 1500 + 6000 = 8500.
    EXPECT_EQ(terrorist->State().Money.Get(), 1000 + 1100 + 5 * 1500);
    EXPECT_EQ(defender->State().Money.Get(), 1000 + 1500 + 5 * 1200);
    // Read on Alice's own peer, so this also shows that the money reaches a client.
    EXPECT_EQ(StateOn(*alice.Peer, alice.Id).Money.Get(), 1000 + 1500 + 5 * 1200);
    EXPECT_TRUE(On(*alice.Peer).IsConnected());
    // Five seconds on, the server lets its players go; nothing moves on after the results.
    World.RunSeconds(6);
    EXPECT_FALSE(On(*alice.Peer).IsConnected());
    World.RunSeconds(60);
    EXPECT_EQ(CurrentMode(), Mode::Results);
}

TEST(RoundEnds, PlantingTakesTwoAndAHalfSecondsAndDefusingThreeAtAnyFrameRate) {
    for (const double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        RoundWorld round;
        // The server's frame and the step of the world are set together, so that one step of the
        // world is one frame of the server.
        round.Server.FrameSeconds = 1 / fps;
        round.World.StepSeconds = 1 / fps;
        round.AddBot(PlayerTeam::Terrorist);
        const auto defender = round.AddBot(PlayerTeam::RizuruvTerrorist);
        round.RunUntilMode(Mode::Battle);
        const auto carrier = round.Carrier();
        // Defusing is only where the bomb lies: not before it is planted, and not at the other site.
        RoundWorld::Teleport(defender, SiteB);
        RoundWorld::Teleport(carrier, SiteA);
        // Timing starts when the state says that he is planting, not at the teleport, so the time
        // it takes to notice the site does not count.
        ASSERT_TRUE(round.World.RunUntil([&] { return carrier->State().Planting.Get(); }));
        const double planting = round.Server.Clock.Seconds();
        round.RunUntilMode(Mode::BombPlanted, 5);
        // The tolerance is 0.05 s, one and a half frames at 30 frames a second. It is the same at
        // the higher rates, so a duration counted in frames instead of seconds would fail there.
        EXPECT_NEAR(round.Server.Clock.Seconds() - planting, 2.5, 1.5 / 30);
        EXPECT_FALSE(carrier->State().HasBomb);
        ASSERT_EQ(BombRegistry::Instances().size(), 1u);
        EXPECT_NEAR(glm::length(BombRegistry::Instances()[0]->Object().Position() - SiteA), 0, 0.2f);

        // Four seconds are longer than a defusal takes, so a defender at the other site who was
        // making progress would have finished by now.
        round.World.RunSeconds(4);
        EXPECT_FALSE(defender->State().Defusing);
        EXPECT_EQ(round.CurrentMode(), Mode::BombPlanted);
        RoundWorld::Teleport(defender, SiteA + Vec3(1, 0, 1));
        ASSERT_TRUE(round.World.RunUntil([&] { return defender->State().Defusing.Get(); }));
        const double defusing = round.Server.Clock.Seconds();
        round.RunUntilMode(Mode::AfterBattlePause, 5);
        EXPECT_NEAR(round.Server.Clock.Seconds() - defusing, 3, 1.5 / 30);
        EXPECT_EQ(round.Endings, std::vector{RoundFinaleTypes::BombDefused});
    }
}

TEST_F(RoundTest, ADefuserWhoIsRespawnedOrSwitchesSidesStopsDefusing) {
    AddBot(PlayerTeam::Terrorist);
    const auto defender = AddBot(PlayerTeam::RizuruvTerrorist);
    // Keeps the defenders' side alive. Without this second one, the switch below would leave it
    // empty and the round would end, although the last check expects the bomb to be still planted.
    AddBot(PlayerTeam::RizuruvTerrorist);
    RunUntilMode(Mode::Battle);
    Teleport(Carrier(), SiteA);
    RunUntilMode(Mode::BombPlanted, 5);
    Teleport(defender, SiteA + Vec3(1, 0, 1));
    ASSERT_TRUE(World.RunUntil([&] { return defender->State().Defusing.Get(); }));
    defender->DamageController()->Respawn(false);
    // No time has run, so the respawn itself has to stop the defusing.
    EXPECT_FALSE(defender->State().Defusing);
    World.RunSeconds(0.2);
    // The respawn took him away from the bomb, and he has to begin again before the second way of
    // stopping can be tried.
    Teleport(defender, SiteA + Vec3(1, 0, 1));
    ASSERT_TRUE(World.RunUntil([&] { return defender->State().Defusing.Get(); }));
    TutorialPlayerObjectRegistry::SwitchPlayerTeam(*defender, true, false);
    World.RunSeconds(0.2);
    EXPECT_EQ(defender->State().Team.Get(), ToNumber(PlayerTeam::Terrorist));
    EXPECT_FALSE(defender->State().Defusing);
    // As long as a whole defusal takes. Had the interrupted one gone on unseen, the round would be
    // over.
    World.RunSeconds(3);
    EXPECT_EQ(CurrentMode(), Mode::BombPlanted);
}

TEST_F(RoundTest, WithNoLivingAttackerTheBombIsDroppedAndOnlyAnAttackerPicksItUp) {
    const auto terrorist = AddBot(PlayerTeam::Terrorist);
    const auto defender = AddBot(PlayerTeam::RizuruvTerrorist);
    RunUntilMode(Mode::BuyWeapons);
    Kill(terrorist);
    // Time for the bomb to change from something carried to an object that lies in the scene.
    World.RunSeconds(1.5);
    EXPECT_FALSE(terrorist->State().HasBomb);
    ASSERT_EQ(PickableBombRegistry::Instances().size(), 1u);

    // With no living human attacker it reaches every bot at once, but neither a defender nor the dead take it.
    Teleport(defender, PickableBombRegistry::Instances()[0]->Object().Position());
    World.RunSeconds(1.5);
    EXPECT_FALSE(defender->State().HasBomb);
    EXPECT_EQ(PickableBombRegistry::Instances().size(), 1u);
    // The first living attacker since the drop. He takes the bomb without being teleported, which
    // shows that the earlier refusals were due to team and death and not to distance.
    const auto newcomer = AddBot(PlayerTeam::Terrorist);
    World.RunSeconds(0.5);
    EXPECT_TRUE(newcomer->State().HasBomb);
    EXPECT_TRUE(PickableBombRegistry::Instances().empty());
}

TEST_F(RoundTest, AClientsDefuserSeesItsProgressAndEveryPeerTheRoundsEnd) {
    const MatchPlayer& alice = JoinClient(ToNumber(PlayerTeam::RizuruvTerrorist));
    AddBot(PlayerTeam::Terrorist);
    On(*alice.Peer);
    float progress = 0;
    std::vector<Mode> seen;
    // Owns both subscriptions below, so it has to live until the world has stopped running. It is
    // a local variable of the test for that reason.
    const auto subscriber = std::make_shared<Tracked>();
    // The bus comes from the container of Alice's peer, selected just above; the server's bus
    // would not show what a client is told.
    ContainerHolder::Container().Resolve<SignalBus>()->Subscribe<BombDefusingProgressSignal>(
        subscriber.get(),
        [&](const BombDefusingProgressSignal& signal) { progress = std::max(progress, signal.NormalizedProgress); });
    Handle<GameModeBombDefuseController> proxy;
    ASSERT_TRUE(World.RunUntil([&] {
        // The controller's entity first has to reach the client. On() is repeated inside the
        // condition, because the world runs in between and other peers take their turn.
        proxy = On(*alice.Peer).FindEntity(Controller->GetEntity().Id())->GetComponent<GameModeBombDefuseController>();
        return static_cast<bool>(proxy);
    }));
    proxy->OnModeChanged.Subscribe(subscriber.get(), [&](Mode mode) { seen.push_back(mode); });

    RunUntilMode(Mode::Battle);
    Teleport(Carrier(), SiteA);
    RunUntilMode(Mode::BombPlanted, 5);
    On(Server);
    Teleport(TutorialPlayerObjectRegistry::GetPlayer(EntityOn(Server, alice.Id)), SiteA + Vec3(-1, 0, 1));
    RunUntilMode(Mode::AfterBattlePause, 5);
    World.RunSeconds(0.5);
    // The highest value seen, not the last. The final signal need not be exactly 1, as progress
    // arrives in steps.
    EXPECT_GT(progress, 0.9f);
    // The warm-up is absent because it had already begun when the client's controller could be
    // subscribed to.
    EXPECT_EQ(seen, (std::vector{Mode::BuyWeapons, Mode::Battle, Mode::BombPlanted, Mode::AfterBattlePause}));
    EXPECT_EQ(Endings, std::vector{RoundFinaleTypes::BombDefused});
    EXPECT_EQ(StateOn(*alice.Peer, alice.Id).Money.Get(), 1000 + 300 + 1500);
    On(*alice.Peer);
    EXPECT_TRUE(BombRegistry::Instances().empty());
}

TEST_F(RoundTest, AScoreLineIsBoldForThePlayersThatThisPeerSteersAndNeverCutsANickname) {
    const MatchPlayer& alice = JoinClient(ToNumber(PlayerTeam::RizuruvTerrorist));
    const auto bot = AddBot(PlayerTeam::Terrorist);
    World.RunSeconds(0.5);
    On(Server);
    bot->State().NickName = "AnExceedinglyLongNickname";
    bot->State().Frags = 3;
    // The name and the frags were set on the server and need time to reach Alice's peer.
    World.RunSeconds(0.5);
    const auto lineOf = [](Engine& peer, net::NetworkId id) {
        return EntityOn(peer, id).GetComponent<PlayerScoreController>()->ScoreString();
    };
    // The name is longer than its column and is followed directly by the 3: it is neither cut nor
    // given a space. The numbers are padded on the right.
    const std::string botLine = "AnExceedinglyLongNickname3         0         ";
    // Bold depends on the peer that asks. The server steers the bot, so its line is bold there and
    // plain for Alice, and with her own line it is the other way round.
    EXPECT_EQ(lineOf(Server, bot->Entity()->Id()), "<b>" + botLine + "</b>");
    EXPECT_EQ(lineOf(*alice.Peer, bot->Entity()->Id()), botLine);
    EXPECT_TRUE(lineOf(*alice.Peer, alice.Id).starts_with("<b>"));
    EXPECT_FALSE(lineOf(Server, alice.Id).starts_with("<b>"));
    EXPECT_EQ(PlayerScoreController::Players().size(), 2u);
}

TEST_F(RoundTest, TheLocalAttackerSeesTheSitesMarkedInABattleAndNoBackpackThroughHisScope) {
    const MatchPlayer& alice = JoinClient(ToNumber(PlayerTeam::Terrorist));
    AddBot(PlayerTeam::RizuruvTerrorist);
    // Each peer has its own copy of the scene, so the marker can be shown on one and hidden on
    // another. On() selects the copy in which the object is looked up.
    const auto markerOn = [](Engine& peer) {
        On(peer);
        return Scenes::FindObject("SiteA")->FindChild("PlantingZone/Marker")->IsActiveSelf();
    };
    RunUntilMode(Mode::BuyWeapons);
    World.RunSeconds(0.5);
    EXPECT_FALSE(markerOn(*alice.Peer));
    RunUntilMode(Mode::Battle);
    World.RunSeconds(0.5);
    EXPECT_TRUE(markerOn(*alice.Peer));
    // The marker is only for the attacker's own screen. The server, which also knows that she
    // attacks, leaves it hidden.
    EXPECT_FALSE(markerOn(Server));

    const auto backpackOn = [&](Engine& peer) {
        return EntityOn(peer, alice.Id).Object().FindChild("Visual/Backpack")->IsActiveSelf();
    };
    EXPECT_TRUE(StateOn(Server, alice.Id).HasBomb);
    EXPECT_TRUE(backpackOn(*alice.Peer));
    // The scope hides the backpack only from the one who looks through it. On the server she still
    // carries it in plain view.
    alice.Input->IsSniping = true;
    World.RunSeconds(0.2);
    EXPECT_FALSE(backpackOn(*alice.Peer));
    EXPECT_TRUE(backpackOn(Server));
}

TEST_F(RoundTest, AnAttackerWhoJoinedDuringARoundCountsAsDeadThenAndCarriesTheBombLater) {
    const auto first = AddBot(PlayerTeam::Terrorist);
    AddBot(PlayerTeam::RizuruvTerrorist);
    RunUntilMode(Mode::Battle);
    On(Server);
    // A human, near whom a dropped bomb would lie where he could not reach it.
    const auto latecomer = TutorialPlayerObjectRegistry::CreateServerPlayer(ToNumber(PlayerTeam::Terrorist), true);
    World.RunSeconds(0.5);
    EXPECT_TRUE(latecomer->State().Dead);
    // The only attacker counted as alive dies, so the round ends as a wipe-out even though the
    // latecomer is on the team.
    Kill(first);
    RunUntilMode(Mode::AfterBattlePause, 5);
    World.RunSeconds(0.5);
    EXPECT_EQ(Endings, std::vector{RoundFinaleTypes::TerroristsWipedOut});
    // Leaves the latecomer as the only attacker, so in the next round the bomb must go to him.
    TutorialPlayerObjectRegistry::DestroyPlayer(first);
    RunUntilMode(Mode::BuyWeapons);
    EXPECT_EQ(Carrier(), latecomer);
    EXPECT_TRUE(PickableBombRegistry::Instances().empty());

    // Respawned, he is as alive as anyone: a carrier who leaves hands the bomb to him rather than dropping it.
    const auto second = AddBot(PlayerTeam::Terrorist);
    World.RunSeconds(0.5);
    On(Server);
    // The bomb is moved by hand so that the one who leaves is certain to carry it. No time runs
    // before the checks, so the handover must happen within DestroyPlayer() itself.
    latecomer->State().HasBomb = false;
    second->State().HasBomb = true;
    TutorialPlayerObjectRegistry::DestroyPlayer(second);
    EXPECT_TRUE(latecomer->State().HasBomb);
    EXPECT_TRUE(PickableBombRegistry::Instances().empty());
}

TEST(RoundBalance, TheBestHumansOfTheBiggerTeamAreMovedOneForEveryTwoOfDifference) {
    struct Case {
        int Terrorists;
        int Defenders;
        int Moved;
    };
    // Half the difference, rounded down: 5 against 2 differ by 3 and one is moved, 2 against 6
    // differ by 4 and two are moved, 3 against 2 differ by 1 and nobody is.
    for (const Case each : {Case{5, 2, 1}, Case{2, 6, 2}, Case{3, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << each.Terrorists << " against " << each.Defenders);
        RoundWorld round;
        std::vector<Handle<TutorialPlayerObject>> bigger;
        for (const auto [team, count] : {std::pair{PlayerTeam::Terrorist, each.Terrorists},
                                         std::pair{PlayerTeam::RizuruvTerrorist, each.Defenders}}) {
            for (int i = 0; i < count; ++i) {
                const auto human = TutorialPlayerObjectRegistry::CreateServerPlayer(ToNumber(team), false);
                // Ranked by frags, then by the fewest deaths: the last made is the best.
                human->State().Frags = i / 2;
                // In a team of five the frags are 0, 0, 1, 1, 2 and the deaths 10 down to 6.
                // Players 0 and 1 tie on frags, and the one with 9 deaths ranks above the one with
                // 10.
                human->State().Deaths = 10 - i;
                if (count == std::max(each.Terrorists, each.Defenders)) {
                    // Inserting at the front reverses the order of creation, so bigger[0] is the
                    // best player and the first to be moved.
                    bigger.insert(bigger.begin(), human);
                }
            }
        }
        // A bot must not count towards the balance. If it did, 3 against 2 would become 4 against
        // 2 and one player would be moved, where none is expected.
        round.AddBot(PlayerTeam::Terrorist);
        round.RunUntilMode(Mode::Battle);
        round.World.RunSeconds(0.5);
        std::vector<net::NetworkId> expected;
        for (int i = 0; i < each.Moved; ++i) {
            expected.push_back(bigger[i]->Entity()->Id());
        }
        EXPECT_EQ(round.Witness->Moved, expected);
        EXPECT_EQ(round.Witness->Notified, expected);
        for (int i = 0; i < static_cast<int>(bigger.size()); ++i) {
            // The last in the list is the weakest and stays in each case, so his team stands for
            // the old one. The first each.Moved players must differ from it, and the rest must
            // not.
            EXPECT_EQ(bigger[i]->Team() == bigger.back()->Team(), i >= each.Moved) << i;
        }

        // Two who join the attackers during the round upset the balance again, which the round's end notes.
        for (int i = 0; i < 2; ++i) {
            TutorialPlayerObjectRegistry::CreateServerPlayer(ToNumber(PlayerTeam::Terrorist), true);
        }
        // Wipes out the defenders to end the round at once, instead of waiting for its time to run
        // out.
        for (const auto& player : TutorialPlayerObjectRegistry::AllPlayers()) {
            if (player->Team() == ToNumber(PlayerTeam::RizuruvTerrorist)) {
                RoundWorld::Kill(player);
            }
        }
        round.RunUntilMode(Mode::AfterBattlePause);
        EXPECT_TRUE(round.Controller->RequireAutobalance());
    }
}

TEST(RoundStart, ADedicatedServerWaitsForAClientAndThenHasNoProfileToAsk) {
    // Built from the bare network and not from MatchFixture, because the server needs its own
    // command line and must at first be without players.
    TestNetwork world(MatchFixture::SetUpEngine);
    TestEngine& server = world.StartServer({.Arguments = {"server", "-batchmode", "-nographics"}});
    On(server).LoadScene(NetScenes::TestShooting);
    world.RunSeconds(0.5);
    const Handle<GameModeBombDefuseController> controller =
        On(server).Instantiate(NetTemplates::GameModeBombDefuse).GetComponent<GameModeBombDefuseController>();
    world.RunSeconds(5);
    On(server);
    // Set up but idle: five seconds without a client must not start the warm-up, although the
    // controller has finished initializing.
    EXPECT_EQ(controller->CurrentMode(), Mode::None);
    EXPECT_TRUE(controller->Initialized());
    // The only change between the two checks of the mode, so it is the joining client that starts
    // the warm-up.
    world.Join();
    world.RunSeconds(0.5);
    On(server);
    EXPECT_EQ(controller->CurrentMode(), Mode::WarmingUp);
    EXPECT_EQ(controller->TimeToTheEndOfCurrentRound().TotalSeconds(), 90);
}

} // namespace
} // namespace kovar
