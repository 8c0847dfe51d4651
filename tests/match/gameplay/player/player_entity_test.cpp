/*
 * Runs a server and its clients as separate engines in one test and checks what each holds about a
 * player: hidden and dead state, team, profile, hitboxes and bonus cash. A fixture adds the
 * players, the world runs for a moment so that state and events can cross between peers, and the
 * results are read on a chosen peer. Container and registry calls work on the current peer, so the
 * tests pick one with On or MakeCurrent first. Logged takes away the lines it counts, so the order
 * of log checks matters.
 */
#include "engine/core/utf8.h"
#include "engine/net/entity.h"
#include "engine/net/hitbox.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "foundation/injection/container.h"
#include "foundation/layers.h"
#include "foundation/settings/player_settings.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/player_profile_controller.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/spawn_point.h"
#include "match/gameplay/signals.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/player_state.h"
#include "sharedlogic/modules/advertisement_bonus_module.h"
#include "sharedlogic/modules/player_identity.h"
#include "support/match_fixture.h"
#include "support/test_profile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

namespace kovar {
namespace {

/// Counts what the global bus of each peer hears.
struct Heard {
    explicit Heard(Engine& peer) {
        // Container() gives the container of the current peer, so the peer has to be chosen before
        // the bus is resolved, or another peer's signals would be counted.
        On(peer);
        const auto bus = ContainerHolder::Container().Resolve<SignalBus>();
        bus->Subscribe<HidePlayerSignal>(&Listener, [this] { ++Hidden; });
        bus->Subscribe<TeamSwitchedSignal>(
            &Listener, [this](const TeamSwitchedSignal& signal) { Teams.push_back(ToNumber(signal.NewTeam)); });
        bus->Subscribe<JoinPlayerLog>(&Listener, [this](const JoinPlayerLog& event) { Joined.push_back(event.Name); });
    }

    Tracked Listener;
    int Hidden = 0;
    std::vector<int> Teams;
    std::vector<std::string> Joined;
};

TEST(PlayerEntityTest, APlayerWhoJoinsHiddenWaitsDeadAtTheHidePointAndOnlyHisPeerIsTold) {
    MatchFixture match;
    // The callbacks of a Heard capture its address, so it must not move while it listens. Held by
    // pointer, it stays in place when the vector grows.
    std::vector<std::unique_ptr<Heard>> heard;
    // Runs for each client that joins, so index 0 is Alice's and index 1 is Bob's. Listening
    // starts before the team choice, and the signals that follow it are not missed.
    match.BeforeTeamChoice = [&](TestEngine& client) { heard.push_back(std::make_unique<Heard>(client)); };
    MatchPlayer& alice = match.JoinClient(1);
    match.SetRoundMode(RoundMode::Battle); // which hides whoever joins now
    MatchPlayer& bob = match.JoinClient(1, true);
    Heard& aliceHeard = *heard[0];
    Heard& bobHeard = *heard[1];
    match.World.RunSeconds(0.5);

    const ITutorialPlayerState& onServer = match.StateOn(match.Server, bob.Id);
    EXPECT_TRUE(onServer.Hidden.Get());
    EXPECT_TRUE(onServer.LimitTeamSwitch.Get());
    EXPECT_TRUE(onServer.Dead.Get());
    EXPECT_FALSE(match.StateOn(match.Server, alice.Id).Hidden.Get());
    EXPECT_FALSE(match.StateOn(match.Server, alice.Id).LimitTeamSwitch.Get());
    for (Engine* peer :
         {static_cast<Engine*>(&match.Server), static_cast<Engine*>(alice.Peer), static_cast<Engine*>(bob.Peer)}) {
        On(*peer);
        EXPECT_EQ(match.PositionOn(*peer, bob), SpawnPoint::GetHidePoint(PlayerTeam::RizuruvTerrorist));
        EXPECT_TRUE(match.StateOn(*peer, bob.Id).Dead.Get());
    }
    EXPECT_EQ(bobHeard.Hidden, 1);
    EXPECT_EQ(aliceHeard.Hidden, 0);
    // The server makes his record before his profile names him: every peer's line carries the name.
    const std::string name = onServer.NickName.Get();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(Logged(name + " is now hidden: true"), 3);
    // The check above has already taken the three lines with his name, one for each peer. Anything
    // left would be a line without the name, or one about Alice.
    EXPECT_EQ(Logged("is now hidden"), 0);

    // A team switch is told to the switched player's own peer only.
    aliceHeard.Teams.clear();
    bobHeard.Teams.clear();
    On(match.Server);
    TutorialPlayerObjectRegistry::SwitchPlayerTeam(match.EntityOn(match.Server, alice.Id), false, false);
    match.World.RunSeconds(0.5);
    EXPECT_EQ(aliceHeard.Teams, std::vector<int>{0});
    EXPECT_TRUE(bobHeard.Teams.empty());
}

TEST(PlayerEntityTest, TheServerDecidesWhoJoinsHiddenAndHeedsAChoiceToPlayThatArrivesJustAfterTheBuyingPhase) {
    // A choice made in the buying phase may arrive in the battle's first moment; later in the battle, whoever joins
    // waits hidden, whatever his client asks.
    struct Case {
        RoundMode Mode;
        float SecondsIn;
        bool AsksToBeHidden;
        bool Hidden;
    };
    // In the buying phase both choices lead to play. At 0.3 seconds of battle the client's choice
    // decides, at 2 seconds a wish to play comes too late, and a planted bomb gives no such
    // allowance even at 0.3 seconds.
    for (const Case& join :
         {Case{RoundMode::BuyWeapons, 5, false, false}, Case{RoundMode::BuyWeapons, 5, true, false},
          Case{RoundMode::Battle, 0.3f, false, false}, Case{RoundMode::Battle, 0.3f, true, true},
          Case{RoundMode::Battle, 2, false, true}, Case{RoundMode::BombPlanted, 0.3f, false, true}}) {
        SCOPED_TRACE(fmt::format("mode {} for {} s, asks to be hidden: {}", static_cast<int>(join.Mode), join.SecondsIn,
                                 join.AsksToBeHidden));
        MatchFixture match;
        match.SetRoundMode(join.Mode, join.SecondsIn);
        const MatchPlayer& player = match.JoinClient(1, join.AsksToBeHidden);
        match.World.RunSeconds(0.2);
        EXPECT_EQ(match.StateOn(match.Server, player.Id).Hidden.Get(), join.Hidden);
    }
}

TEST(PlayerEntityTest, TheLocalPlayerIsTheHumanThisPeerControlsAndGoesWithIt) {
    MatchFixture match;
    On(match.Server);
    EXPECT_FALSE(PlayerStaticAccess::LocalPlayer());
    match.AddBot(0);
    EXPECT_FALSE(PlayerStaticAccess::LocalPlayer()) << "bots never are";
    MatchPlayer& alice = match.JoinClient(1);
    On(*alice.Peer);
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->Exist());
    EXPECT_TRUE(local->IsAlive());
    EXPECT_EQ(local->Team(), PlayerTeam::RizuruvTerrorist);
    match.StateOn(match.Server, alice.Id).Dead = true;
    match.World.RunSeconds(0.5);
    On(*alice.Peer);
    EXPECT_TRUE(local->IsDead());

    // The player is destroyed on the server, and the client loses its local player only when the
    // removal reaches it, hence the run before the last check.
    On(match.Server);
    TutorialPlayerObjectRegistry::DestroyPlayer(
        TutorialPlayerObjectRegistry::GetPlayer(match.EntityOn(match.Server, alice.Id)));
    match.World.RunSeconds(0.5);
    On(*alice.Peer);
    EXPECT_FALSE(PlayerStaticAccess::LocalPlayer());
}

TEST(PlayerEntityTest, TheRegistryTellsOfHumansComingAndGoingAndOfEveryTeamSwitch) {
    MatchFixture match;
    On(match.Server);
    int changes = 0;
    // The count goes 0 when the bot is added, 1 for the host, 2 for the bot's team switch, still 2
    // when the bot is destroyed and 3 when the host is.
    const Subscription counting = TutorialPlayerObjectRegistry::onUserPlayersChanged().Listen([&] { ++changes; });
    const MatchPlayer& bot = match.AddBot(0);
    EXPECT_EQ(changes, 0);
    const MatchPlayer& host = match.AddHostPlayer(1);
    EXPECT_EQ(changes, 1);
    On(match.Server);
    TutorialPlayerObjectRegistry::SwitchPlayerTeam(match.EntityOn(match.Server, bot.Id), false, false);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(TutorialPlayerObjectRegistry::blueTeamBotsAmount(), 1);
    EXPECT_EQ(TutorialPlayerObjectRegistry::ServerPlayer()->Entity()->Id(), bot.Id) << "the first without a connection";
    // The bot has been in team 1 since the switch. No change is told for it, so the final count of
    // 0 players is what shows that it went.
    TutorialPlayerObjectRegistry::DestroyServerBot(1);
    EXPECT_EQ(changes, 2);
    TutorialPlayerObjectRegistry::DestroyPlayer(
        TutorialPlayerObjectRegistry::GetPlayer(match.EntityOn(match.Server, host.Id)));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(TutorialPlayerObjectRegistry::playersAmount(), 0);
}

TEST(PlayerEntityTest, AClientsProfileIsHeededOncePerGainOfControl) {
    MatchFixture match;
    MatchPlayer& alice = match.JoinClient(0);
    MatchPlayer& bob = match.JoinClient(1);
    Heard heard(*bob.Peer);
    match.World.RunSeconds(1);
    heard.Joined.clear();
    const std::string name = match.StateOn(match.Server, alice.Id).NickName.Get();
    ASSERT_FALSE(name.empty());
    // Fifty sends 0.02 seconds apart fill one second. Each carries a different name, so even one
    // that was heeded would show as a changed nickname or as another join.
    for (int i = 0; i < 50; ++i) {
        On(*alice.Peer);
        auto profile = SetPlayerProfile::Create(match.EntityOn(*alice.Peer, alice.Id), net::EntityTargets::OnlyOwner);
        profile.Name = fmt::format("Copy{}", i);
        profile.Send();
        match.World.RunSeconds(0.02);
    }
    match.World.RunSeconds(1);
    for (TestEngine* peer : {&match.Server, alice.Peer, bob.Peer}) {
        EXPECT_EQ(match.StateOn(*peer, alice.Id).NickName.Get(), name);
    }
    EXPECT_TRUE(heard.Joined.empty()) << "no peer hears her join again";
}

TEST(PlayerEntityTest, EveryPeerHearsEachPlayerJoinWithABoundedName) {
    MatchFixture match;
    MatchPlayer& alice = match.JoinClient(0);
    Heard heard(*alice.Peer);
    match.World.RunSeconds(1);
    heard.Joined.clear();
    for (int i = 0; i < 12; ++i) {
        match.AddBot(i % 2);
    }
    match.World.RunSeconds(1);
    ASSERT_EQ(heard.Joined.size(), 12u);
    std::set<std::string> names;
    for (const std::string& name : heard.Joined) {
        // The size and prefix are tested first because std::stoi throws when no digits follow.
        // substr(6) skips the word itself, so Player1000 and Player9998 are the two ends of the
        // range.
        const bool numbered = name.size() == 10 && name.starts_with("Player") && std::stoi(name.substr(6)) >= 1000 &&
                              std::stoi(name.substr(6)) <= 9998;
        const bool tabled =
            std::ranges::find(PlayerProfileController::Names, name) != PlayerProfileController::Names.end();
        EXPECT_TRUE(numbered || tabled) << name;
        // Two bots may draw the same number, so a numbered name never enters the set. A name from
        // the table does, and inserting it a second time fails the check.
        EXPECT_TRUE(numbered || names.insert(name).second) << name << " twice";
    }
    for (const MatchPlayer* bot : {match.Players[1].get(), match.Players[5].get()}) {
        EXPECT_TRUE(match.StateOn(*alice.Peer, bot->Id).AutoShooting.Get());
    }

    // A client's own profile is bounded: a name in valid UTF-8 of at most 64 bytes, numbers within the tables. Each
    // is sent as though control had been handed again, for one profile is heeded each time.
    const auto awaitProfile = [&] {
        MatchFixture::EntityOn(match.Server, alice.Id).GetComponent<PlayerProfileController>()->AwaitProfile();
        On(*alice.Peer);
    };
    awaitProfile();
    auto profile = SetPlayerProfile::Create(match.EntityOn(*alice.Peer, alice.Id), net::EntityTargets::OnlyOwner);
    // 3004 bytes are sent, ending in two invalid bytes and a two-byte letter, and the first 64 are
    // kept. Avatar 60 fits the field's range of 0 to 64 but not the table, so it becomes 0, while
    // flag 47 is kept.
    profile.Name = std::string(3000, 'a') + "\xff\xfe" + "\xd0\xaf";
    profile.AvatarIdNumber = 60;
    profile.FlagIdNumber = 47;
    profile.Send();
    match.World.RunSeconds(1);
    const ITutorialPlayerState& state = match.StateOn(*alice.Peer, alice.Id);
    EXPECT_EQ(state.NickName.Get(), std::string(64, 'a'));
    EXPECT_EQ(state.AvatarIdNumber.Get(), 0) << "the table has 16";
    EXPECT_EQ(state.FlagIdNumber.Get(), 47);
    awaitProfile();
    profile = SetPlayerProfile::Create(match.EntityOn(*alice.Peer, alice.Id), net::EntityTargets::OnlyOwner);
    profile.Name = "Ян\xff";
    profile.Send();
    match.World.RunSeconds(1);
    // What becomes of the stray byte is left open: the result only has to be valid UTF-8 and to
    // begin with the two whole letters before it.
    EXPECT_TRUE(Utf8::IsValid(match.StateOn(*alice.Peer, alice.Id).NickName.Get()));
    EXPECT_TRUE(match.StateOn(*alice.Peer, alice.Id).NickName.Get().starts_with("Ян"));

    // Nor does it hold what would fool a reader of every peer's lines or of the server's log: control characters (C0,
    // DEL, C1), bidirectional embeddings, overrides and isolates, line and paragraph separators, and invisible
    // characters. The joiners stay, for scripts and emoji need them.
    const std::pair<const char*, const char*> cases[] = {
        {"\x01"
         "Al\x1b[31mi\x07"
         "c\te\x7f\u0085\u009f\u00a0!",
         "Al[31mice\u00a0!"},
        {"Bob\u202Etxt.exe", "Bobtxt.exe"},
        {"\u202AL\u202Br\u202Cp\u202Do\u202E!", "Lrpo!"},
        {"\u2066l\u2067r\u2068f\u2069!", "lrf!"},
        {"Eve\u2028[server] Eve was kicked\u2029", "Eve[server] Eve was kicked"},
        {"\uFEFFZ\u200Bo\u2060e", "Zoe"},
        {"\u0915\u094D\u200D\u0937 \u0645\u06CC\u200C\u062E\u0648\u0627\u0645 \U0001F469\u200D\U0001F680",
         "\u0915\u094D\u200D\u0937 \u0645\u06CC\u200C\u062E\u0648\u0627\u0645 \U0001F469\u200D\U0001F680"},
    };
    for (const auto& [sent, kept] : cases) {
        SCOPED_TRACE(sent);
        awaitProfile();
        profile = SetPlayerProfile::Create(match.EntityOn(*alice.Peer, alice.Id), net::EntityTargets::OnlyOwner);
        profile.Name = sent;
        profile.Send();
        match.World.RunSeconds(1);
        EXPECT_EQ(match.StateOn(*alice.Peer, alice.Id).NickName.Get(), kept);
        // Each profile that is heeded announces the join again under the name as kept, so the last
        // entry belongs to this case.
        EXPECT_EQ(heard.Joined.back(), kept);
    }
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

TEST(PlayerEntityTest, HitboxesCoverAStandingAndACrouchingPlayerAndTheCapsuleIsOnThePlayersLayer) {
    MatchFixture match;
    match.SetRoundMode(RoundMode::WarmingUp);
    const MatchPlayer& bot = match.AddBot(0);
    struct Case {
        bool Crouch;
        float Height;
        bool Hit;
    };
    // The cases bracket the top of the hitboxes: between 1.7 and 1.9 above the feet when standing,
    // and between 1.02 and 1.25 when crouched. The 0.3 seconds below let the stance follow the
    // input.
    for (const Case& test : {Case{false, 1.0f, true}, Case{false, 1.7f, true}, Case{false, 1.9f, false},
                             Case{true, 0.6f, true}, Case{true, 1.02f, true}, Case{true, 1.25f, false}}) {
        bot.Input->Crouch = test.Crouch;
        match.World.RunSeconds(0.3);
        net::Network& network = On(match.Server);
        const Vec3 feet = match.PositionOn(match.Server, bot);
        // Starts 3 to one side and runs back through the bot at the tested height, measured from
        // where its feet are on this pass.
        const Ray ray{feet + Vec3(-3, test.Height, 0), Axis::Right};
        EXPECT_EQ(!net::RaycastHitboxes(ray, network.ServerFrame()).empty(), test.Hit)
            << (test.Crouch ? "crouched" : "standing") << " at " << test.Height;
    }
    // From 5 above the feet, a length of 10 reaches 5 below them, so the ray cannot end short of
    // the crouched bot. Comparing addresses shows that the collider sits on the entity's own
    // object.
    const Ray down{match.PositionOn(match.Server, bot) + Axis::Up * 5.0f, -Axis::Up};
    const auto hit = Physics::Raycast(down, 10, Layers::Player);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->Collider->Object(), &match.EntityOn(match.Server, bot.Id).Object());
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

TEST(PlayerEntityTest, AHumanJoinsWithHisProfilesNameAvatarAndFlagAndHisShootingPreference) {
    // An avatar that the client's own list lacks is sent as -1, which the event's field clamps with its warning.
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed);
        TestProfile profile;
        profile.Run(S::PlayerIdentity_SetPlayerName{"Vasilisa"});
        profile.Run(S::PlayerIdentity_EquipAvatar{"avatarAnchor"});
        profile.Run(S::PlayerIdentity_EquipFlag{"flag_at"});
        MatchFixture match;
        match.BeforeTeamChoice = [&](TestEngine& client) {
            client.MakeCurrent();
            Container& container = ContainerHolder::Container();
            container.RegisterInstance<PlayerIdentity>(profile.Logic->GetModule<PlayerIdentity>());
            if (!listed) {
                // The avatar is erased from a copy, so the resolved list keeps it for any other
                // holder. The profile still has it equipped.
                auto avatars =
                    std::make_shared<DefList<PlayerAvatarDef>>(*container.Resolve<DefList<PlayerAvatarDef>>());
                std::erase_if(*avatars, [](const PlayerAvatarDef& avatar) { return avatar.Id == "avatarAnchor"; });
                container.RegisterInstance<DefList<PlayerAvatarDef>>(avatars);
            }
            PlayerSettings::SetManualShooting(true);
        };
        const MatchPlayer& vasilisa = match.JoinClient(0);
        match.World.RunSeconds(0.5);

        const ITutorialPlayerState& state = match.StateOn(match.Server, vasilisa.Id);
        EXPECT_EQ(state.NickName.Get(), "Vasilisa");
        EXPECT_FALSE(state.AutoShooting.Get());
        EXPECT_EQ(state.AvatarIdNumber.Get(), listed ? 3 : 0) << "its place among the avatars";
        EXPECT_EQ(state.FlagIdNumber.Get(), 2);
        // The -1 ends as 0 and leaves one warning, while the listed avatar's 3 is within range and
        // leaves none. Each pass counts only its own lines, as Logged has taken the earlier ones.
        EXPECT_EQ(Logged("Property 'AvatarIdNumber' is being set to a value larger than the compression settings, it "
                         "will be clamped to [+0, +64]"),
                  listed ? 0 : 1);
    }
}

TEST(PlayerEntityTest, AClientWhoWatchedTheAdvertisementGetsTheBonusOnce) {
    TestProfile profile;
    profile.Run(S::AdvertisementBonusModule_SetBattleCashActive{true});
    MatchFixture match;
    // Called for both clients, so Alice and Bob share one module with the bonus active and both
    // get the cash. The two lines of each kind counted at the end are therefore one for each
    // client, not a repeat.
    match.BeforeTeamChoice = [&](TestEngine& client) {
        client.MakeCurrent();
        ContainerHolder::Container().RegisterInstance<AdvertisementBonusModule>(
            profile.Logic->GetModule<AdvertisementBonusModule>());
    };
    const MatchPlayer& alice = match.JoinClient(0);
    const MatchPlayer& bob = match.JoinClient(1);
    match.World.RunSeconds(1);
    EXPECT_TRUE(match.StateOn(match.Server, alice.Id).BonusCash.Get());
    EXPECT_TRUE(match.StateOn(match.Server, bob.Id).BonusCash.Get());
    EXPECT_EQ(Logged("REQUIRING BONUS CASH FOR"), 2);
    EXPECT_EQ(Logged("SPOTTED RequireBonusEvent"), 2);
}

} // namespace
} // namespace kovar
