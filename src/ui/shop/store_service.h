#pragma once

#include "engine/core/decimal.h"
#include "engine/io/record.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kovar {

class Config;
class GenericMessageBoxScreen;
class ILocalization;

enum class ProductType : std::uint8_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class InitializationFailureReason : std::uint8_t { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason : std::uint8_t {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

std::string_view NameOf(ProductType type);
std::string_view NameOf(InitializationFailureReason reason);
std::string_view NameOf(PurchaseFailureReason reason);

struct ProductDefinition {
    std::string Id;
    std::string StoreSpecificId;
    ProductType Type = ProductType::Consumable;
};

/// As the store shows it to the player.
struct ProductMetadata {
    std::string LocalizedPriceString;
    std::string LocalizedTitle;
    std::string LocalizedDescription;
    std::string IsoCurrencyCode;
    Decimal LocalizedPrice;
};

struct StoreProduct {
    ProductDefinition Definition;
    ProductMetadata Metadata;
    bool AvailableToPurchase = false;
    /// JSON with "Store", "TransactionID" and "Payload"; none before a purchase.
    std::optional<std::string> Receipt;
    std::string TransactionId;
};

/// One store's name for a product.
struct CatalogStoreId {
    std::string Store;
    std::string Id;

    KOVAR_FIELDS(Store, Id)
};

/// A product of the build's catalogue. The price is what the test store asks.
struct CatalogItem {
    std::string Id;
    /// "Consumable", "NonConsumable" or "Subscription".
    std::string Type = "Consumable";
    std::vector<CatalogStoreId> StoreIds;
    /// Localisation keys.
    std::string Title;
    std::string Description;
    std::string Price;
    std::string CurrencyCode = "USD";

    KOVAR_FIELDS(Id, Type, StoreIds, Title, Description, Price, CurrencyCode)

    ProductType ProductKind() const;
};

/// The products that the store is asked to offer, with their ids in each store.
class ConfigurationBuilder {
public:
    struct Entry {
        std::string Id;
        ProductType Type;
        /// Store-specific id -> the stores that use it.
        std::vector<std::pair<std::string, std::vector<std::string>>> Ids;
    };

    void AddProduct(std::string id, ProductType type,
                    std::vector<std::pair<std::string, std::vector<std::string>>> storeIds);
    const std::vector<Entry>& Products() const { return _products; }

private:
    std::vector<Entry> _products;
};

/// Arrives only after all is well, on the main thread.
enum class PurchaseProcessingResult : std::uint8_t { Complete, Pending };

class StoreService;

/// What hears the store's answers. Each started purchase is answered once, by ProcessPurchase or OnPurchaseFailed.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(StoreService& controller, StoreService& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
    /// Pending leaves the transaction unfinished: the store offers it again at the next start.
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchasedProduct) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason failureReason) = 0;
};

/// The platform's store. There is none here, so in local-state mode this is a test store: it offers the catalogue,
/// asks the player to confirm in a box that says that nothing is charged, and keeps every transaction that is not
/// finished in the data folder, to offer it again at the next start. With a backend it is unavailable, since only a
/// real store may issue receipts that the backend accepts.
class StoreService final : public Component, public Injectable {
public:
    static constexpr std::string_view StoreName = "TestStore";
    static constexpr std::string_view CatalogAsset = "store/catalog.json";
    static constexpr std::string_view TransactionsFile = "store_transactions.json";

    /// The build's default product catalogue; empty if the asset is missing.
    static std::vector<CatalogItem> DefaultCatalog();

    /// The listener hears the outcome in a later frame. It must outlive the store or destroy it.
    void Initialize(IStoreListener& listener, Handle<Component> listenerObject, const ConfigurationBuilder& builder);

    // As a controller.
    const std::vector<StoreProduct>& Products() const { return _products; }
    const StoreProduct* WithId(std::string_view id) const;
    /// Answered in a later frame.
    void InitiatePurchase(const StoreProduct& product, const std::string& developerPayload);
    /// Finishes a transaction that the listener left pending.
    void ConfirmPendingPurchase(const StoreProduct& product);

    // As the store's extensions.
    /// Restored purchases arrive through ProcessPurchase.
    void RestoreTransactions();

    /// The transactions that were bought and not yet finished.
    std::vector<std::string> PendingTransactions() const;
    /// Whether the confirmation box is up.
    bool IsAsking() const { return static_cast<bool>(_box); }

private:
    struct Transaction {
        std::string TransactionID;
        std::string ProductId;
        std::string Receipt;

        KOVAR_FIELDS(TransactionID, ProductId, Receipt)
    };

    void Wake() override { BuildUp(); }
    void Update() override;

    bool Available() const;
    IStoreListener* Listener() const { return _listenerObject ? _listener : nullptr; }
    void CompleteInitialization(const ConfigurationBuilder& builder);
    void Ask(const std::string& productId, const std::string& developerPayload);
    void Answer(const std::string& productId, const std::string& developerPayload, bool bought);
    void Deliver(const Transaction& transaction);
    void DeliverUnfinished();
    std::vector<Transaction> ReadTransactions() const;
    void WriteTransactions(const std::vector<Transaction>& transactions) const;
    void Finish(const std::string& transactionId);
    StoreProduct* Find(std::string_view id);

    Dependency<Config> _config{this};
    Dependency<ILocalization> _localization{this};

    IStoreListener* _listener = nullptr;
    Handle<Component> _listenerObject;
    std::vector<StoreProduct> _products;
    /// The catalogue's title keys by product id, so that the box speaks the language that the player has now.
    std::map<std::string, std::string, std::less<>> _titleKeys;
    bool _initialized = false;
    Handle<GenericMessageBoxScreen> _box;
    /// The purchase that the box asks about; it is answered once.
    std::optional<std::pair<std::string, std::string>> _asked;
    int _asks = 0;
};

} // namespace kovar
