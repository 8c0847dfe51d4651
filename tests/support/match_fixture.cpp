/*
 * Drives a match among several engines in one process: it starts a server, joins clients, adds
 * players, sets the round's phase and looks up an entity as a given peer sees it. Joining goes
 * from Connect through the team request to AwaitPlayer and then Adopt, which ties the player to a
 * scripted input. Much of the code works on the current engine, so methods select one with On
 * first and may leave a different one current than they found. They wait by running the simulated
 * world until a condition holds, and throw if it does not.
 */
#include "support/match_fixture.h"

#include "content/match/match_templates.h"
#include "content/match/test_shooting.h"
#include "content/models/character_models.h"
#include "content/models/weapon_models.h"
#include "content/sounds/fight_sounds.h"
#include "engine/net/entity.h"
#include "engine/scene/scenes.h"
#include "foundation/collections/single_object.h"
#include "foundation/injection/container.h"
#include "foundation/injection/container_extensions.h"
#include "foundation/signals/signal_bus.h"
#include "match/bots/map_data.h"
#include "match/connection/network_utils.h"
#include "match/gameplay/events/global_callbacks.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/view/aim_helper_preset.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/match_states.h"
#include "match/net/net_scenes.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "support/net_program.h"
#include "support/shipped_definitions.h"
#include "ui/match/hud_data.h"

#include <stdexcept>

namespace kovar {
namespace {

bool RangeLoaded() {
    return static_cast<bool>(Scenes::Find(NetScenes::TestShooting));
}

// Searches the network of the current engine, so select the peer first. Null if that peer has no
// controller yet.
Handle<net::Entity> RoundController() {
    for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
        if (entity->GetTemplateId() == NetTemplates::GameModeBombDefuse) {
            return entity;
        }
    }
    return nullptr;
}

} // namespace

// World takes this as the set-up of its engines, so the server and the clients register the same
// content. Add a new template here rather than in one peer.
void MatchFixture::SetUpEngine() {
    RegisterMatchTemplates();
    RegisterWeaponModels();
    RegisterCharacterModels();
    ShotEffects::RegisterTemplates();
    RegisterFightSounds();
    RegisterTestShooting();
    ContainerHolder::Container().RegisterSingleton<SignalBus>();
    ContainerHolder::Container().RegisterSingleton<HUDData>();
    // What the minimap shows.
    ContainerHolder::Container().RegisterSingleton<MapData>();
    ContainerHolder::Container().RegisterSingleton<SingleObjectStack<DynamicLight>>();
    ContainerExtensions::RegisterEngineAsset<AimHelperPresetContainer>(ContainerHolder::Container());
    RegisterShippedDefinitions();
    GlobalCallbacks::AddTo(net::Network::Current());
}

// Server refers to an engine that World makes, so World has to stay declared before it in the
// class.
MatchFixture::MatchFixture(LinkConditions conditions, Platform server)
    : World(SetUpEngine, conditions), Server(World.StartServer(std::move(server))) {
    On(Server).LoadScene(NetScenes::TestShooting);
    if (!World.RunUntil(RangeLoaded)) {
        throw std::runtime_error("The server did not load the range");
    }
}

MatchFixture::~MatchFixture() {
    // The body runs before the members are destroyed, so the server still exists here to be made
    // current.
    On(Server);
    TutorialPlayerObjectRegistry::CleanRegistry();
}

TestEngine& MatchFixture::Connect(Platform platform) {
    TestEngine& client = World.Join(std::move(platform));
    if (!World.RunUntil([&] {
            // Selected again at each check, as running the world can leave another engine current.
            client.MakeCurrent();
            return RangeLoaded();
        })) {
        throw std::runtime_error("The client did not load the range");
    }
    if (BeforeTeamChoice) {
        BeforeTeamChoice(client);
    }
    return client;
}

MatchPlayer& MatchFixture::AwaitPlayer(TestEngine& client) {
    Handle<net::Entity> mine;
    // The assignment inside the condition keeps the handle of the check that succeeded, for Adopt
    // below.
    const bool joined = World.RunUntil([&] { return static_cast<bool>(mine = ControlledPlayer(On(client))); });
    if (!joined) {
        throw std::runtime_error("The client got no player");
    }
    return Adopt(client, *mine);
}

MatchPlayer& MatchFixture::JoinClient(int team, bool hideTillRespawn, Platform platform) {
    TestEngine& client = Connect(std::move(platform));
    // BeforeTeamChoice may have switched engines, and the request has to come from this client.
    On(client);
    auto choice = SetPlayerTeam::Create(net::GlobalTargets::OnlyServer);
    // A negative team is never sent: -1 becomes team 0 with AutoSelect, while 1 goes as team 1
    // without it.
    choice.Team = team < 0 ? 0 : team;
    choice.AutoSelect = team < 0;
    choice.HideTillRespawn = hideTillRespawn;
    choice.Send();
    return AwaitPlayer(client);
}

MatchPlayer& MatchFixture::AddHostPlayer(int team) {
    On(Server);
    const Handle<TutorialPlayerObject> player = TutorialPlayerObjectRegistry::CreateServerPlayer(team, false);
    return Adopt(Server, *player->Entity());
}

MatchPlayer& MatchFixture::AddBot(int team) {
    On(Server);
    const Handle<TutorialPlayerObject> player = TutorialPlayerObjectRegistry::CreateServerBot(team, false);
    return Adopt(Server, *player->Entity());
}

// The last step for clients, host players and bots alike. `entity` must be the peer's own copy,
// since its controller is the one that gets the input.
MatchPlayer& MatchFixture::Adopt(TestEngine& peer, net::Entity& entity) {
    // Until the respawn that follows the creation has placed it everywhere.
    World.RunSeconds(0.2);
    auto player = std::make_unique<MatchPlayer>();
    player->Peer = &peer;
    player->Id = entity.Id();
    player->Spawn = entity.Object().Position();
    // The controller and the MatchPlayer share one input object, so what a test writes through
    // player->Input reaches the controller. Giving the MatchPlayer another object later would not.
    entity.GetComponent<PlayerInputController>()->Input = player->Input;
    // Held by pointer, so that the references given to tests stay valid when the vector grows.
    Players.push_back(std::move(player));
    return *Players.back();
}

// Reuses a controller that the server already has, with whatever rules it carries, and makes one
// only if there is none.
void MatchFixture::SetRoundMode(RoundMode mode, std::optional<float> secondsIn) {
    On(Server);
    Handle<net::Entity> controller = RoundController();
    if (!controller) {
        controller = net::Network::Current().Instantiate(NetTemplates::GameModeBombDefuse);
        // The phase stays as the test sets it: without its rules the controller never moves on.
        Destroy(controller->GetComponent<GameModeBombDefuseController>());
    }
    controller->State<IGameModeBombDefuse>().Mode = static_cast<int>(mode);
    if (secondsIn) {
        // The timestamp is the moment the phase began: at server time 50 with 10 seconds in, it is
        // 40. Without `secondsIn` it is left as it was.
        controller->State<IGameModeBombDefuse>().Timestamp = NetworkUtils::ServerTime() - *secondsIn;
    }
    // The peers come from Players, so a client that has only connected is not waited for, and with
    // no players the check holds at once. It compares the mode, not the timestamp. Another engine
    // may be current afterwards.
    const bool everywhere = World.RunUntil([&] {
        for (const auto& player : Players) {
            On(*player->Peer);
            const Handle<net::Entity> seen = RoundController();
            if (!seen || seen->State<IGameModeBombDefuse>().Mode.Get() != static_cast<int>(mode)) {
                return false;
            }
        }
        return true;
    });
    if (!everywhere) {
        throw std::runtime_error("The round's phase did not reach every peer");
    }
}

net::Entity& MatchFixture::EntityOn(Engine& peer, net::NetworkId id) {
    // Peers share an entity's id but each has its own copy, so asking for one id on the server and
    // on a client lets a test compare the two.
    const Handle<net::Entity> entity = On(peer).FindEntity(id);
    if (!entity) {
        throw std::runtime_error("No such entity on that peer");
    }
    return *entity;
}

ITutorialPlayerState& MatchFixture::StateOn(Engine& peer, net::NetworkId id) {
    return EntityOn(peer, id).State<ITutorialPlayerState>();
}

PlayerInputController& MatchFixture::ControllerOn(Engine& peer, net::NetworkId id) {
    return *EntityOn(peer, id).GetComponent<PlayerInputController>();
}

Vec3 MatchFixture::PositionOn(Engine& peer, const MatchPlayer& player) {
    return EntityOn(peer, player.Id).Object().Position();
}

// Sends the signal and returns without running the world, so run it before checking the new
// position on a client.
void MatchFixture::Respawn(const MatchPlayer& player, Vec3 at, float yaw, int team) {
    On(Server);
    auto respawn = RespawnSignal::Create();
    respawn.PlayerId = player.Id;
    respawn.RespawnPosition = at;
    respawn.RespawnRotation = yaw;
    respawn.Team = team;
    respawn.Send();
}

bool MatchFixture::Kill(const MatchPlayer& victim, const MatchPlayer* killer, int weaponId, bool critical) {
    // The killer, like the victim, is looked up among the server's entities, where the damage is
    // dealt. Without a killer, null goes on to ApplyDamage.
    net::Entity* by = killer ? &EntityOn(Server, killer->Id) : nullptr;
    bool killed = false;
    // ApplyDamage reports the death through `killed`, which starts false and so stays false if the
    // call does not set it.
    PlayerAccessPoint::Of(EntityOn(Server, victim.Id))
        ->PlayerDamageController->ApplyDamage(255, killed, by, weaponId, critical);
    return killed;
}

} // namespace kovar
