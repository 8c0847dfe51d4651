// The money, the balance moves, the respawn and the re-issue of the bomb that the round controller performs at the
// start of a buying phase and when a round is decided. All on the owner.

#include "engine/core/console.h"
#include "engine/net/network.h"
#include "engine/scene/engine.h"
#include "foundation/config/kovar_config.h"
#include "match/gameplay/round/bomb.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/round/pickable_bomb.h"
#include "match/gameplay/round/round_roster.h"
#include "match/gameplay/round/spawn_point.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/shop_defs.h"

#include <algorithm>
#include <cstdlib>

namespace kovar {
namespace {

// Only announces the amount. The caller changes Money itself, so the two must be kept equal there.
void LogReward(const RoundPlayer& player, std::string message, int amount) {
    auto reward = LogRewardEvent::Create(player.Entity);
    reward.Message = std::move(message);
    reward.Amount = amount;
    reward.Send();
}

std::vector<RoundPlayer> HumansByScore(PlayerTeam team) {
    std::vector<RoundPlayer> humans;
    for (RoundPlayer& player : RoundRoster::Players()) {
        if (!player.IsBot && player.Team() == team) {
            humans.push_back(std::move(player));
        }
    }
    // More frags come first, and fewer deaths break a tie: 10/3 precedes 10/5, which precedes 8/0.
    // The sort is stable, so full ties keep the roster's order.
    std::ranges::stable_sort(humans, [](const RoundPlayer& a, const RoundPlayer& b) {
        if (a.State->Frags.Get() != b.State->Frags.Get()) {
            return a.State->Frags.Get() > b.State->Frags.Get();
        }
        return a.State->Deaths.Get() < b.State->Deaths.Get();
    });
    return humans;
}

} // namespace

int GameModeBombDefuseController::BonusCash() const {
    if (adsBonusDefs) {
        for (const AdvertisementBonusDef& bonus : *adsBonusDefs) {
            if (bonus.Id == "BattleCash") {
                return bonus.Value;
            }
        }
    }
    // Without definitions or a "BattleCash" entry the bonus is 0, so callers can add it
    // unconditionally.
    return 0;
}

// Despite the name it covers both teams. Money is overwritten, not added to, so savings from
// earlier rounds are lost; players with the BonusCash flag start with the bonus on top.
void GameModeBombDefuseController::ResetMoneyToEverybodyInTeam() {
    const int bonus = BonusCash();
    for (const RoundPlayer& player : RoundRoster::Players()) {
        player.State->Money = StartMoney + (player.State->BonusCash ? bonus : 0);
    }
}

int GameModeBombDefuseController::GetLooseReward(int looseCount) {
    // The clamp maps any count to an index from 0 to 4, so LooseRewards must keep at least five
    // entries.
    return LooseRewards[std::clamp(looseCount, 0, 4)];
}

int GameModeBombDefuseController::GetReward(PlayerTeam team, bool win) const {
    if (win) {
        return WinReward;
    }
    // Money for a loss grows with the rounds that the losing side has won, not with its losses.
    const int ownScore = GetScore(team);
    // A side with no won rounds gets entry 1, one with two gets entry 3, and from three on it
    // stays at entry 4.
    return GetLooseReward(ownScore + 1);
}

// Pays one team per call, and winnerTeam is simply the team to be paid: with winner false it is
// the losing side.
void GameModeBombDefuseController::GiveMoneyToEverybodyInTeam(PlayerTeam winnerTeam, bool winner) {
    const int reward = GetReward(winnerTeam, winner);
    for (const RoundPlayer& player : RoundRoster::Players()) {
        if (player.Team() != winnerTeam) {
            continue;
        }
        player.State->Money += reward;
        // The amount follows the winner argument but the message follows Winner(), so the round's
        // winner must be set before this call.
        LogReward(player, player.Team() == Winner() ? "WinReward" : "LooseReward", reward);
        if (player.State->BonusCash) {
            const int bonus = BonusCash();
            player.State->Money += bonus;
            LogReward(player, "BonusCashMessage", bonus);
        }
    }
}

void GameModeBombDefuseController::CheckTeamBalance() {
    const int terrorists = RoundRoster::TerroristUsers();
    const int rizuruvTerrorists = RoundRoster::RizuruvTerroristUsers();
    Console::Warning("Checking team balance - T: {} CT: {}", terrorists, rizuruvTerrorists);
    // Counts humans only. 5 against 4 is tolerated, 5 against 3 raises the flag; nothing here
    // lowers it again.
    if (std::abs(terrorists - rizuruvTerrorists) > 1 && !RequireAutobalance()) {
        SetRequireAutobalance(true);
    }
}

void GameModeBombDefuseController::RespawnAllPlayers(bool forceResetPlayerStates) {
    const std::vector<RoundPlayer> terrorists = HumansByScore(PlayerTeam::Terrorist);
    const std::vector<RoundPlayer> rizuruvTerrorists = HumansByScore(PlayerTeam::RizuruvTerrorist);
    // Signed on purpose: subtracting the unsigned sizes would wrap around when the terrorists are
    // more numerous.
    const auto difference =
        static_cast<std::ptrdiff_t>(rizuruvTerrorists.size()) - static_cast<std::ptrdiff_t>(terrorists.size());
    // Each move narrows the gap by two, so half the difference is enough: 7 against 3 gives 2
    // moves and ends at 5 each, while 5 against 4 gives none.
    const std::size_t moves = static_cast<std::size_t>(std::abs(difference) / 2);
    const std::vector<RoundPlayer>& bigger = difference > 0 ? rizuruvTerrorists : terrorists;
    // The list is sorted by score, so the best players of the bigger side are the ones moved. Bots
    // are neither counted nor moved.
    for (std::size_t i = 0; i < moves && i < bigger.size(); ++i) {
        auto move = SwitchPlayerTeam::Create(net::GlobalTargets::Everyone);
        move.Player = bigger[i].Entity->Id();
        move.KeepInventory = true;
        move.ForceRespawn = true;
        move.Send();
        auto notice = RebalanceNotifyEvent::Create(net::GlobalTargets::Everyone);
        notice.PlayerId = bigger[i].Entity->Id();
        notice.Send();
    }
    RoundRoster::RespawnAll(forceResetPlayerStates);
}

// Clears only frags and deaths; money has its own reset.
void GameModeBombDefuseController::ResetAllPlayerStats() {
    for (const RoundPlayer& player : RoundRoster::Players()) {
        player.State->Frags = 0;
        player.State->Deaths = 0;
    }
}

void GameModeBombDefuseController::RemoveAllBombs() {
    net::Network& network = net::Network::Current();
    for (PickableBombRegistry* bomb : PickableBombRegistry::Instances()) {
        network.Destroy(bomb->Object());
    }
    for (BombRegistry* bomb : BombRegistry::Instances()) {
        network.Destroy(bomb->Object());
    }
}

Routine GameModeBombDefuseController::SpawnBomb() {
    co_await WaitRealSeconds{1};
    // Read after the wait, so players who joined, died or changed sides during that second are
    // seen as they are now. There is no further suspension while the State pointers are in use.
    std::vector<RoundPlayer> terrorists = RoundRoster::Players();
    std::erase_if(terrorists, [](const RoundPlayer& player) { return player.Team() != PlayerTeam::Terrorist; });
    // Only a living attacker can carry the bomb; a dead one would lose it for the round. One who joined during a
    // round is dead until the respawn, and his Hidden flag outlives it, so it is no test of being in play.
    std::erase_if(terrorists, [](const RoundPlayer& player) { return player.State->Dead.Get(); });
    // With no living carrier the bomb is laid at a terrorist spawn point instead, for one of them
    // to pick up. Asking for the point also advances the team's spawn rotation.
    if (terrorists.empty()) {
        const Vec3 position = SpawnPoint::GetRandomPoint(PlayerTeam::Terrorist).Position();
        net::Network::Current().Instantiate(NetTemplates::PickableBomb, position);
        co_return;
    }
    std::vector<RoundPlayer> candidates = terrorists;
    if (kovarConfig && kovarConfig->OnlyUsersHasBomb) {
        std::erase_if(candidates, [](const RoundPlayer& player) { return player.IsBot; });
        // The setting is a preference: with two living humans and three bots one of the humans
        // gets the bomb, but with bots alone all of them stay candidates. Pick therefore gets a
        // list that is not empty.
        if (candidates.empty()) {
            candidates = terrorists;
        }
    }
    GlobalRandom().Pick(candidates).State->HasBomb = true;
}

} // namespace kovar
