#pragma once

#include "engine/core/decimal.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "ui/shop/store_service.h"

#include <functional>
#include <string>
#include <vector>

namespace kovar {

class CommandProcessor;
class GenericMessageBoxScreen;
class Gui;
class ILocalization;

/// A store receipt as the store writes it.
struct StoreReceipt {
    NullableString Store;
    NullableString TransactionID;
    NullableString Payload;

    KOVAR_FIELDS(Store, TransactionID, Payload)
};

/// The only way to the store: it buys products by their store ids, turns each completed purchase into the claim
/// command that grants it, reports failed ones, and gives the shop its prices. A persistent singleton.
///
/// The store hears that a purchase is complete only once its claim is stored: until then the transaction stays
/// pending, and a game that ends meanwhile is offered it again at its next start. A transaction whose claim the profile
/// already records is then finished without a second claim.
///
///     if (purchaser->BuyProductID(Purchaser::VaultPassProductId)) { ... the store answers later ... }
///     purchaser->OnPurchaseSuccessfull.Subscribe(this, &Popup::OnVaultPassPurchased);
class Purchaser final : public Component, public Injectable, public IStoreListener {
public:
    /// The template of the box shown while a payment runs, spelt so; the default template is "GenericMessageBoxScreen".
    static constexpr std::string_view ProcessingPaymentTemplate = "GenericMessageboxScreen";
    /// The season pass, which unlocks the ladder's vault.
    static constexpr std::string_view VaultPassProductId = "vault_pass";

    /// After the store has initialised. Listeners add and remove themselves.
    Event<> OnProductsLoaded;
    /// After a purchase was claimed, with its product id.
    Event<std::string> OnPurchaseSuccessfull;
    /// Right after OnPurchaseSuccessfull.
    Event<const StoreProduct&> OnProductPurchased;

    /// From the start of a store purchase until it is completed or fails.
    bool PurchaseLoading() const { return _purchaseLoading; }
    /// Empty until the store has initialised.
    const std::vector<StoreProduct>& Products() const { return _products; }

    /// True when the store purchase was started; the store answers in a later frame.
    bool BuyProductID(const std::string& productId) { return BuyProductID(productId, ""); }
    bool BuyProductID(const std::string& productId, const std::string& developerPayload);

    static bool IsInitialized();
    void InitializePurchasing();
    void RestorePurchases();
    void UpdateSubscriptions(bool withLog);

    /// "N/A" until the store has initialised or for a product it does not offer.
    std::string GetPriceString(const std::string& productId, const Decimal& multiplier) const;
    std::string GetPriceStringWithCurrencySymbol(const std::string& productId) const;
    /// The number part truncated to cents, whole from 100 on, then a blank and the currency.
    static std::string GetPriceString(const Decimal& localizedPrice, const std::string& currencyCode,
                                      const Decimal& multiplier);
    /// Empty unless the receipt carries one in the form of a store that has it.
    static std::string GetDeveloperPayload(const std::string& receipt);

    // The store's listener.
    void OnInitialized(StoreService& controller, StoreService& extensions) override;
    void OnInitializeFailed(InitializationFailureReason error) override;
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchasedProduct) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason failureReason) override;

private:
    void Start() override;

    void FinalizeInitialization(const ConfigurationBuilder& builder);
    static void AddAllProductsFromGameDefinitions(ConfigurationBuilder& builder);
    PurchaseProcessingResult ProcessPurchase(const std::string& productId, const StoreProduct& args);
    /// Whether the claim command ran.
    bool AddPurchasedItemById(const std::string& skuId, const StoreProduct& args);
    /// The store's own id of the transaction, which it gives every purchase it hands over; the receipt's only for one
    /// without. A receipt may name no transaction or be unreadable, and two such are still two purchases.
    static std::string TransactionIdOf(const StoreProduct& args);
    /// Whether the profile holds the claim of this purchase's transaction already.
    static bool IsClaimed(const StoreProduct& args);
    /// Complete if every command so far is stored; else pending, and confirmed with the store once they are.
    PurchaseProcessingResult CompleteOnceStored(const StoreProduct& product);
    void ConfirmStoredPurchases();
    void ProcessSubscription(const StoreProduct& item);
    static bool CheckIfProductIsAvailableForSubscriptionManager(const std::string& receipt);
    void HideProcessingMessageBox();
    Routine RetryInitialization();
    const StoreProduct* FindProduct(const std::string& productId) const;

    Dependency<ILocalization> _localizationData{this};
    Dependency<Gui> _gui{this};
    Dependency<StoreService> _store{this};

    Handle<GenericMessageBoxScreen> _processingPaymentScreen;
    /// Claimed purchases that the store still holds as pending, until the claims are stored.
    std::vector<StoreProduct> _unstored;
    Handle<CommandProcessor> _claimsKeptBy;
    bool _purchaseLoading = false;
    bool _needRestore = false;
    std::vector<StoreProduct> _products;
};

/// The purchaser's settings as a scene holds them. The game's store needs none, so it has no fields.
class PurchaserSettings final : public Component {};

} // namespace kovar
