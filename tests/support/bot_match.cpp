/*
 * Plays a bomb defuse match between bots on a simulated server and adds up what happened. The
 * constructor loads the map, seeds the random numbers and spawns the game mode; Play then steps
 * the world, reads rounds, plants and endings from the changes of mode, and samples the bots for
 * being stuck or off the map. Registries, scenes and network are looked up through the current
 * engine, so the methods make the server current before they ask.
 */
#include "support/bot_match.h"

#include "content/maps/map_scene.h"
#include "engine/net/entity.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "foundation/config/kovar_config.h"
#include "foundation/injection/container.h"
#include "match/bots/bot_state.h"
#include "match/bots/map_data.h"
#include "match/bots/map_info.h"
#include "match/connection/game_server_parameters.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/item_def.h"
#include "support/match_fixture.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace kovar {
namespace {

// Searches the current engine's entities, so the server must be current. Gives null as long as the
// mode has not been spawned.
Handle<GameModeBombDefuseController> Controller() {
    for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
        if (entity->GetTemplateId() == NetTemplates::GameModeBombDefuse) {
            return entity->GetComponent<GameModeBombDefuseController>();
        }
    }
    return nullptr;
}

/// Three skin items, each tagged with the player's team.
bool DressedForTheirTeam(const ITutorialPlayerState& state) {
    const auto items = ContainerHolder::Container().Resolve<DefList<ItemDef>>();
    const std::string_view tag = PlayerTeamTag::GetTag(static_cast<PlayerTeam>(state.Team.Get()));
    for (const int number :
         {state.CharacterSkin.ItemId0.Get(), state.CharacterSkin.ItemId1.Get(), state.CharacterSkin.ItemId2.Get()}) {
        const auto found = std::ranges::find(*items, number, &ItemDef::IdNumber);
        // A number that no item has, as for an empty slot, fails here before `found` is read. One
        // bad slot of the three is enough to fail the player.
        if (found == items->end() || found->Class != ItemDef::SKIN_TAG || !found->HasTag(tag)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Config must be declared before World, whose set-up copies the pointer. Both share one object, so
// the bot balance set in the body below is also what the container hands out.
BotMatch::BotMatch(const std::string& map, std::uint64_t seed, int botBalanceAmount, Platform server)
    : Config(std::make_shared<KovarConfig>()), World([config = Config] {
          MatchFixture::SetUpEngine();
          RegisterMapScenes();
          ContainerHolder::Container()
              .RegisterInstance<KovarConfig>(config)
              .RegisterSingleton<MapData>()
              .RegisterSingleton<NetGameServerToMasterServerConnector::GameServerParameters>();
      }),
      Server(World.StartServer(std::move(server))) {
    Config->BotBalanceAmount = botBalanceAmount;
    On(Server).LoadScene(map);
    if (!World.RunUntil([&] { return static_cast<bool>(Scenes::Find(map)); })) {
        throw std::runtime_error("The server did not load " + map);
    }
    // Seeded after the map has loaded and before the mode exists, so random numbers drawn while
    // loading do not shift those the match gets.
    GlobalRandom().Seed(seed);
    net::Network::Current().Instantiate(NetTemplates::GameModeBombDefuse);
}

BotMatch::~BotMatch() {
    // The registry is cleaned for the server, while World and its engines still exist.
    On(Server);
    TutorialPlayerObjectRegistry::CleanRegistry();
}

TestEngine& BotMatch::JoinWatcher() {
    TestEngine& client = World.Join();
    // The map's name comes from the server's active scene, so it is read before the client is made
    // current for the wait.
    const std::string map = [&] {
        On(Server);
        return Scenes::Active().Name();
    }();
    if (!World.RunUntil([&] {
            client.MakeCurrent();
            return static_cast<bool>(Scenes::Find(map));
        })) {
        throw std::runtime_error("The watcher did not load " + map);
    }
    return client;
}

// Leaves the server current for the caller, and gives None when there is no controller yet.
RoundMode BotMatch::Mode() {
    On(Server);
    const Handle<GameModeBombDefuseController> controller = Controller();
    return controller ? controller->CurrentMode() : RoundMode::None;
}

bool BotMatch::RunUntilMode(RoundMode mode, double timeout) {
    return World.RunUntil([&] { return Mode() == mode; }, timeout);
}

// With `rounds` at 0 or below, the match goes on to its results. `timeout` is in simulated seconds
// and also ends a match that gets nowhere.
BotMatchFigures BotMatch::Play(int rounds, double timeout) {
    BotMatchFigures figures;
    On(Server);
    const Handle<MapInfo> info = MapInfo::Current();
    // Without map info the area reaches a million units each way, so in practice no bot counts as
    // having left.
    const Bounds area = info ? info->Description->PlayArea() : Bounds{Vec3(-1e6f), Vec3(1e6f)};
    // Starting from the present mode keeps a phase already under way from being counted as a
    // change.
    RoundMode last = Mode();
    std::map<const BotState*, double> stuckSince;
    double clock = 0;
    double nextTrack = 0;
    const double step = World.StepSeconds;
    while (clock < timeout) {
        World.Step();
        clock += step;
        On(Server);
        const Handle<GameModeBombDefuseController> controller = Controller();
        if (!controller) {
            continue;
        }
        const RoundMode mode = controller->CurrentMode();
        if (mode != last) {
            if (mode == RoundMode::Battle) {
                for (const auto& bot : TutorialPlayerObjectRegistry::BotPlayers()) {
                    // Sums over the whole run: ten bots at the start of three battles make 30, not
                    // 10.
                    ++figures.BotsAtBattle;
                    figures.PrimariesAtBattle += bot->State().PrimaryWeapon.ItemId.Get() > 0 ? 1 : 0;
                    figures.DressedForTheirTeamAtBattle += DressedForTheirTeam(bot->State()) ? 1 : 0;
                }
            }
            if (mode == RoundMode::BombPlanted) {
                ++figures.Plants;
            }
            if (mode == RoundMode::AfterBattlePause || mode == RoundMode::Results) {
                // Counts a round once, whether it ends in the pause or directly in the results.
                // Battle, pause, results is one round, because the step from pause to results is
                // skipped.
                if (last != RoundMode::AfterBattlePause) {
                    ++figures.Rounds;
                    const PlayerTeam winner = controller->Winner();
                    (winner == PlayerTeam::Terrorist ? figures.TerroristWins : figures.DefenderWins)++;
                    figures.Endings.push_back(static_cast<int>(winner));
                    // `last` still holds the mode before this change, which tells whether the bomb
                    // was down when the round ended. It may only be updated after these checks.
                    if (last == RoundMode::BombPlanted) {
                        (winner == PlayerTeam::Terrorist ? figures.Explosions : figures.Defuses)++;
                    }
                }
            }
            last = mode;
        }
        for (const auto& bot : TutorialPlayerObjectRegistry::BotPlayers()) {
            const Handle<BotState> state = bot->Entity()->GetComponent<BotState>();
            if (!state) {
                continue;
            }
            const bool alive = !bot->State().Dead.Get() && !bot->State().Hidden.Get();
            if (alive && state->isStuck) {
                // isStuck itself waits 2 s before it is set.
                auto [at, fresh] = stuckSince.try_emplace(state.Get(), clock - 2);
                // The start of a stuck spell is kept from its first step: a bot first seen stuck
                // at 40 s is stored with 38, and at 43 s its spell is 5 s long.
                figures.LongestStuck = std::max(figures.LongestStuck, clock - at->second);
            } else {
                // Getting free, dying or being hidden ends the spell, so separate ones are not
                // added together.
                stuckSince.erase(state.Get());
            }
            if (alive && !area.Contains(state->Position())) {
                // Counts steps, not exits: one bot outside for 30 steps adds 30.
                ++figures.LeftTheMap;
            }
        }
        if (clock >= nextTrack) {
            // Advancing by a fixed 5 s keeps the samples from drifting. The first is taken on the
            // first step, and each player adds x and then z to one flat list.
            nextTrack += 5;
            for (const auto& player : TutorialPlayerObjectRegistry::AllPlayers()) {
                const Vec3 at = player->Entity()->Object().Position();
                figures.Track.insert(figures.Track.end(), {at.x, at.z});
            }
        }
        // Tested after the sampling, so the step that ends the match is still part of the figures.
        if (mode == RoundMode::Results || (rounds > 0 && figures.Rounds >= rounds)) {
            figures.Finished = mode == RoundMode::Results || rounds > 0;
            break;
        }
    }
    figures.SimulatedSeconds = clock;
    return figures;
}

} // namespace kovar
