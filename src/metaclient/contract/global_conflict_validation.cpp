/*
 * Checks a conflict definition part by part and turns each finding into a message in a collection
 * that the checks share. GlobalConflictValidatorDummy holds the checks and runs them in the order
 * its constructor adds them, so messages come out grouped by check. A check ends by asking Passes
 * about the whole collection, so an error left by an earlier check makes the later ones answer
 * false too. A broken rule becomes a message, while input that a check can't work with, such as a
 * team listed twice, throws, and the dummy's loop turns that into a message as well.
 */
#include "metaclient/contract/global_conflict_validation.h"

#include <cmath>
#include <ranges>
#include <set>
#include <stdexcept>

namespace kovar {
namespace {

using GlobalConflictExtensions::NodesOf;

// Looks at the whole collection and not just at what the caller added, so the collection must
// start empty if the answer is to be about one check alone. Warnings don't count against it.
bool Passes(const ValidatorMessageCollection& messages) {
    return messages.Errors() == 0;
}

bool IsPositive(Ticks span) {
    return span > 0;
}

// Takes the range by const reference so that a temporary transform view can be passed as well as a
// vector.
template <class Range>
bool Contains(const Range& range, int value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

} // namespace

int ValidatorMessageCollection::CountByLevel(MessageLevel lvl) const {
    return static_cast<int>(std::ranges::count(*this, lvl, &ValidatorMesage::Level));
}

// Findings don't stop the check, so one run reports as many as it can. The plain numbers are
// tested first because a definition without a map throws below, and the messages added by then
// stay in the collection.
bool ValidateBasics::IsValid(const GlobalConflictState& state, ValidatorMessageCollection& messages) const {
    if (IsEmpty(state.Id)) {
        messages.Add(ValidatorText::ConflictIdNotSet);
    }
    if (state.PrizePlaces < 1) {
        messages.Add(ValidatorText::NoPrizePlaces);
    }
    if (state.PrizesCount < 1) {
        messages.Add(ValidatorText::NoPrizes);
    }
    if (state.MaxPointsOfInterestAtNode < 1) {
        messages.Add(ValidatorText::NoPointsOfInterestAtNode);
    }
    if (state.MaxSameTypePointsOfInterestAtNode < 1) {
        messages.Add(ValidatorText::NoSameTypePointsOfInterestAtNode);
    }
    if (IsEmpty(Present(state.Map, "Map").TextureId)) {
        messages.Add(ValidatorText::MapIdNotSet);
    }
    const auto& nodes = NodesOf(state);
    for (const NodeState& node : nodes) {
        // The edges -1 and 1 are still on the map: (1, -1) passes and (1.2, 0) is reported. A node
        // that is off on both axes gets one message.
        if (std::abs(node.PositionX) > 1 || std::abs(node.PositionY) > 1) {
            messages.Add(ValidatorText::OutOfTheMap, node.Id, node.PositionX, node.PositionY);
        }
    }
    // A second pass over the nodes keeps the messages about points after those about positions. A
    // base may have 0 WinPoints; a node of another status may not.
    for (const NodeState& node : nodes) {
        if (node.WinPoints == 0 && node.NodeStatus != NodeStatus::Base) {
            messages.Add(ValidatorText::NoWinPoints, node.Id);
        }
    }
    return Passes(messages);
}

// Goes both ways: a base node must name a team, and each listed team must be named by some node.
// Whether the named team is on the list is left to ValidateTeams.
bool ValidateBaseNodeForTeam::IsValid(const GlobalConflictState& state, ValidatorMessageCollection& messages) const {
    const auto& nodes = NodesOf(state);
    for (const NodeState& node : nodes) {
        if (node.NodeStatus == NodeStatus::Base && IsEmpty(node.BaseForTeam)) {
            messages.Add(ValidatorText::NoBaseForTeam, node.Id);
        }
    }
    std::set<std::string> seen;
    for (const std::string& team : Present(state.Teams, "Teams")) {
        // A repeated team throws instead of adding a message, so the teams after it aren't looked
        // at. What was added before stays.
        if (!seen.insert(team).second) {
            throw std::invalid_argument("Team " + team + " is listed twice");
        }
        // An absent BaseForTeam equals no team, so such nodes need no test of their own. Only a
        // count of 0 is reported; a team with several bases passes.
        const auto bases =
            std::ranges::count_if(nodes, [&](const NodeState& node) { return node.BaseForTeam == team; });
        if (bases == 0) {
            messages.Add(ValidatorText::TeamWithoutBase, team);
        }
    }
    return Passes(messages);
}

bool ValidateTeams::IsValid(const GlobalConflictState& state, ValidatorMessageCollection& messages) const {
    // An absent list counts as empty here. Returning at once keeps the dereferences of Teams below
    // valid and avoids reporting every named base as unknown.
    if (IsEmpty(state.Teams)) {
        messages.Add(ValidatorText::NoTeams);
        return false;
    }
    for (const NodeState& node : NodesOf(state)) {
        if (!IsEmpty(node.BaseForTeam) && std::ranges::find(*state.Teams, *node.BaseForTeam) == state.Teams->end()) {
            messages.Add(ValidatorText::UnknownBaseTeam, node.Id, *node.BaseForTeam);
        }
    }
    return Passes(messages);
}

// Without a donation stage both lists must be empty. With one, neither may be empty, and levels
// and bonuses must match each other, separately for teams and for players.
bool ValidateDonationBonusLevels::IsValid(const GlobalConflictState& state,
                                          ValidatorMessageCollection& messages) const {
    const auto& stages = Present(state.Stages, "Stages");
    const auto& levels = Present(state.DonationBonusLevels, "DonationBonusLevels");
    const auto& bonuses = Present(state.DonationBonuses, "DonationBonuses");
    if (std::ranges::find(stages, StageType::Donation, &StageDef::Id) == stages.end()) {
        if (!levels.empty()) {
            messages.Add(ValidatorText::DonationLevelsWithoutStage);
        }
        if (!bonuses.empty()) {
            messages.Add(ValidatorText::DonationBonusesWithoutStage);
        }
        // The remaining checks assume a donation stage; without this return, empty lists would be
        // reported as missing.
        return Passes(messages);
    }
    if (levels.empty()) {
        messages.Add(ValidatorText::NoDonationLevels);
    }
    if (bonuses.empty()) {
        messages.Add(ValidatorText::NoDonationBonuses);
    }
    // Keeps duplicates, so a level defined twice without a bonus is reported twice.
    const auto levelsOf = [&](bool team) {
        std::vector<int> found;
        for (const auto& level : levels) {
            if (level.Team == team) {
                found.push_back(level.Level);
            }
        }
        return found;
    };
    // Several bonuses may share a level, so each level is kept once and a missing definition gives
    // one message, not one for each bonus.
    const auto bonusLevelsOf = [&](bool team) {
        std::vector<int> found;
        for (const auto& bonus : bonuses) {
            if (bonus.Team == team && !Contains(found, bonus.Level)) {
                found.push_back(bonus.Level);
            }
        }
        return found;
    };
    const struct {
        bool Team;
        ValidatorText LevelWithoutBonuses;
        ValidatorText BonusWithoutLevel;
    } kinds[]{{true, ValidatorText::TeamLevelWithoutBonuses, ValidatorText::TeamBonusWithoutLevel},
              {false, ValidatorText::PersonalLevelWithoutBonuses, ValidatorText::PersonalBonusWithoutLevel}};
    // Compares both ways. With team levels 1 and 2 and team bonuses at 2, 2 and 3, ownLevels is
    // {1, 2} and bonusLevels is {2, 3}: level 1 is reported as without bonuses and level 3 as
    // without a definition.
    for (const auto& kind : kinds) {
        const std::vector<int> ownLevels = levelsOf(kind.Team);
        const std::vector<int> bonusLevels = bonusLevelsOf(kind.Team);
        for (const int level : ownLevels) {
            if (!Contains(bonusLevels, level)) {
                messages.Add(kind.LevelWithoutBonuses, level);
            }
        }
        for (const int level : bonusLevels) {
            if (!Contains(ownLevels, level)) {
                messages.Add(kind.BonusWithoutLevel, level);
            }
        }
    }
    // A level 0 and a bonus at 0 match each other in the loop above, so zero needs its own test.
    // It is also the field's default, hence what an unset level holds. One message covers any
    // number of them.
    if (std::ranges::any_of(levels, [](const auto& level) { return level.Level == 0; })) {
        messages.Add(ValidatorText::ZeroDonationLevel);
    }
    if (std::ranges::any_of(bonuses, [](const auto& bonus) { return bonus.Level == 0; })) {
        messages.Add(ValidatorText::ZeroDonationBonusLevel);
    }
    return Passes(messages);
}

bool ValidateStages::IsValid(const GlobalConflictState& state, ValidatorMessageCollection& messages) const {
    const auto& stages = Present(state.Stages, "Stages");
    // Points into the state's own list, or is null when no stage has the type. Of several stages
    // with one type, only the first is checked.
    const auto first = [&](StageType type) {
        const auto found = std::ranges::find(stages, type, &StageDef::Id);
        return found == stages.end() ? nullptr : &*found;
    };
    const StageDef* donation = first(StageType::Donation);
    const StageDef* battle = first(StageType::Battle);
    const StageDef* final = first(StageType::Final);
    // Both pointers are dereferenced below, so the check has to end here when either is null.
    if (!battle || !final) {
        messages.Add(ValidatorText::NoBattleOrFinalStage);
        return false;
    }
    if (donation && !IsPositive(donation->Period)) { // a conflict may go without donations
        messages.Add(ValidatorText::DonationPeriod);
    }
    if (!IsPositive(battle->Period)) {
        messages.Add(ValidatorText::BattlePeriod);
    }
    if (!IsPositive(final->Period)) {
        messages.Add(ValidatorText::FinalPeriod);
    }
    return Passes(messages);
}

// Each rule has its own loop, so messages are grouped by rule and then follow the order of the
// points. A point whose Bonuses list is absent, not just empty, throws and ends the check.
bool ValidatePointOfInterest::IsValid(const GlobalConflictState& state, ValidatorMessageCollection& messages) const {
    const auto& points = Present(state.PointsOfInterest, "PointsOfInterest");
    for (const PointOfInterest& point : points) {
        if (Present(point.Bonuses, "Bonuses").empty()) {
            messages.Add(ValidatorText::PointWithoutBonuses, point.Id.value_or(""));
        }
    }
    for (const PointOfInterest& point : points) {
        if (!IsPositive(point.DeployCooldown)) {
            messages.Add(ValidatorText::PointWithoutDeployTime, point.Id.value_or(""));
        }
    }
    for (const PointOfInterest& point : points) {
        if (!IsPositive(point.BonusTime)) {
            messages.Add(ValidatorText::PointWithoutDeployTime, point.Id.value_or(""));
        }
    }
    if (state.GeneralsCount < 0) {
        throw std::invalid_argument("GeneralsCount is negative");
    }
    // With GeneralsCount 3 and points of levels 0, 1 and 3, level 2 is reported. A count of 0 asks
    // for nothing, and points above the count aren't reported.
    for (int level = 1; level <= state.GeneralsCount; ++level) {
        if (!Contains(points | std::views::transform(&PointOfInterest::GeneralLevel), level)) {
            messages.Add(ValidatorText::MissingGeneralPoint, level);
        }
    }
    return Passes(messages);
}

bool ValidateQuests::IsValid(const GlobalConflictState& state, ValidatorMessageCollection& messages) const {
    const auto& quests = Present(state.Quests, "Quests");
    for (const NodeQuest& quest : quests) {
        if (IsEmpty(quest.Id)) {
            messages.Add(ValidatorText::QuestWithoutName);
        }
    }
    std::vector<std::pair<int, int>> weights; // by level, in order of first appearance
    for (const NodeQuest& quest : quests) {
        auto group = std::ranges::find(weights, quest.QuestLevel, &std::pair<int, int>::first);
        if (group == weights.end()) {
            // The insertion may move the vector's storage, so the iterator it returns replaces the
            // old one.
            group = weights.insert(weights.end(), {quest.QuestLevel, 0});
        }
        // Signed overflow is undefined in C++, so the builtin adds and reports whether the sum
        // fitted in an int.
        if (__builtin_add_overflow(group->second, quest.Weight, &group->second)) {
            throw std::overflow_error("The weights of quest level " + std::to_string(quest.QuestLevel) + " overflow");
        }
    }
    for (const auto& [level, weight] : weights) {
        // The sum decides, not the single quest: weights 0 and 5 on one level pass, 0 and 0 are
        // reported.
        if (weight == 0) {
            messages.Add(ValidatorText::QuestLevelWithoutWeight, level);
        }
    }
    // The minimum and maximum of an empty range are undefined, so a conflict without quests skips
    // this part.
    if (!quests.empty()) {
        const auto [min, max] = std::ranges::minmax(quests | std::views::transform(&NodeQuest::QuestLevel));
        if (min != 0) {
            messages.Add(ValidatorText::QuestsNotFromZero);
        }
        // Starts at the lowest level present, and max itself is known to exist. Levels 0, 1 and 3
        // give a message for 2; levels 2 and 4 give QuestsNotFromZero and a message for 3, but
        // none for 0 or 1.
        for (int level = min; level < max; ++level) {
            if (!Contains(quests | std::views::transform(&NodeQuest::QuestLevel), level)) {
                messages.Add(ValidatorText::QuestLevelMissing, level);
            }
        }
    }
    for (const NodeQuest& quest : quests) {
        const std::string name = quest.Id.value_or("");
        if (IsEmpty(quest.ClientType)) {
            messages.Add(ValidatorText::QuestWithoutType, name);
        }
        if (!IsPositive(quest.ActiveTime)) {
            messages.Add(ValidatorText::QuestWithoutActiveTime, name);
        }
        if (!IsPositive(quest.DeployCooldown)) {
            messages.Add(ValidatorText::QuestWithoutCooldown, name);
        }
    }
    return Passes(messages);
}

GlobalConflictValidatorDummy::GlobalConflictValidatorDummy() {
    // The second argument only carries the type to create; the object itself is dropped.
    const auto add = [&]<class Validator>(std::string_view name, Validator) {
        _validators.push_back({name, std::make_unique<Validator>()});
    };
    add("ValidateBasics", ValidateBasics());
    add("ValidateBaseNodeForTeam", ValidateBaseNodeForTeam());
    add("ValidateTeams", ValidateTeams());
    add("ValidateDonationBonusLevels", ValidateDonationBonusLevels());
    add("ValidateStages", ValidateStages());
    add("ValidatePointOfInterest", ValidatePointOfInterest());
    add("ValidateQuests", ValidateQuests());
}

bool GlobalConflictValidatorDummy::IsValid(const GlobalConflictState& state,
                                           ValidatorMessageCollection& messages) const {
    bool valid = true;
    for (const Entry& entry : _validators) {
        try {
            // The call stands before `&& valid` because the operator skips its right side once the
            // left is false; swapped, the first failure would keep later validators from running.
            valid = entry.Validator->IsValid(state, messages) && valid;
        } catch (const std::exception& error) {
            messages.Add(ValidatorText::ValidatorFailed, entry.Name, error.what());
            valid = false;
        }
    }
    return valid;
}

} // namespace kovar
