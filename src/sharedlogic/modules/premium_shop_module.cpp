/*
 * Records a store purchase and grants its reward. ClaimItem notes the transaction, picks the
 * reward overload by whether there is a payload, and then counts the purchase. The game's own
 * module overrides the overload without one, and unlocks the vault or opens lootboxes.
 */
#include "sharedlogic/modules/premium_shop_module.h"

#include "sharedlogic/core/crc32.h"
#include "sharedlogic/helpers/wrapping.h"
#include "sharedlogic/modules/ladder_module.h"
#include "sharedlogic/modules/lootbox_module.h"

namespace kovar {

void PremiumShopModule::ClaimItem(const std::string& skuId, const S::StorePurchaseReceipt& receipt) {
    State.Transactions.push_back(Crc32::Compute(receipt.TransactionID.value_or("")));
    std::string payload = receipt.DeveloperPayload.value_or("");
    // The receipt's own payload wins; the stored one only fills in for it.
    if (payload.empty()) {
        payload = State.DeveloperPayload.value_or("");
    }
    if (payload.empty()) {
        ClaimItemReward(skuId, {});
    } else {
        ClaimItemReward(skuId, {}, payload);
        // Cleared even when the payload came from the receipt.
        State.DeveloperPayload = "";
    }
    State.PurchasesCount = WrappingAdd(State.PurchasesCount, 1);
}

bool PremiumShopModule::HasClaimed(std::string_view transactionId) const {
    return std::ranges::find(State.Transactions, Crc32::Compute(transactionId)) != State.Transactions.end();
}

void KovarPremiumShopModule::ClaimItemReward(const std::string& skuId, const IapValidateResult&) {
    const KovarPremiumShopItemDef& product = _products->At(skuId);
    if (product.Class == KovarPremiumShopItemDef::BattlePassClass) {
        _ladder->UnlockVault();
    } else if (product.Class == KovarPremiumShopItemDef::LootBoxClass) {
        // An amount of 3 opens three boxes, each with its own draws; 0 opens none.
        for (int opened = 0; opened < product.Amount; ++opened) {
            _lootboxes->GiveLootbox(product.SubClass);
        }
    }
}

} // namespace kovar
