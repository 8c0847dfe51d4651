/*
 * Plays the part of a store on the local machine: it asks the player in a message box and writes
 * each bought transaction to a file before delivering it to the listener. Initialize builds the
 * product list a frame later, reports it, and then delivers what the file still holds. A purchase
 * runs from InitiatePurchase through Ask and Answer to Deliver. The transaction leaves the file in
 * Finish, either because the listener returned Complete or because it called
 * ConfirmPendingPurchase later. One question can be open at a time, held in _asked.
 */
#include "ui/shop/store_service.h"

#include "engine/core/console.h"
#include "engine/core/guid.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"
#include "engine/scene/platform.h"
#include "foundation/config/config.h"
#include "foundation/localization/localization.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"

#include <algorithm>

namespace kovar {
namespace {

// The receipt as written here. The purchaser reads it back as StoreReceipt, so the field names of
// the two have to agree.
struct ReceiptRecord {
    std::string Store;
    std::string TransactionID;
    std::string Payload;

    KOVAR_FIELDS(Store, TransactionID, Payload)
};

// Goes into ReceiptRecord::Payload as JSON text, which makes the receipt JSON within JSON.
struct TestStorePayload {
    std::string ProductId;
    std::string DeveloperPayload;

    KOVAR_FIELDS(ProductId, DeveloperPayload)
};

std::filesystem::path TransactionsPath() {
    return Platform::Current().DataFolder / StoreService::TransactionsFile;
}

/// The player sees the price as a shop shows it: a symbol where there is a well-known one.
std::string PriceString(const Decimal& price, const std::string& currency) {
    // 4.99 becomes "$4.99" for USD, "4.99" with the sign after it for EUR, and "4.99 GBP" for a
    // currency without a case of its own.
    const std::string number = FormatText("{0:N2}", price.ToDouble());
    if (currency == "USD") {
        return "$" + number;
    }
    if (currency == "EUR") {
        return number + " \u20ac";
    }
    return number + " " + currency;
}

} // namespace

// The return after the switch serves a value outside the enumeration.
std::string_view NameOf(ProductType type) {
    switch (type) {
    case ProductType::Consumable: return "Consumable";
    case ProductType::NonConsumable: return "NonConsumable";
    case ProductType::Subscription: return "Subscription";
    }
    return "Consumable";
}

std::string_view NameOf(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "PurchasingUnavailable";
}

// These names reach the player too: the purchaser puts them into the text of its failure box.
std::string_view NameOf(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

// The comparison is exact and every other text counts as consumable, so "subscription" in lower
// case or an empty type gives Consumable.
ProductType CatalogItem::ProductKind() const {
    if (Type == "NonConsumable") {
        return ProductType::NonConsumable;
    }
    return Type == "Subscription" ? ProductType::Subscription : ProductType::Consumable;
}

// Ids are not checked for duplicates. Two entries with one id become two products, of which WithId
// finds the first.
void ConfigurationBuilder::AddProduct(std::string id, ProductType type,
                                      std::vector<std::pair<std::string, std::vector<std::string>>> storeIds) {
    _products.push_back({std::move(id), type, std::move(storeIds)});
}

// Read from the asset on each call. A missing asset gives an empty list, which leaves the builder
// without entries and ends in NoProductsAvailable.
std::vector<CatalogItem> StoreService::DefaultCatalog() {
    if (!Assets::Exists(CatalogAsset)) {
        Console::Error("The store's catalogue {} is missing", CatalogAsset);
        return {};
    }
    return FromJson<std::vector<CatalogItem>>(Assets::Read(CatalogAsset));
}

// Asked at initialisation and again at each purchase, so a change of the setting in between takes
// effect. No configuration counts as unavailable.
bool StoreService::Available() const {
    return _config && _config->UseLocalState;
}

void StoreService::Initialize(IStoreListener& listener, Handle<Component> listenerObject,
                              const ConfigurationBuilder& builder) {
    _listener = &listener;
    _listenerObject = std::move(listenerObject);
    // The wait keeps the listener from being called back inside its own call to Initialize. The
    // builder is captured by copy, because the caller's is a local that is gone by the next frame.
    StartRoutine([this, builder]() -> Routine {
        co_await NextFrame{};
        CompleteInitialization(builder);
    });
}

void StoreService::CompleteInitialization(const ConfigurationBuilder& builder) {
    IStoreListener* listener = Listener();
    if (listener == nullptr) {
        return;
    }
    // The purchaser answers this failure with another attempt, so a store that becomes available
    // later is still picked up.
    if (!Available()) {
        listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    const std::vector<CatalogItem> catalog = DefaultCatalog();
    // A repeated initialisation starts from an empty list, or each product would appear twice.
    // Pointers handed out by WithId before this are no longer valid.
    _products.clear();
    for (const ConfigurationBuilder::Entry& entry : builder.Products()) {
        StoreProduct product;
        // The general id also stands in as the store's id until an entry for this store replaces
        // it below. If several entries name this store, the last one wins.
        product.Definition = {entry.Id, entry.Id, entry.Type};
        for (const auto& [storeSpecificId, stores] : entry.Ids) {
            if (std::ranges::find(stores, StoreName) != stores.end()) {
                product.Definition.StoreSpecificId = storeSpecificId;
            }
        }
        const auto item = std::ranges::find(catalog, entry.Id, &CatalogItem::Id);
        const std::optional<Decimal> price = item != catalog.end() ? Decimal::Parse(item->Price) : std::nullopt;
        // A product that is not in the catalogue, or whose price does not parse, is still listed,
        // but without metadata and not for sale.
        if (price) {
            product.Metadata = {.LocalizedPriceString = PriceString(*price, item->CurrencyCode),
                                .LocalizedTitle = _localization->Get(item->Title),
                                .LocalizedDescription = _localization->Get(item->Description),
                                .IsoCurrencyCode = item->CurrencyCode,
                                .LocalizedPrice = *price};
            product.AvailableToPurchase = true;
            // The key is kept beside the translated title so that Ask can look it up again in the
            // language of that moment.
            _titleKeys[entry.Id] = item->Title;
        }
        _products.push_back(std::move(product));
    }
    if (_products.empty()) {
        listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    // Set before the callback, because the listener may start a purchase or a restore from within
    // it, and both check this flag.
    _initialized = true;
    listener->OnInitialized(*this, *this);
    // This must follow OnInitialized, where the purchaser fills its product list. Delivered
    // earlier, a transaction would count as an unknown product and be completed without a claim.
    DeliverUnfinished();
}

// Null for an unknown id. The pointer leads into _products.
const StoreProduct* StoreService::WithId(std::string_view id) const {
    const auto found = std::ranges::find(_products, id, [](const StoreProduct& p) { return p.Definition.Id; });
    return found != _products.end() ? &*found : nullptr;
}

StoreProduct* StoreService::Find(std::string_view id) {
    return const_cast<StoreProduct*>(WithId(id));
}

// A refusal does not show in a return value: it arrives a frame later as OnPurchaseFailed, the
// same way as a cancelled purchase.
void StoreService::InitiatePurchase(const StoreProduct& product, const std::string& developerPayload) {
    // Copied, because the routine below runs after this call has returned.
    const std::string id = product.Definition.Id;
    const auto fail = [this, id](PurchaseFailureReason reason) {
        StartRoutine([this, id, reason]() -> Routine {
            co_await NextFrame{};
            if (IStoreListener* listener = Listener()) {
                const StoreProduct* known = WithId(id);
                listener->OnPurchaseFailed(known ? *known : StoreProduct{.Definition = {id, id}}, reason);
            }
        });
    };
    if (!_initialized || !Available()) {
        fail(PurchaseFailureReason::PurchasingUnavailable);
    } else if (_asked) {
        fail(PurchaseFailureReason::ExistingPurchasePending);
    } else if (const StoreProduct* known = WithId(id); !known || !known->AvailableToPurchase) {
        fail(PurchaseFailureReason::ProductUnavailable);
    } else {
        Ask(id, developerPayload);
    }
}

// The product must exist; InitiatePurchase has checked that.
void StoreService::Ask(const std::string& productId, const std::string& developerPayload) {
    // Set before the box is shown, because Answer ignores a call while nothing is asked, and the
    // path without a box relies on it.
    _asked = {productId, developerPayload};
    const StoreProduct& product = *WithId(productId);
    GenericMessageBoxDef def{
        .Caption = _localization->Get("TestStoreCaption"),
        .Description = _localization->Format("TestStoreDescription", _localization->Get(_titleKeys[productId]),
                                             product.Metadata.LocalizedPriceString),
        .ButtonALabel = _localization->Get("TestStoreBuy"),
        .ButtonBLabel = _localization->Get("Cancel"),
        .ButtonAAction = [this, productId, developerPayload] { Answer(productId, developerPayload, true); },
        .ButtonBAction = [this, productId, developerPayload] { Answer(productId, developerPayload, false); },
    };
    _box = GenericMessageBoxScreen::Show(def);
    // Without a box nobody can answer, so the purchase counts as cancelled and the listener still
    // gets its reply.
    if (!_box) {
        Answer(productId, developerPayload, false);
        return;
    }
    // A box that goes away unanswered, closed by whatever, is a cancelled purchase. Its buttons hide it before their
    // action runs, so this waits a frame.
    const int ask = ++_asks;
    _box->OnHide.Subscribe(this, [this, ask, productId, developerPayload](GenericMessageBoxScreen&) {
        StartRoutine([this, ask, productId, developerPayload]() -> Routine {
            co_await NextFrame{};
            // The number tells an old box from a new one. If box 3 is answered and box 4 opens
            // within the frame, 3 no longer equals 4 and the routine leaves the new question
            // alone. If no new box has opened, Answer itself finds nothing asked and returns.
            if (ask == _asks) {
                Answer(productId, developerPayload, false);
            }
        });
    });
}

// Escape works as the Cancel button while the box is active. The key is consumed so that nothing
// else reacts to the same press.
void StoreService::Update() {
    if (_box && _box->Object().IsActive() && Input::WentDown(KeyCode::Escape)) {
        Input::Consume(KeyCode::Escape);
        _box->OnPressB();
    }
}

// The first answer counts. Resetting _asked at once makes later ones, from a button or from the
// hidden box, return without effect.
void StoreService::Answer(const std::string& productId, const std::string& developerPayload, bool bought) {
    if (!_asked) {
        return; // answered already
    }
    _asked.reset();
    if (_box) {
        // Unsubscribed before the handle is let go, so that hiding the box from now on starts no
        // further cancellation.
        _box->OnHide.Unsubscribe(this);
        _box = nullptr;
    }
    if (!bought) {
        StartRoutine([this, productId]() -> Routine {
            co_await NextFrame{};
            if (IStoreListener* listener = Listener()) {
                listener->OnPurchaseFailed(*WithId(productId), PurchaseFailureReason::UserCancelled);
            }
        });
        return;
    }
    // The transaction is kept before anyone hears of it, so that a crash cannot lose it.
    const std::string transactionId = Guid::New().ToString();
    const std::string payload = ToJson(TestStorePayload{productId, developerPayload});
    const Transaction transaction{transactionId, productId,
                                  ToJson(ReceiptRecord{std::string(StoreName), transactionId, payload})};
    // The file is the only record of open transactions; adding one means reading the whole list
    // and writing it back.
    std::vector<Transaction> transactions = ReadTransactions();
    transactions.push_back(transaction);
    WriteTransactions(transactions);
    // The routine holds its own copy of the transaction, since the local one ends with this call.
    StartRoutine([this, transaction]() -> Routine {
        co_await NextFrame{};
        Deliver(transaction);
    });
}

// Puts the receipt and the id into the shared product before calling the listener, so a second
// transaction for the same product overwrites those of the first.
void StoreService::Deliver(const Transaction& transaction) {
    IStoreListener* listener = Listener();
    StoreProduct* product = Find(transaction.ProductId);
    if (listener == nullptr || product == nullptr) {
        return; // kept for a later start
    }
    product->Receipt = transaction.Receipt;
    product->TransactionId = transaction.TransactionID;
    // Pending holds until the listener says otherwise, so an exception leaves the transaction in
    // the file for another delivery.
    PurchaseProcessingResult result = PurchaseProcessingResult::Pending;
    try {
        result = listener->ProcessPurchase(*product);
    } catch (const std::exception& error) {
        Console::Error("The purchase of {} stays unfinished: {}", transaction.ProductId, error.what());
    }
    if (result == PurchaseProcessingResult::Complete) {
        Finish(transaction.TransactionID);
    }
}

void StoreService::DeliverUnfinished() {
    // The loop runs over a list read once, so Finish can rewrite the file while it goes on.
    for (const Transaction& transaction : ReadTransactions()) {
        Deliver(transaction);
    }
}

// Finds the transaction by its own id and not by the product, because one product can have several
// open. A product without an id is ignored.
void StoreService::ConfirmPendingPurchase(const StoreProduct& product) {
    if (!product.TransactionId.empty()) {
        Finish(product.TransactionId);
    }
}

// Before initialisation there are no products to deliver to, and CompleteInitialization delivers
// the same transactions anyway.
void StoreService::RestoreTransactions() {
    if (_initialized) {
        DeliverUnfinished();
    }
}

// Oldest first, since Answer appends to the file's list.
std::vector<std::string> StoreService::PendingTransactions() const {
    std::vector<std::string> ids;
    for (const Transaction& transaction : ReadTransactions()) {
        ids.push_back(transaction.TransactionID);
    }
    return ids;
}

std::vector<StoreService::Transaction> StoreService::ReadTransactions() const {
    const std::filesystem::path path = TransactionsPath();
    std::error_code error;
    // No file is the normal state before the first purchase and is not logged. The error_code form
    // reports a failed check as false and does not throw.
    if (!std::filesystem::exists(path, error)) {
        return {};
    }
    try {
        return FromJson<std::vector<Transaction>>(Files::Read(path));
    } catch (const std::exception& failure) {
        Console::Error("The store's unfinished transactions cannot be read: {}", failure.what());
        return {};
    }
}

void StoreService::WriteTransactions(const std::vector<Transaction>& transactions) const {
    try {
        // Written atomically so that a crash in the middle does not leave half a list. A failure
        // is logged and not passed on to the caller.
        Files::WriteAtomically(TransactionsPath(), ToJson(transactions));
    } catch (const std::exception& failure) {
        Console::Error("The store's transactions cannot be written: {}", failure.what());
    }
}

// Calling this twice for one id is harmless: the second time nothing is erased and the file is not
// written.
void StoreService::Finish(const std::string& transactionId) {
    std::vector<Transaction> transactions = ReadTransactions();
    const auto erased =
        std::erase_if(transactions, [&](const Transaction& t) { return t.TransactionID == transactionId; });
    if (erased > 0) {
        WriteTransactions(transactions);
    }
    // Clears the id only where the product still carries this transaction; a newer one on the same
    // product keeps its id. The receipt stays, and the purchaser's UpdateSubscriptions reads it.
    for (StoreProduct& product : _products) {
        if (product.TransactionId == transactionId) {
            product.TransactionId.clear();
        }
    }
}

} // namespace kovar
