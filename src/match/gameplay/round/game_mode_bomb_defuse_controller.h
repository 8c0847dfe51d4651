#pragma once

#include "engine/core/date_time.h"
#include "foundation/injection/dependency.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/round/game_mode_phase.h"
#include "match/net/entity_event_listener.h"
#include "match/net/match_states.h"
#include "sharedlogic/definitions/def_dict.h"

#include <limits>
#include <vector>

namespace kovar {

class IUserAnalytics;
class KovarConfig;
class LadderModule;
class SignalBus;
class TutorialModule;
struct AdvertisementBonusDef;

namespace NetGameServerToMasterServerConnector {
class GameServerParameters;
}

/// The rules of the bomb mode: the one networked entity of a match that runs its rounds. The server owns it and alone
/// advances the phases; every peer watches the replicated mode once a frame and raises OnPhaseEnded and OnModeChanged.
///
/// It is in the container while it lives. Map objects that start before it attaches hear of it through the
/// GameModeInitialized signal.
class GameModeBombDefuseController final : public EntityEventListener<IGameModeBombDefuse>, public Injectable {
public:
    using Mode = RoundMode;

    static constexpr TimeSpan BuyWeaponsDelay{10 * TicksPerSecond};
    static constexpr int StartMoney = 1000;
    static constexpr int WinReward = 1500;
    /// By the number of rounds that the losing side has won, plus one; the first entry is never reached.
    static constexpr int LooseRewards[] = {1000, 1100, 1200, 1300, 1400};

    /// With the new mode.
    Event<Mode> OnModeChanged;
    /// With the mode that ended.
    Event<Mode> OnPhaseEnded;

    GameModeBombDefuseController();
    ~GameModeBombDefuseController() override;

    /// None while not attached.
    Mode CurrentMode() const;
    bool PlayerCanWalkAndShoot() const;
    /// Whoever joins now waits, dead and out of sight, for the next round.
    bool PlayerShouldJoinAsHidden() const { return PlayerShouldJoinAsHidden(CurrentMode()); }
    /// Whether one who joins in `mode` waits hidden for the next respawn: once the buying phase is over. The client's
    /// side choice asks by it, and the server decides by it, whatever the client asked.
    static bool PlayerShouldJoinAsHidden(Mode mode) { return mode > Mode::BuyWeapons; }
    /// The score that ends the match.
    int MaxTeamScore() const;
    bool GameIsOver() const;
    /// Of the last round decided.
    PlayerTeam Winner() const;
    bool RequireAutobalance() const;
    void SetRequireAutobalance(bool require);
    /// 0 while not attached. Throws std::out_of_range for a number that is no team.
    int GetScore(PlayerTeam team) const;
    bool Initialized() const { return _initialized; }

    TimeSpan TimeToTheEndOfWarmingUp() const;
    TimeSpan TimeToTheEndOfBuyingWeapons() const;
    TimeSpan TimeToTheEndOfCurrentRound() const;
    TimeSpan TimeToExplosion() const;
    /// 0 while not attached.
    float NormalizedRoundTime() const;
    float NormalizedTimeToExplosion() const;

    // For the planters and defusers, on the owner.
    void TrySwitchToBombPlantedMode();
    void OnBombDefused();

    // The economy, on the owner.
    void ResetMoneyToEverybodyInTeam();
    void GiveMoneyToEverybodyInTeam(PlayerTeam winnerTeam, bool winner);
    int GetReward(PlayerTeam team, bool win) const;
    static int GetLooseReward(int looseCount);
    /// What a player who has earned the advertisement's bonus gets beside each payment; 0 if no bonus is defined.
    int BonusCash() const;
    void CheckTeamBalance();
    void RespawnAllPlayers(bool forceResetPlayerStates);
    void ResetAllPlayerStats();

    /// A team with no registered player is never wiped out; a hidden player counts as dead.
    static bool IsWholeTeamDead(PlayerTeam team);

private:
    void Wake() override;
    void OnDestroy() override;
    void Attached() override;
    void Detached() override;
    void SimulateOwner() override;
    void Update() override;

    void SetMode(Mode mode);
    void StartWarmUp();
    void StartBuyWeapons(bool forceResetPlayerStates);
    void StartNewRound();
    void StartAfterBattlePause();
    void ShowResult();
    void ShowView();
    void CloseView();
    void TeamWin(PlayerTeam winner, RoundFinaleTypes roundFinaleType);
    void TryToFinishGame();
    void CollectResults();
    static void RemoveAllBombs();

    Routine OnceASecondUpdate();
    Routine SpawnBomb();
    Routine CloseServer();

    GameModePhase _warmingUp{TimeSpan{30 * TicksPerSecond}, Mode::WarmingUp};
    GameModePhase _battle{TimeSpan{90 * TicksPerSecond}, Mode::Battle};
    GameModePhase _bombPlanted;
    GameModePhase _afterBattlePause{TimeSpan{7 * TicksPerSecond}, Mode::AfterBattlePause};
    GameModePhase _results{TimeSpan{std::numeric_limits<Ticks>::max()}, Mode::Results};
    GameModePhase _buyWeapons{BuyWeaponsDelay, Mode::BuyWeapons};

    Dependency<SignalBus> _signalBus{this};
    Dependency<KovarConfig> kovarConfig{this};
    Dependency<LadderModule> ladderModule{this};
    Dependency<TutorialModule> tutorialModule{this};
    Dependency<IUserAnalytics> userAnalytics{this};
    /// Its open mark closes late in the match and at its end.
    Dependency<NetGameServerToMasterServerConnector::GameServerParameters> _gameServerParameters{this};
    Dependency<DefList<AdvertisementBonusDef>> adsBonusDefs{this};

    bool _isAttached = false;
    /// The screen director that this peer shows while the controller is attached.
    Handle<SceneObject> _view;
    Mode _prevMode = Mode::None;
    bool _initialized = false;
};

} // namespace kovar
