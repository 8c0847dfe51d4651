#pragma once

#include "engine/core/decimal.h"
#include "sharedlogic/core/shared_logic_module.h"

namespace kovar {

class LadderModule;

using TutorialModuleState = EmptyState;

/// How a player's first matches go easy on him. It all follows from the number of matches played.
class TutorialModule final : public SharedLogicModule<TutorialModuleState> {
public:
    std::vector<std::string_view> Queries() const override {
        return {
            "bool TutorialInProgress()",
            "Decimal GetPlayerDamageCoeff()",
            "Decimal GetPlayerTeammatesDamageCoeff()",
            "Decimal GetDamageCoeff(bool isBot, bool isPlayerTeammate)",
            "int MinimalPlayerHealth()",
            "int BotBalanceAmount()",
        };
    }

    static constexpr int TutorialBattles = 3;

    using SharedLogicModule::SharedLogicModule;

    bool TutorialInProgress() const { return MatchesPlayed() < TutorialBattles; }

    /// Factors on the damage that someone receives.
    Decimal GetPlayerDamageCoeff() const { return TutorialInProgress() ? Decimal(25, 2) : 1; }
    Decimal GetPlayerTeammatesDamageCoeff() const { return TutorialInProgress() ? Decimal(5, 1) : 1; }
    Decimal GetDamageCoeff(bool isBot, bool isPlayerTeammate) const;

    /// In his first match the player cannot die.
    int MinimalPlayerHealth() const { return MatchesPlayed() == 0 ? 1 : 0; }
    int BotBalanceAmount() const { return MatchesPlayed() == 0 ? 6 : 8; }

private:
    int MatchesPlayed() const;

    Dependency<LadderModule> _ladderModule{this};
};

} // namespace kovar
