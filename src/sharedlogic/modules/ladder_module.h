#pragma once

#include "sharedlogic/core/shared_logic_module.h"
#include "sharedlogic/core/state_property_binding.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/ladder_defs.h"

namespace kovar {

class SettingsModuleBase;
class StorageModule;

struct LadderLeagueState {
    std::string LeagueDefId;
    /// Empty while none is chosen.
    std::string ChosenPrize;

    KOVAR_FIELDS(AtKey<1>, LeagueDefId, ChosenPrize)
};

struct LadderModuleState {
    NullableString SeasonId;
    int PlayerRating = 0;
    /// Those whose prize was chosen this season.
    std::vector<LadderLeagueState> Leagues;
    /// 0 before the first season.
    Ticks SeasonEndTimestamp = 0;
    bool VaultIsUnlocked = false;
    /// Over all seasons.
    int PlayerVictoryCount = 0;
    int PlayerDefeatCount = 0;

    KOVAR_FIELDS(SeasonId, PlayerRating, Leagues, SeasonEndTimestamp, VaultIsUnlocked, PlayerVictoryCount,
                 PlayerDefeatCount)
};

/// Rating, seasons and leagues. Passing a league earns one of its two prizes; the other waits in the vault, which the
/// season pass opens. A new season empties the vault and resets the rating.
class LadderModule final : public SharedLogicModule<LadderModuleState> {
public:
    std::vector<std::string_view> Queries() const override {
        return {
            "std::string CurrentSeasonId()",
            "const SeasonDef& CurrentSeasonDef()",
            "Ticks SeasonEndTimestamp()",
            "Ticks SeasonStartTimestamp()",
            "float GetNormalizedSeasonProgress(Ticks now)",
            "Ticks GetRemainingTime(Ticks now)",
            "std::vector<const LadderLeagueDef*> CurrentLeagues()",
            "std::vector<const LadderLeagueGroupDef*> CurrentGroups()",
            "LadderLeagueState GetLeagueState(std::string_view leagueDefId)",
            "bool IsLeaguePrizeUsed(std::string_view leagueDefId)",
            "int UnclaimedPrizesCount()",
            "bool IsVaultUnlocked()",
            "int PlayerTotalMatches()",
        };
    }

    static constexpr Ticks SeasonDuration = 30 * TicksPerDay;
    /// 2020-03-01. The seasons take turns on a grid that starts here, though each lasts from the command that began it.
    static constexpr Ticks FirstSeasonBeginTimestamp = UnixEpochTicks + 18'322 * TicksPerDay;

    explicit LadderModule(kovar::Container& container);

    ScheduledAction<> OnVaultUnlock{ScheduledActionCaller()};
    ScheduledAction<> OnPrizeChosen{ScheduledActionCaller()};
    ScheduledAction<> OnNewSeasonBegin{ScheduledActionCaller()};
    ScheduledAction<> OnRatingReset{ScheduledActionCaller()};

    StatePropertyBinding<int> PlayerRating{&State.PlayerRating};
    StatePropertyBinding<int> PlayerVictoryCount{&State.PlayerVictoryCount};
    StatePropertyBinding<int> PlayerDefeatCount{&State.PlayerDefeatCount};
    /// Reading it throws while the season has no league, as before the first UpdateSeason.
    StatePropertyBinding<int> MaxPlayerRatingInSeason;
    /// Both are null for a rating below the lowest league.
    StatePropertyBinding<const LadderLeagueDef*> CurrentLeague;
    StatePropertyBinding<const LadderLeagueGroupDef*> CurrentLeagueGroup;

    std::string CurrentSeasonId() const { return State.SeasonId.value_or(""); }
    const SeasonDef& CurrentSeasonDef() const { return _seasons->At(CurrentSeasonId()); }
    Ticks SeasonEndTimestamp() const;
    Ticks SeasonStartTimestamp() const { return SeasonEndTimestamp() - SeasonDuration; }
    float GetNormalizedSeasonProgress(Ticks now) const;
    Ticks GetRemainingTime(Ticks now) const;

    std::vector<const LadderLeagueDef*> CurrentLeagues() const;
    /// In the order of their first leagues.
    std::vector<const LadderLeagueGroupDef*> CurrentGroups() const;
    LadderLeagueState GetLeagueState(std::string_view leagueDefId) const;
    bool IsLeaguePrizeUsed(std::string_view leagueDefId) const;
    int UnclaimedPrizesCount() const;
    bool IsVaultUnlocked() const { return State.VaultIsUnlocked; }
    int ItemsInVault() const { return IsVaultUnlocked() ? 0 : static_cast<int>(State.Leagues.size()); }
    int PlayerTotalMatches() const;

    // Commands.
    void UpdateSeason();
    /// Returns the points added.
    int ProcessMatchResults(bool winInMatch, int placeZeroBased);
    /// The prize is taken as sent.
    void ChooseLeaguePrize(const std::string& leagueDefId, const std::string& prizeId);
    void AddPlayerRating(int add) { IncrementPlayerRating(add); }
    void DebugAddPlayerRating(int add);

    /// For the shop. Each call gives the vault's prizes again.
    void UnlockVault();

private:
    void StartNewSeason();
    void ResetRating();
    void IncrementPlayerRating(int increment);
    void NotifyLeagueChanged();
    void GiveOtherPrize(const LadderLeagueState& claimed);
    int FindMaxRating() const;
    const LadderLeagueDef* FindCurrentLeague() const;
    const LadderLeagueGroupDef* FindCurrentGroup() const;

    Dependency<DefDict<SeasonDef>> _seasons{this};
    Dependency<DefList<SeasonDef>> _seasonsList{this};
    Dependency<DefList<LadderLeagueDef>> _leagues{this};
    Dependency<DefDict<LadderLeagueDef>> _leaguesById{this};
    Dependency<DefDict<LadderLeagueGroupDef>> _groupsById{this};
    Dependency<StorageModule> _storage{this};
    Dependency<SettingsModuleBase> _settings{this};
};

} // namespace kovar
