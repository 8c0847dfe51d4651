#pragma once

#include "sharedlogic/core/shared_logic_module.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/shop_defs.h"
#include "sharedlogic/modules/store_purchase_receipt.h"

namespace kovar {

class LadderModule;
class LootboxModule;

struct PremiumShopModuleState {
    /// Set before a purchase, and used up by its claim.
    NullableString DeveloperPayload;
    int PurchasesCount = 0;
    /// The CRC-32 of each claimed transaction's id.
    std::vector<std::uint32_t> Transactions;

    KOVAR_FIELDS(DeveloperPayload, PurchasesCount, Transactions)
};

/// What validating a receipt found. The backend validates; on the client there is nothing to tell.
/// An empty record that no module uses: it reads and writes as an empty array.
using PremiumShopState = EmptyState;

struct IapValidateResult {};

/// Records purchases from the store, and leaves their rewards to a game's extension of it.
class PremiumShopModule : public SharedLogicModule<PremiumShopModuleState> {
public:
    using SharedLogicModule::SharedLogicModule;

    ScheduledAction<> onPurchasesCountChanged{ScheduledActionCaller()};

    int PurchasesCount() const { return State.PurchasesCount; }
    /// Whether a claim has recorded this transaction; by its checksum, so one of 2^32 others may pass for it.
    bool HasClaimed(std::string_view transactionId) const;
    std::vector<std::string_view> Queries() const override {
        return {"int PurchasesCount()", "bool HasClaimed(string transactionId)"};
    }

    // Commands.
    void SetDeveloperPayload(const NullableString& developerPayload) { State.DeveloperPayload = developerPayload; }
    void ClaimItem(const std::string& skuId, const S::StorePurchaseReceipt& receipt);

protected:
    /// A claim reaches the one or the other, by whether it has a payload.
    virtual void ClaimItemReward(const std::string& /*skuId*/, const IapValidateResult&) {}
    virtual void ClaimItemReward(const std::string& /*skuId*/, const IapValidateResult&,
                                 const std::string& /*developerPayload*/) {}
};

/// The season pass and lootboxes. No purchase of this game has a payload, and one that has grants nothing.
class KovarPremiumShopModule final : public PremiumShopModule {
public:
    using PremiumShopModule::PremiumShopModule;

private:
    using PremiumShopModule::ClaimItemReward;
    void ClaimItemReward(const std::string& skuId, const IapValidateResult&) override;

    Dependency<DefDict<KovarPremiumShopItemDef>> _products{this};
    Dependency<LadderModule> _ladder{this};
    Dependency<LootboxModule> _lootboxes{this};
};

} // namespace kovar
