/*
 * Keeps the token balance as two pools, earned and bought, and reports them as one sum. Grants go
 * to the earned pool, while spending empties the bought pool before it touches the earned one.
 */
#include "sharedlogic/modules/money_module.h"

#include "sharedlogic/helpers/wrapping.h"

#include <algorithm>

namespace kovar {

int MoneyModule::Tokens() const {
    return WrappingAdd(State.Tokens, State.TokensInapp);
}

void MoneyModule::AddTokens(int value) {
    State.Tokens = WrappingAdd(State.Tokens, value);
    OnTokensChanged.Schedule();
}

void MoneyModule::SpendTokens(int value) {
    State.TokensInapp = WrappingSubtract(State.TokensInapp, value);
    if (State.TokensInapp < 0) {
        // Moves the shortfall over: with 30 bought and 100 earned, spending 50 leaves -20 here, so
        // bought becomes 0 and earned 80.
        State.Tokens = WrappingAdd(State.Tokens, std::exchange(State.TokensInapp, 0));
    }
    OnTokensChanged.Schedule();
}

void MoneyModule::CheckBalance() {
    if (State.Tokens <= 0) {
        OnOutOfTokens.Schedule();
    }
}

void MoneyModule::BuyMoneyPacket(const std::string& packetId) {
    const auto pack = std::ranges::find(*_bankCards, packetId, &BankCardsDef::Id);
    if (pack == _bankCards->end()) {
        detail::ThrowMissingRow(TypeId::Of<BankCardsDef>(), packetId);
    }
    OnBuyTokensPackage.Schedule(pack->Amount);
    OnTokensChanged.Schedule();
}

} // namespace kovar
