/*
 * Declares the messages, the collection that gathers them and the validators that fill it. A
 * validator names a finding by its ValidatorText, the collection looks up the format at the same
 * index, fills in the arguments and stores the result as an error. Callers can run one validator
 * through IGlobalConflictValidator or the whole set through GlobalConflictValidatorDummy, which
 * has the same interface. The validators keep no findings themselves, so the collection passed in
 * is the only state that builds up between calls.
 */
#pragma once

// Checks a conflict definition before the backend runs it. Every finding is one message; see ValidatorText for all.

#include "metaclient/contract/global_conflict.h"

#include <fmt/format.h>

#include <array>

namespace kovar {

// Only Error makes a validator answer false; a Warning is stored and counted but doesn't fail the
// definition.
enum class MessageLevel { Error, Warning };

struct ValidatorMesage {
    MessageLevel Level = MessageLevel::Error;
    std::string Message;

    // Compares level and text, which also lets whole collections be compared with ==.
    bool operator==(const ValidatorMesage&) const = default;
};

/// What the validators say, in the order of the table below.
enum class ValidatorText {
    // The value is an index into ValidatorTexts, so a new entry needs its text at the same place
    // there; a shift in one list alone would pair findings with the wrong texts.
    ConflictIdNotSet,
    NoPrizePlaces,
    NoPrizes,
    NoPointsOfInterestAtNode,
    NoSameTypePointsOfInterestAtNode,
    MapIdNotSet,
    OutOfTheMap,
    NoWinPoints,
    NoBaseForTeam,
    TeamWithoutBase,
    NoTeams,
    UnknownBaseTeam,
    DonationLevelsWithoutStage,
    DonationBonusesWithoutStage,
    NoDonationLevels,
    NoDonationBonuses,
    TeamLevelWithoutBonuses,
    TeamBonusWithoutLevel,
    PersonalLevelWithoutBonuses,
    PersonalBonusWithoutLevel,
    ZeroDonationLevel,
    ZeroDonationBonusLevel,
    NoBattleOrFinalStage,
    DonationPeriod,
    BattlePeriod,
    FinalPeriod,
    PointWithoutBonuses,
    PointWithoutDeployTime,
    MissingGeneralPoint,
    QuestWithoutName,
    QuestLevelWithoutWeight,
    QuestsNotFromZero,
    QuestLevelMissing,
    QuestWithoutType,
    QuestWithoutActiveTime,
    QuestWithoutCooldown,
    ValidatorFailed,
    // Not a message. It sizes the table and so must stay last: a text too many fails to compile,
    // but a text too few compiles and leaves an empty one at the end.
    Count
};

/// Each message's format, {0} {1} {2} filled in order.
inline constexpr std::array<std::string_view, static_cast<std::size_t>(ValidatorText::Count)> ValidatorTexts{
    "Conflict ID not set",
    "PrizePlaces must be greater than 0",
    "PrizesCount must be greater than 0",
    "MaxPointsOfInterestAtNode must be greater than 0",
    "MaxSameTypePointsOfInterestAtNode must be greater than 0",
    "Map ID not set",
    "{0} position ({1},{2}) is out of the map.",
    "{0} WinPoints = 0",
    "Set BaseForTeam for Node#{0}.",
    "{0} dont have base node (Node Status).",
    "Conflict must have at least one team",
    "Node#{0}.BaseForTeam has invalid value '{1}'.",
    "Conflict dont has 'donation' stage but defines donation levels. Remove donations from conflict or switch on "
    "donation stage",
    "Conflict dont has 'donation' stage but defines donation bonuses. Remove donations from conflict or switch on "
    "donation stage",
    "No donation bonus levels defined. Switch off donation stage or define levels.",
    "No donation bonuses defined. Switch off donation stage or define dontion bonuses.",
    "Team donation level {0} dont has bonuses.",
    "Team donation bonus for level {0} defined by has no level definition.",
    "Personal donation level {0} dont has bonuses.",
    "Personal donation bonus for level {0} defined by has no level definition.",
    "Donation level can't have zero level. Start assign levels from 1.",
    "Donation bonus can't have zero level. Start assign levels from 1.",
    "Conflict must contain 'battle' and 'final' stages.",
    "Donation stage period is invalid.",
    "Battle stage period is invalid.",
    "Final stage period is invalid.",
    "{0} has no bonuses defined",
    "{0} deploy time can't be 0",
    "PointOfInterest for general lvl {0} not defined. Remove generals or add PointOfInterest for each general level",
    "Quest has no name.",
    "Total weight of all quests t lvl {0} is 0.",
    "Quest level 0 must be minimum level",
    "Quest level {0} is missed in the sequence.",
    "Quest {0}. Set quest Type.",
    "Quest {0} active time can't be zero",
    "Quest {0} de[loy cooldown can't be zero",
    "{0} validator failed with error {1}\n",
};

// Being a vector, it keeps messages in the order they were added and can be walked directly.
class ValidatorMessageCollection : public std::vector<ValidatorMesage> {
public:
    void Add(MessageLevel level, std::string message) { push_back({level, std::move(message)}); }
    /// An error from the table.
    template <class... Args>
    void Add(ValidatorText text, const Args&... args) {
        // The format is picked at run time, so fmt can't check it against the arguments when
        // compiling; a placeholder without an argument throws fmt::format_error. UnknownBaseTeam
        // with 3 and "red" gives "Node#3.BaseForTeam has invalid value 'red'."
        Add(MessageLevel::Error, fmt::format(fmt::runtime(ValidatorTexts[static_cast<std::size_t>(text)]), args...));
    }

    // Counted anew on each call, so it stays right however the vector was changed.
    int Errors() const { return CountByLevel(MessageLevel::Error); }
    int Warnings() const { return CountByLevel(MessageLevel::Warning); }

private:
    int CountByLevel(MessageLevel lvl) const;
};

/// Adds its findings and answers whether no error is in the collection, counting those that were there before. A
/// definition that lacks a part it reads throws std::exception.
class IGlobalConflictValidator {
public:
    // Virtual because the dummy destroys its validators through pointers to this interface.
    virtual ~IGlobalConflictValidator() = default;
    virtual bool IsValid(const GlobalConflictState& state, ValidatorMessageCollection& messages) const = 0;
};

// Declares a validator that has nothing but its IsValid, which must then be defined elsewhere. The
// final semicolon is left to the place of use.
#define KOVAR_CONFLICT_VALIDATOR(Name)                                                                                 \
    class Name final : public IGlobalConflictValidator {                                                               \
    public:                                                                                                            \
        bool IsValid(const GlobalConflictState& state, ValidatorMessageCollection& messages) const override;           \
    }

KOVAR_CONFLICT_VALIDATOR(ValidateBasics);
KOVAR_CONFLICT_VALIDATOR(ValidateBaseNodeForTeam);
// Complements the check before it: that one looks for a base for each team, this one for a listed
// team behind each base.
KOVAR_CONFLICT_VALIDATOR(ValidateTeams);
KOVAR_CONFLICT_VALIDATOR(ValidateDonationBonusLevels);
// Battle and final stages are required, a donation stage is optional, and the periods of those
// present must be above 0.
KOVAR_CONFLICT_VALIDATOR(ValidateStages);
KOVAR_CONFLICT_VALIDATOR(ValidatePointOfInterest);
// Quest levels must start at 0 and run without gaps, and each needs a total weight other than 0.
KOVAR_CONFLICT_VALIDATOR(ValidateQuests);

#undef KOVAR_CONFLICT_VALIDATOR

/// Runs every validator in turn, even after one has failed; a validator that throws becomes one more message.
class GlobalConflictValidatorDummy final : public IGlobalConflictValidator {
public:
    GlobalConflictValidatorDummy();

    bool IsValid(const GlobalConflictState& state, ValidatorMessageCollection& messages) const override;

private:
    struct Entry {
        // Used in the message when the validator throws. It is a view, so the text must outlive
        // the entry, as the constructor's literals do.
        std::string_view Name;
        std::unique_ptr<IGlobalConflictValidator> Validator;
    };
    // Filled once by the constructor; its order is the order of running and so of the messages.
    std::vector<Entry> _validators;
};

} // namespace kovar
