/*
 * Gathers figures about the local player while he plays and reports them when a round or battle
 * ends, and once for each new minute of early play. Game events add to the round and battle
 * records, while PhysicsStep runs the timers. OnRoundEnds and EndBattle then fill in the rest from
 * the player's state and the profile modules and hand the record to AnalyticsUtils. A round's
 * record is cleared after its report, a battle's when the next battle starts.
 */
#include "social/analytics/user_analytics.h"

#include "engine/core/console.h"
#include "engine/scene/platform.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/definitions/ladder_defs.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "sharedlogic/modules/analytics_module.h"
#include "sharedlogic/modules/ladder_module.h"

#include <cmath>

namespace kovar {
namespace {

/// Halves go to the even second.
int WholeSeconds(float seconds) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4; a bare cast would cut 3.9 to 3.
    return static_cast<int>(std::nearbyint(seconds));
}

std::string LeagueId(const Handle<LadderModule>& ladder) {
    const LadderLeagueDef* league = ladder ? ladder->CurrentLeague.Value() : nullptr;
    return league ? league->Id : std::string();
}

/// Null while the local player or his state is not there.
const ITutorialPlayerState* LocalPlayerState() {
    // The pointer leads into the live player, so callers fetch it anew for each event and do not
    // store it.
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    return local && local->Exist() ? &local->State() : nullptr;
}

} // namespace

bool UserAnalytics::SendsNothing() {
    // Holds back the sending alone: the session and minute totals are still stored in the profile.
    const Platform& platform = Platform::Current();
    return platform.IsDebugBuild || platform.IsEditor || NetHeadlessUtils::IsDedicatedServer();
}

bool UserAnalytics::HasModules() const {
    return analyticsModule && ladderModule;
}

void UserAnalytics::FillServices() {
    // Another try for modules that were absent when Start ran; the round and battle ends call this
    // before they need the profile.
    if (!HasModules()) {
        BuildUp();
    }
}

void UserAnalytics::Start() {
    BuildUp();
    if (!HasModules()) {
        return;
    }
    // Only whole minutes are stored, so a stored 12 starts the clock at 12 minutes exactly,
    // without the seconds of the last run.
    timeInApp = TimeSpan{analyticsModule->GetTotalMinutesInApp() * TicksPerMinute};
    SharedLogicCommand::AnalyticsModule::SetTotalSessions(analyticsModule->GetTotalSessions() + 1);
}

int UserAnalytics::MinutesPart() const {
    return timeInApp.Minutes();
}

void UserAnalytics::PhysicsStep() {
    if (!HasModules()) {
        return;
    }
    const float step = Time::Delta();
    // Both timers come before the rookie limit below, because they must run on after it is
    // reached.
    if (roundTimerEnabled) {
        roundTimer += step;
    }
    if (matchTimerEnabled) {
        matchTimer += step;
    }
    if (MinutesPart() >= RookieMinutes) {
        return;
    }
    // The step is cut to whole milliseconds: 0.0125 s adds 12 ms.
    timeInApp.Length += static_cast<Ticks>(step * 1000) * TicksPerMillisecond;
    const int minute = MinutesPart();
    // The stored total marks what has been reported. With 3 stored, nothing happens until the
    // clock reaches minute 4, which is then stored and sent.
    if (minute <= analyticsModule->GetTotalMinutesInApp()) {
        return;
    }
    SharedLogicCommand::AnalyticsModule::SetTotalMinutesInApp(minute);
    if (SendsNothing()) {
        return;
    }
    // The battle in progress counts too: a total of 7 is sent as 8 during a battle and as 7 in the
    // menu.
    const int battles = ladderModule->PlayerTotalMatches() + (gameState == GameStates::Battle ? 1 : 0);
    AnalyticsUtils::SendRookieEvent(minute, analyticsModule->GetTotalSessions(), gameState, battles);
}

void UserAnalytics::Update() {
    gameStateView = gameState;
    // It shows whole seconds; formatting it in every frame costs more than all the rest.
    if (const std::int64_t seconds = timeInApp.Length / TicksPerSecond; seconds != _timeInAppViewSeconds) {
        _timeInAppViewSeconds = seconds;
        timeInAppView = timeInApp.ToString("mm\\:ss");
    }
}

void UserAnalytics::ResetRound() {
    // Inside this class the name means the member, not the struct. The timer stays off until
    // OnBattlePhaseChanged reports the Battle phase.
    RoundAnalytics = {};
    roundTimer = 0;
    roundTimerEnabled = false;
}

void UserAnalytics::ResetBattle() {
    BattleAnalytics = {};
    matchTimer = 0;
    // Unlike the round timer, this one starts at once and runs through every phase.
    matchTimerEnabled = true;
}

void UserAnalytics::OnBattleStarted() {
    ResetRound();
    ResetBattle();
    gameState = GameStates::Battle;
}

void UserAnalytics::OnBackToMenu() {
    gameState = GameStates::Menu;
    matchTimerEnabled = false;
}

void UserAnalytics::OnGameStateChanged(GameStates newState) {
    // Changes only the timers and the records; gameState is written by OnBattleStarted and
    // OnBackToMenu.
    if (newState == GameStates::Menu) {
        matchTimerEnabled = false;
    } else {
        ResetRound();
        ResetBattle();
    }
}

void UserAnalytics::OnBattlePhaseChanged(RoundMode phase) {
    // Any other phase pauses the timer but keeps its value, so only time in the Battle phase
    // counts towards the round.
    roundTimerEnabled = phase == RoundMode::Battle;
}

void UserAnalytics::OnUserDealsDamage(int damage) {
    RoundAnalytics.totalDamage += damage;
}

void UserAnalytics::OnUserDealsKill() {
    ++RoundAnalytics.playerKills;
}

void UserAnalytics::OnUserSpendMoney(int money) {
    BattleAnalytics.moneySpent += money;
}

void UserAnalytics::OnRoundEnds(RoundFinaleTypes roundFinaleType) {
    const ITutorialPlayerState* state = LocalPlayerState();
    FillServices();
    if (!state || !HasModules()) {
        return;
    }
    RoundAnalytics.playerLeague = LeagueId(ladderModule);
    RoundAnalytics.map = Scenes::Active().Name();
    RoundAnalytics.playerMoney = state->Money.Get();
    RoundAnalytics.playerteam = static_cast<PlayerTeam>(state->Team.Get());
    RoundAnalytics.finaleType = roundFinaleType;
    RoundAnalytics.roundDuration = WholeSeconds(roundTimer);

    int weapon = WeaponSlotUtils::WeaponId(state->PrimaryWeapon);
    // A negative id means that the primary slot gives no weapon, so the secondary one is reported
    // under the same field.
    if (weapon < 0) {
        weapon = WeaponSlotUtils::WeaponId(state->SecondaryWeapon);
    }
    // Cleared first, so that an id without a matching definition is reported as an empty name.
    RoundAnalytics.primaryWeapon.clear();
    if (weaponDefs) {
        for (const WeaponDef& def : *weaponDefs) {
            if (def.IdNumber == weapon) {
                RoundAnalytics.primaryWeapon = def.Id;
                break;
            }
        }
    }

    if (SendsNothing()) {
        Console::Warning("SKIPPING SENDING ROUND ANALYTICS IN DEBUG MODE");
    } else {
        AnalyticsUtils::SendRoundEndEvent(RoundAnalytics);
    }
    // Runs whether or not the report was sent; otherwise damage and time would add up into the
    // next round.
    ResetRound();
}

void UserAnalytics::OnUserLeave(BattleFinaleTypes leaveType) {
    EndBattle(false, leaveType);
}

void UserAnalytics::OnBattleCompleted(bool playerWin) {
    EndBattle(playerWin, BattleFinaleTypes::BattleCompleted);
}

// Shared by leaving and completing; leaving always counts as not won. The money spent has been
// adding up since ResetBattle, while kills and deaths are read from the player's state here.
void UserAnalytics::EndBattle(bool playerWin, BattleFinaleTypes finaleType) {
    const ITutorialPlayerState* state = LocalPlayerState();
    FillServices();
    if (!state || !HasModules()) {
        return;
    }
    BattleAnalytics.playerLeague = LeagueId(ladderModule);
    BattleAnalytics.map = Scenes::Active().Name();
    BattleAnalytics.playerWon = playerWin;
    BattleAnalytics.endingType = finaleType;
    BattleAnalytics.matchDuration = WholeSeconds(matchTimer);
    BattleAnalytics.kills = state->Frags.Get();
    BattleAnalytics.deaths = state->Deaths.Get();
    BattleAnalytics.team = static_cast<PlayerTeam>(state->Team.Get());
    if (SendsNothing()) {
        Console::Warning("SKIPPING SENDING BATTLE ANALYTICS IN DEBUG MODE");
        return;
    }
    AnalyticsUtils::SendBattleEndEvent(BattleAnalytics);
}

} // namespace kovar
