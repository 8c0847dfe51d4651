#pragma once

#include "sharedlogic/core/shared_logic_module.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/shop_defs.h"

namespace kovar {

struct MoneyModuleState {
    /// Earned.
    int Tokens = 0;
    /// Bought, and spent first.
    int TokensInapp = 0;

    KOVAR_FIELDS(Tokens, TokensInapp)
};

/// Tokens, the currency of crafting.
class MoneyModule final : public SharedLogicModule<MoneyModuleState> {
public:
    std::vector<std::string_view> Queries() const override {
        return {
            "int Tokens()",
        };
    }

    using SharedLogicModule::SharedLogicModule;

    ScheduledAction<int> OnSpentInapp{ScheduledActionCaller()};
    /// With the pack's amount.
    ScheduledAction<int> OnBuyTokensPackage{ScheduledActionCaller()};
    ScheduledAction<> OnTokensChanged{ScheduledActionCaller()};
    ScheduledAction<> OnOutOfTokens{ScheduledActionCaller()};

    /// Both pools together.
    int Tokens() const;

    // Commands.
    void AddTokens(int value);
    /// The balance is not checked and may go below 0.
    void SpendTokens(int value);
    /// Looks at the earned pool alone.
    void CheckBalance();
    /// Announces the pack; neither pool changes.
    void BuyMoneyPacket(const std::string& packetId);

private:
    Dependency<DefList<BankCardsDef>> _bankCards{this};
};

} // namespace kovar
