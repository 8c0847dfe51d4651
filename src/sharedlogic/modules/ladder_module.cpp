/*
 * Runs the ladder: match results and other commands move the rating, the rating and the season's
 * definitions decide the current league, and reaching a league's top rating allows one prize to be
 * claimed. League, group and highest rating are computed on reading and not stored, so code that
 * changes the rating or the season has to notify their subscribers itself. UpdateSeason has to run
 * before the rest is useful, as no league belongs to a season that has not been set. The list of
 * claimed leagues also serves as the record of what the vault owes.
 */
#include "sharedlogic/modules/ladder_module.h"

#include "sharedlogic/helpers/time_utils.h"
#include "sharedlogic/helpers/vorlan_mathf.h"
#include "sharedlogic/helpers/wrapping.h"
#include "sharedlogic/modules/settings_module_base.h"
#include "sharedlogic/modules/storage_module.h"

#include <fmt/format.h>

namespace kovar {
namespace {

/// Every later place earns what this one does.
constexpr int LastRankedPlace = 7;

// Fractions are kept and the sign too: 45 days give 1.5, and 15 days before the starting point
// give -0.5.
double InSeasons(Ticks duration) {
    return TimeSpan{duration}.TotalSeconds() / TimeSpan{LadderModule::SeasonDuration}.TotalSeconds();
}

} // namespace

// The lambdas reach dependencies that are declared after these bindings and so are not constructed
// yet. They may run only once construction is complete.
LadderModule::LadderModule(kovar::Container& container)
    : SharedLogicModule(container), MaxPlayerRatingInSeason([this] { return FindMaxRating(); }),
      CurrentLeague([this] { return FindCurrentLeague(); }), CurrentLeagueGroup([this] { return FindCurrentGroup(); }) {
}

Ticks LadderModule::SeasonEndTimestamp() const {
    return TimeUtils::AsDate(State.SeasonEndTimestamp);
}

float LadderModule::GetNormalizedSeasonProgress(Ticks now) const {
    // Halfway through the 30 days this gives 0.5. The clamp covers a `now` before the start or
    // after the end, which happens until UpdateSeason begins the next season.
    return std::clamp(static_cast<float>(InSeasons(now - SeasonStartTimestamp())), 0.0f, 1.0f);
}

Ticks LadderModule::GetRemainingTime(Ticks now) const {
    return std::max<Ticks>(SeasonEndTimestamp() - now, 0);
}

std::vector<const LadderLeagueDef*> LadderModule::CurrentLeagues() const {
    std::vector<const LadderLeagueDef*> leagues;
    for (const LadderLeagueDef& league : *_leagues) {
        if (league.Season == State.SeasonId) {
            leagues.push_back(&league);
        }
    }
    return leagues;
}

std::vector<const LadderLeagueGroupDef*> LadderModule::CurrentGroups() const {
    std::vector<const LadderLeagueGroupDef*> groups;
    for (const LadderLeagueDef* league : CurrentLeagues()) {
        const LadderLeagueGroupDef* group = &_groupsById->At(league->GroupId);
        // Several leagues can share a group, so each group is added once. A linear search keeps
        // the order, which a set of pointers would lose.
        if (std::ranges::find(groups, group) == groups.end()) {
            groups.push_back(group);
        }
    }
    return groups;
}

LadderLeagueState LadderModule::GetLeagueState(std::string_view leagueDefId) const {
    const auto found = std::ranges::find(State.Leagues, leagueDefId, &LadderLeagueState::LeagueDefId);
    // For an unclaimed league this makes up an entry with an empty prize, so callers need no
    // separate case. The result is a copy, and changing it does not alter the state.
    return found == State.Leagues.end() ? LadderLeagueState{std::string(leagueDefId)} : *found;
}

bool LadderModule::IsLeaguePrizeUsed(std::string_view leagueDefId) const {
    return std::ranges::count(State.Leagues, leagueDefId, &LadderLeagueState::LeagueDefId) > 0;
}

int LadderModule::UnclaimedPrizesCount() const {
    return static_cast<int>(std::ranges::count_if(CurrentLeagues(), [this](const LadderLeagueDef* league) {
        const float progress =
            VorlanMathf::InverseLerp(static_cast<float>(league->MinRating), static_cast<float>(league->MaxRating),
                                     static_cast<float>(State.PlayerRating));
        // For a league from 100 to 200, a rating of 150 gives 0.5 and does not count, while 200
        // gives 1 and does. InverseLerp gives 0 for equal ends, so a league without a span is not
        // counted.
        return progress >= 1 && GetLeagueState(league->Id).ChosenPrize.empty();
    }));
}

int LadderModule::PlayerTotalMatches() const {
    return WrappingAdd(State.PlayerVictoryCount, State.PlayerDefeatCount);
}

void LadderModule::UpdateSeason() {
    if (State.SeasonEndTimestamp == 0) {
        StartNewSeason();
    } else if (CommandTimestamp() > SeasonEndTimestamp()) {
        State.Leagues.clear();
        State.VaultIsUnlocked = false;
        ResetRating();
        StartNewSeason();
    }
}

int LadderModule::ProcessMatchResults(bool winInMatch, int placeZeroBased) {
    const int forResult = _settings->GetValue<int>(winInMatch ? "match_win" : "match_lose");
    StatePropertyBinding<int>& count = winInMatch ? PlayerVictoryCount : PlayerDefeatCount;
    count.Set(WrappingAdd(count.Value(), 1));

    // Clamped to 0 to 6 and then made one-based, so the setting's name runs from placement_1 to
    // placement_7. A place of 9 becomes 6 and reads placement_7.
    const int place = std::clamp(placeZeroBased, 0, LastRankedPlace - 1) + 1;
    const int points = WrappingAdd(forResult, _settings->GetValue<int>(fmt::format("placement_{}", place)));
    IncrementPlayerRating(points);
    return points;
}

void LadderModule::ChooseLeaguePrize(const std::string& leagueDefId, const std::string& prizeId) {
    if (IsLeaguePrizeUsed(leagueDefId)) {
        throw std::logic_error("You have already get reward for the league");
    }
    if (State.PlayerRating < _leaguesById->At(leagueDefId).MaxRating) {
        throw std::logic_error("You can't get a reward for this league, you haven't reached it yet!");
    }
    // The entry is what makes IsLeaguePrizeUsed true and blocks a second claim. It has to exist
    // before the vault step below, which reads it back.
    State.Leagues.push_back({leagueDefId, prizeId});
    _storage->AddItemToStorage(prizeId);
    // UnlockVault covers just the leagues claimed up to its call; with the vault open, a later
    // claim hands out both prizes at once.
    if (State.VaultIsUnlocked) {
        GiveOtherPrize(State.Leagues.back());
    }
    OnPrizeChosen.Schedule();
}

void LadderModule::DebugAddPlayerRating(int add) {
    if (!SharedLogicSettings::IsDebug()) {
        throw std::logic_error("You are not supposed to call debug methods");
    }
    IncrementPlayerRating(add);
}

void LadderModule::UnlockVault() {
    // Stays set until UpdateSeason ends the season.
    State.VaultIsUnlocked = true;
    for (const LadderLeagueState& claimed : State.Leagues) {
        GiveOtherPrize(claimed);
    }
    OnVaultUnlock.Schedule();
}

void LadderModule::StartNewSeason() {
    const auto count = static_cast<int>(_seasons->Count());
    // Also keeps the remainder below from dividing by zero.
    if (count == 0) {
        throw std::out_of_range("There are no seasons");
    }
    // Negative if the clock is set before the first season.
    const auto index = static_cast<int>(InSeasons(CommandTimestamp() - FirstSeasonBeginTimestamp));
    // The double remainder brings negative indexes into range. With 4 seasons, index 5 gives 1 and
    // index -1 gives -1 + 4 = 3.
    State.SeasonId = _seasonsList->at((index % count + count) % count).Id;
    State.SeasonEndTimestamp = CommandTimestamp() + SeasonDuration;
    OnNewSeasonBegin.Schedule();
    // Has to follow the new SeasonId, from which the highest rating is computed.
    MaxPlayerRatingInSeason.NotifySubscribers();
}

void LadderModule::ResetRating() {
    if (State.PlayerRating > 0) {
        PlayerRating.Set(0);
        OnRatingReset.Schedule();
        NotifyLeagueChanged();
    }
}

void LadderModule::IncrementPlayerRating(int increment) {
    // Must be read before the rating changes. Rows are compared by address, so subscribers hear
    // only of a real change of league, including to or from none.
    const LadderLeagueDef* before = FindCurrentLeague();
    PlayerRating.Set(WrappingAdd(State.PlayerRating, increment));
    if (FindCurrentLeague() != before) {
        NotifyLeagueChanged();
    }
}

void LadderModule::NotifyLeagueChanged() {
    CurrentLeague.NotifySubscribers();
    CurrentLeagueGroup.NotifySubscribers();
}

void LadderModule::GiveOtherPrize(const LadderLeagueState& claimed) {
    const LadderLeagueDef& league = _leaguesById->At(claimed.LeagueDefId);
    // PrizeB is given only if the choice was PrizeA; otherwise PrizeA is given.
    _storage->AddItemToStorage(claimed.ChosenPrize == league.PrizeA ? league.PrizeB : league.PrizeA);
}

int LadderModule::FindMaxRating() const {
    const auto leagues = CurrentLeagues();
    if (leagues.empty()) {
        throw std::out_of_range(fmt::format("The season '{}' has no league", CurrentSeasonId()));
    }
    return std::ranges::max(leagues, {}, &LadderLeagueDef::MaxRating)->MaxRating;
}

const LadderLeagueDef* LadderModule::FindCurrentLeague() const {
    // Searching from the back finds the highest league only if the rows of a season are listed by
    // rising MinRating. With minimums of 0, 100 and 200, a rating of 150 finds the second.
    // MaxRating plays no part, so a rating above the top league stays in it.
    const auto found = std::find_if(_leagues->rbegin(), _leagues->rend(), [this](const LadderLeagueDef& league) {
        return league.MinRating <= State.PlayerRating && league.Season == State.SeasonId;
    });
    return found == _leagues->rend() ? nullptr : &*found;
}

const LadderLeagueGroupDef* LadderModule::FindCurrentGroup() const {
    const LadderLeagueDef* league = FindCurrentLeague();
    return league ? &_groupsById->At(league->GroupId) : nullptr;
}

} // namespace kovar
