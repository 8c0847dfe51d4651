/*
 * Times the shared game logic: single commands together with the state hash taken after them, and
 * the call that supplies the shipped definitions. The profile is filled by ordinary commands
 * before the loop, so the unlocking is not timed.
 */
#include "support/test_profile.h"

#include <benchmark/benchmark.h>

namespace kovar {
namespace {

/// Times `arguments` from its record to the state hash, on a profile that owns every item. The budget is 50 us.
template <class Arguments>
void CommandWithHash(benchmark::State& state, const Arguments& arguments) {
    TestProfile player;
    player.Run(S::InitModule_ClientLoadingFinished{});
    for (const ItemDef& item : *player.Defs->ItemDefs) {
        if (!item.IsDefault) {
            player.Run(S::StorageModule_UnlockItem{item.Id});
        }
    }
    for ([[maybe_unused]] auto iteration : state) {
        // The same profile serves all iterations, so each command runs on the state that the
        // earlier ones left.
        player.Run(arguments);
        benchmark::DoNotOptimize(player.Logic->GetStateControlHash());
    }
    // The size is taken after the loop, so it includes whatever the timed commands changed in the
    // profile.
    state.counters["profile_bytes"] = static_cast<double>(player.Logic->SerializedState().size());
}

void LoadBalancePages(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        benchmark::DoNotOptimize(ShippedDefinitions());
    }
}

BENCHMARK_CAPTURE(CommandWithHash, MatchResult, S::LadderModule_ProcessMatchResults{true, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CommandWithHash, Equip, S::CollectionModule_EquipItem{"weapon_drayhorse_standard", "t"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CommandWithHash, Lootbox, S::StorageModule_UnlockItem{"item_lootbox_supply"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadBalancePages)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace kovar
