/*
 * Times one server-side shot by a host player in a match with ten bots, once for the pistol and
 * once for the shotgun. The set-up gives the shooter its weapon through the kit, puts it and one
 * bot eight units apart with respawn signals, and builds the aim by hand. The timed loop then
 * calls the weapon slot's hit detection directly, with the same command each time.
 */
#include "engine/net/entity.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/round/round_mode.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/net/global_events.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/match_fixture.h"

#include <benchmark/benchmark.h>

namespace kovar {
namespace {

/// The server's hit detection of one shot, on the range with ten bots about: the pistol's one pellet, or the
/// shotgun's eight. The shot goes across the range into a bot, whose health is restored after each.
void ServerShot(benchmark::State& state) {
    MatchFixture match;
    MatchPlayer& shooter = match.AddHostPlayer(0);
    std::vector<MatchPlayer*> bots;
    for (int i = 0; i < 10; ++i) {
        bots.push_back(&match.AddBot(i % 2));
    }
    match.SetRoundMode(RoundMode::Battle);
    match.World.RunSeconds(1);

    On(match.Server);
    net::Entity& entity = MatchFixture::EntityOn(match.Server, shooter.Id);
    ITutorialPlayerState& shooterState = entity.State<ITutorialPlayerState>();
    const bool shotgun = state.range(0) != 0;
    const int weapon = WeaponDefHelper::GetWeaponIdNum(shotgun ? "weapon_bellows" : "weapon_p250");
    // The first skin of that weapon.
    const int skin = shotgun ? 41 : 1;
    PlayerWeaponKit& kit = *PlayerAccessPoint::Of(entity)->PlayerWeaponKit;
    kit.SetWeapon(weapon, skin);
    PlayerWeaponSlot& slot = *(shotgun ? kit.primaryWeapon() : kit.secondaryWeapon());

    MatchPlayer* target = nullptr;
    for (MatchPlayer* bot : bots) {
        // There is no break, so the last bot of team 1 becomes the target.
        if (MatchFixture::StateOn(match.Server, bot->Id).Team.Get() == 1) {
            target = bot;
        }
    }
    ITutorialPlayerState& targetState = MatchFixture::StateOn(match.Server, target->Id);
    for (const auto& [player, position] : {std::pair{&shooter, Vec3(0, 0, 0)}, std::pair{target, Vec3(0, 0, 8)}}) {
        auto respawn = RespawnSignal::Create();
        respawn.PlayerId = player->Id;
        respawn.RespawnPosition = position;
        respawn.Team = MatchFixture::StateOn(match.Server, player->Id).Team.Get();
        respawn.Send();
    }
    match.World.RunSeconds(1);
    On(match.Server);
    // Both positions are read back after the respawn has run, so the aim fits where the two really
    // stand.
    const Vec3 from = entity.Object().Position();
    const Vec3 to = MatchFixture::PositionOn(match.Server, *target);

    TutorialPlayerCommand command;
    command.ServerFrame = net::Network::Current().ServerFrame();
    command.Result.Position = from;
    // Yaw zero looks along +z, hence x before z: from (0, 0, 0) to (0, 0, 8) it is atan2(0, 8), 0
    // degrees.
    command.Input.Yaw = std::atan2(to.x - from.x, to.z - from.z) * RadToDeg;
    int hits = 0;
    for (auto _ : state) {
        slot.ServerSideHitDetectionWithLagCompensation(command, entity);
        hits += targetState.Health.Get() < 100;
        // Without this reset one hit would leave the health below 100, and each later iteration
        // would count as a hit too.
        targetState.Health = 100;
        targetState.Dead = false;
    }
    // A share of 1 tells that every timed shot landed; shots that miss may take another path and
    // another time.
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(shooterState.Frags.Get());
}
BENCHMARK(ServerShot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kovar
