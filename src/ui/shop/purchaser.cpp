/*
 * Buys shop products through a StoreService and turns what the store delivers into claim commands
 * for the shared logic. Start fills a builder from the catalogue and hands it to the store, which
 * calls back OnInitialized or OnInitializeFailed. BuyProductID puts up a box and starts a
 * purchase; the answer comes later through ProcessPurchase or OnPurchaseFailed, which both take
 * the box down. ProcessPurchase also runs without a BuyProductID, for transactions left from an
 * earlier run. Its result tells the store to drop the transaction or to keep it until
 * ConfirmStoredPurchases reports it.
 */
#include "ui/shop/purchaser.h"

#include "engine/core/console.h"
#include "engine/core/format.h"
#include "engine/io/base64.h"
#include "engine/io/json_node.h"
#include "engine/io/json_record.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/platform.h"
#include "foundation/injection/container.h"
#include "foundation/localization/localization.h"
#include "metaclient/commands/command_processor.h"
#include "sharedlogic/commands.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/premium_shop_module.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/framework/gui.h"

#include <algorithm>
#include <ranges>

namespace kovar {
namespace {

/// Shared by every purchaser, and kept across scenes.
const PerEngine<Handle<StoreService>> StoreController;
// OnInitialized sets this together with StoreController, and IsInitialized asks for both.
// StoreService passes itself as either one.
const PerEngine<Handle<StoreService>> StoreExtensionProvider;

// The pause between a failed initialisation and the next attempt.
constexpr float RetrySeconds = 3;

// Looks at the direct children only and tells presence, not content, so a caller that cares about
// a null value has to test for it separately.
bool HasMember(const JsonNode& node, std::string_view name) {
    return std::ranges::any_of(node.Children, [name](const JsonNode& child) { return child.Name == name; });
}

/// Null when the text is no JSON object.
std::optional<JsonNode> ParseObject(std::string_view text) {
    // Text that cannot be parsed ends in the catch; an array or a number parses but fails the kind
    // test. Both come out as nullopt, so callers need one check.
    try {
        JsonNode node = JsonNode::Parse(text);
        if (node.Kind == JsonNode::Kinds::Object) {
            return node;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

/// A member that holds JSON, as a string or as the object itself.
std::optional<JsonNode> Nested(const JsonNode& node) {
    // Receipts nest JSON inside JSON strings. {"json":{"a":1}} and {"json":"{\"a\":1}"} therefore
    // give the same node here.
    return node.Kind == JsonNode::Kinds::Object ? std::optional(node) : ParseObject(node.Text);
}

std::string_view PlatformName() {
    return Platform::Current().IsMobile ? "Android" : "LinuxPlayer";
}

} // namespace

// Static because the handles belong to the engine and not to one purchaser.
bool Purchaser::IsInitialized() {
    return *StoreController && *StoreExtensionProvider;
}

void Purchaser::Start() {
    BuildUp();
    _needRestore = false; // only an iPhone restores at start
    if (!*StoreController) {
        InitializePurchasing();
    }
}

// Does nothing once the store is initialised, so the retry routine may call it without checking.
// Each attempt builds its configuration from the catalogue anew.
void Purchaser::InitializePurchasing() {
    if (IsInitialized()) {
        return;
    }
    ConfigurationBuilder builder;
    AddAllProductsFromGameDefinitions(builder);
    FinalizeInitialization(builder);
}

// Each store id becomes a pair of the id and a list with the one store it is for. The service
// later picks the pair whose list holds its own name; an item without store ids is still added and
// goes by its general id.
void Purchaser::AddAllProductsFromGameDefinitions(ConfigurationBuilder& builder) {
    for (const CatalogItem& item : StoreService::DefaultCatalog()) {
        std::vector<std::pair<std::string, std::vector<std::string>>> ids;
        for (const CatalogStoreId& storeId : item.StoreIds) {
            ids.emplace_back(storeId.Id, std::vector<std::string>{storeId.Store});
        }
        builder.AddProduct(item.Id, item.ProductKind(), std::move(ids));
    }
}

void Purchaser::FinalizeInitialization(const ConfigurationBuilder& builder) {
    if (_store) {
        // The purchaser goes in twice, as the listener to call and as the component behind it; the
        // store keeps both.
        _store->Initialize(*this, this, builder);
    }
}

// The order matters: the handles come first, because UpdateSubscriptions and RestorePurchases
// return early without them, and the product list is filled before OnProductsLoaded, so that its
// listeners can already ask for prices. The store delivers unfinished transactions only after this
// returns.
void Purchaser::OnInitialized(StoreService& controller, StoreService& extensions) {
    Console::Info("PURCHASER: OnInitialized: PASS");
    *StoreController = &controller;
    *StoreExtensionProvider = &extensions;
    // A copy of the store's list. Receipts that the store writes into its own products later show
    // up here only after UpdateSubscriptions.
    _products = controller.Products();
    std::string lines;
    for (const StoreProduct& product : _products) {
        // Products without a usable price are left out of the log but stay in _products.
        if (product.AvailableToPurchase) {
            const ProductMetadata& m = product.Metadata;
            lines += fmt::format("\n{} - {} - {} - {} - {} - {} - {}", m.LocalizedTitle, m.LocalizedDescription,
                                 m.IsoCurrencyCode, m.LocalizedPrice.ToString(), m.LocalizedPriceString,
                                 product.Definition.Id, NameOf(product.Definition.Type));
        }
    }
    Console::Info("PURCHASER: OnInitialized: {}", lines);
    UpdateSubscriptions(true);
    // The flag is cleared before the call, so a restore asked for too early is taken up once.
    if (std::exchange(_needRestore, false)) {
        RestorePurchases();
    }
    OnProductsLoaded.Raise();
}

void Purchaser::OnInitializeFailed(InitializationFailureReason error) {
    Console::Info("OnInitializeFailed InitializationFailureReason:{}", NameOf(error));
    // Every reason leads to a retry, and there is no limit: each further failure comes back here
    // and schedules one more attempt.
    StartRoutine(RetryInitialization());
}

Routine Purchaser::RetryInitialization() {
    co_await WaitRealSeconds{RetrySeconds};
    InitializePurchasing();
}

void Purchaser::RestorePurchases() {
    if (!IsInitialized()) {
        Console::Info("RestorePurchases FAIL. Not initialized.");
        // Remembered, so that OnInitialized repeats the request.
        _needRestore = true;
        return;
    }
    // The test store offers its unfinished transactions again by itself at every start.
    Console::Info("RestorePurchases FAIL. Not supported on this platform. Current = {}", PlatformName());
}

// Fetches the product list again and logs the subscriptions that have a receipt. The flag governs
// the summary alone; ProcessSubscription writes its own lines either way.
void Purchaser::UpdateSubscriptions(bool withLog) {
    if (!*StoreController) {
        return;
    }
    _products = (*StoreController)->Products();
    std::string text;
    for (const StoreProduct& item : _products) {
        // A receipt appears when the store delivers a transaction and stays after the transaction
        // is finished, since the store then clears only the transaction id.
        if (item.Receipt) {
            text += fmt::format("Item type: {}\n", NameOf(item.Definition.Type));
            if (item.Definition.Type == ProductType::Subscription) {
                ProcessSubscription(item);
            }
        }
    }
    if (withLog) {
        Console::Info("PURCHASER: UpdateSubscriptions: {}", text);
    }
}

// Apart from closing the processing box this only logs what the receipt holds. It grants nothing;
// the claim in ProcessPurchase does that.
void Purchaser::ProcessSubscription(const StoreProduct& item) {
    HideProcessingMessageBox();
    StoreReceipt receipt;
    try {
        // A receipt that cannot be read leaves the record as it was created, without a payload,
        // and so ends in the error branch below.
        receipt = FromJson<StoreReceipt>(item.Receipt.value_or("{}"));
    } catch (const std::exception&) {
    }
    if (receipt.Payload.value_or("").empty()) {
        Console::Error("PURCHASER: Strange king of receipt: no payload. Item id: {} receipt: {}", item.Definition.Id,
                       item.Receipt.value_or(""));
        return;
    }
    std::string note;
    // The receipt is present at this point: without one, "{}" was read above and the missing
    // payload has already returned.
    if (!CheckIfProductIsAvailableForSubscriptionManager(*item.Receipt)) {
        note = "This product is not available for SubscriptionManager class, only products that are purchase by "
               "1.19+ SDK can use this class.";
    }
    Console::Info("PURCHASER: {}", note);
}

// Needs a Store and a Payload that is not null. For "GooglePlay" it then descends through Payload,
// json and developerPayload; for the two Apple names the payload's presence is enough, so
// {"Store":"AppleAppStore","Payload":"x"} gives true. Any other store name gives false.
bool Purchaser::CheckIfProductIsAvailableForSubscriptionManager(const std::string& receipt) {
    const std::optional<JsonNode> root = ParseObject(receipt);
    if (!root || !HasMember(*root, "Store") || !HasMember(*root, "Payload")) {
        Console::Info("The product receipt does not contain enough information");
        return false;
    }
    const JsonNode& payload = (*root)["Payload"];
    if (payload.IsNull()) {
        return false;
    }
    const std::string& store = (*root)["Store"].Text;
    if (store == "GooglePlay") {
        const std::optional<JsonNode> decoded = Nested(payload);
        if (!decoded || !HasMember(*decoded, "json")) {
            Console::Info("The product receipt does not contain enough information, the 'json' field is missing");
            return false;
        }
        const std::optional<JsonNode> json = Nested((*decoded)["json"]);
        if (!json || !HasMember(*json, "developerPayload")) {
            Console::Info("The product receipt does not contain enough information, the 'developerPayload' field is "
                          "missing");
            return false;
        }
        const std::optional<JsonNode> developer = Nested((*json)["developerPayload"]);
        // Only the presence of the two members counts, not their values: a receipt with
        // "is_free_trial" set to false passes as well.
        if (developer && HasMember(*developer, "is_free_trial") &&
            HasMember(*developer, "has_introductory_price_trial")) {
            return true;
        }
        Console::Info("The product receipt does not contain enough information, the product is not purchased using "
                      "1.19 or later");
        return false;
    }
    return store == "AppleAppStore" || store == "MacAppStore";
}

// The open box doubles as the lock against a second purchase. It goes up before the checks, so
// each path that returns false after that has to hide it, or the next call would be refused. The
// store also refuses a second purchase by itself, with ExistingPurchasePending.
bool Purchaser::BuyProductID(const std::string& productId, const std::string& developerPayload) {
    if (_processingPaymentScreen) {
        Console::Error("Payment process has already startet before");
        return false;
    }
    _processingPaymentScreen = GenericMessageBoxScreen::Show({
        .Caption = _localizationData->Get("ProcessingPaymentCaption"),
        .Description = _localizationData->Get("ProcessingPaymentDescription"),
        .Template = std::string(ProcessingPaymentTemplate),
        .AutoHide = false,
    });
    if (!IsInitialized()) {
        Console::Info("BuyProductID FAIL. Not initialized.");
        HideProcessingMessageBox();
        return false;
    }
    // This points into the store's own list and is used at once, not kept.
    const StoreProduct* product = (*StoreController)->WithId(productId);
    if (product == nullptr || !product->AvailableToPurchase) {
        Console::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
                      "purchase");
        HideProcessingMessageBox();
        return false;
    }
    Console::Info("Purchasing product asychronously: '{}'", product->Definition.Id);
    // Set before the store is called, so that the callback which clears it cannot come first.
    _purchaseLoading = true;
    // Goes out ahead of the claim command, which follows only when the store answers. It is sent
    // even if the player then cancels, and OnPurchaseFailed sends nothing to take it back.
    CommandProcessor::Process(S::PremiumShopModule_SetDeveloperPayload{developerPayload});
    (*StoreController)->InitiatePurchase(*product, developerPayload);
    return true;
}

PurchaseProcessingResult Purchaser::ProcessPurchase(const StoreProduct& purchasedProduct) {
    return ProcessPurchase(purchasedProduct.Definition.Id, purchasedProduct);
}

// The result decides what becomes of the transaction: Complete makes the store drop it, Pending
// keeps it. When it was left from an earlier run there may be no box and no running purchase, and
// the two resets then change nothing.
PurchaseProcessingResult Purchaser::ProcessPurchase(const std::string& productId, const StoreProduct& args) {
    HideProcessingMessageBox();
    _purchaseLoading = false;
    // Searches this purchaser's copy of the list, so OnInitialized must have filled it before the
    // store delivers anything. An unknown product is completed without a claim.
    if (!FindProduct(productId)) {
        Console::Info("ProcessPurchase: FAIL. Unrecognized product: '{}'", productId);
        return PurchaseProcessingResult::Complete;
    }
    Console::Info("ProcessPurchase: PASS. Product: '{}'", productId);
    // A claim that was stored but whose purchase the store did not hear of as complete, the game having ended in
    // between, is not claimed again.
    if (IsClaimed(args)) {
        Console::Info("ProcessPurchase: '{}' was claimed before", productId);
        return CompleteOnceStored(args);
    }
    // A processor that is blocked or frozen refuses the claim without a word: the transaction then stays with the
    // store, which offers it again at the next start, and nobody is told of a success.
    if (!AddPurchasedItemById(productId, args)) {
        Console::Warning("The claim of '{}' did not run; the purchase stays pending", productId);
        return PurchaseProcessingResult::Pending;
    }
    Console::Info("Item type: {}", NameOf(args.Definition.Type));
    if (args.Definition.Type == ProductType::Subscription) {
        ProcessSubscription(args);
    }
    // Listeners hear of the purchase once the claim has run, which may be before it is stored. If
    // one throws, the store catches it and keeps the transaction, and IsClaimed can recognise the
    // claim when it is offered again.
    OnPurchaseSuccessfull.Raise(productId);
    OnProductPurchased.Raise(args);
    return CompleteOnceStored(args);
}

std::string Purchaser::TransactionIdOf(const StoreProduct& args) {
    if (!args.TransactionId.empty()) {
        return args.TransactionId;
    }
    try {
        // A missing receipt is read as an empty object. No id there means an empty string, and
        // IsClaimed answers no to that.
        return FromJson<StoreReceipt>(args.Receipt.value_or("{}")).TransactionID.value_or("");
    } catch (const std::exception&) {
        return ""; // AddPurchasedItemById reports it
    }
}

// Without an id, the shared logic or the shop module the answer is no, and ProcessPurchase goes on
// to try the claim.
bool Purchaser::IsClaimed(const StoreProduct& args) {
    const std::string transactionId = TransactionIdOf(args);
    const auto logic = ContainerHolder::Container().Resolve<ISharedLogic>();
    const Handle<PremiumShopModule> shop = logic ? logic->GetModule<PremiumShopModule>() : nullptr;
    return !transactionId.empty() && shop && shop->HasClaimed(transactionId);
}

// With an empty buffer the store may finish at once. Otherwise, say after the claim of transaction
// A, A goes into _unstored and the store is told Pending; when a later sync leaves the buffer
// empty, ConfirmStoredPurchases confirms A and the store drops it.
PurchaseProcessingResult Purchaser::CompleteOnceStored(const StoreProduct& product) {
    CommandProcessor& processor = CommandProcessor::Instance();
    if (processor.IsBufferEmpty()) {
        return PurchaseProcessingResult::Complete;
    }
    // One subscription per processor: the handle remembers which one was subscribed to, so several
    // purchases in a row do not confirm several times.
    if (_claimsKeptBy.Get() != &processor) {
        processor.OnSyncFinished.Subscribe(this, &Purchaser::ConfirmStoredPurchases);
        _claimsKeptBy = &processor;
    }
    // The store can offer a pending transaction again before its claim is stored; it is kept here
    // once.
    if (std::ranges::find(_unstored, product.TransactionId, &StoreProduct::TransactionId) == _unstored.end()) {
        // This has to be a copy, because the store writes the id and receipt of the next
        // transaction into the same product object.
        _unstored.push_back(product);
    }
    return PurchaseProcessingResult::Pending;
}

// Runs after each sync. If commands are still waiting, the list stays untouched and the next sync
// tries again.
void Purchaser::ConfirmStoredPurchases() {
    if (_unstored.empty() || !_claimsKeptBy || !_claimsKeptBy->IsBufferEmpty() || !*StoreController) {
        return;
    }
    // The list is emptied before the loop, so a purchase added during a confirmation goes into the
    // new list and does not disturb the iteration.
    for (const StoreProduct& product : std::exchange(_unstored, {})) {
        Console::Info("ProcessPurchase: the claim of '{}' is stored; the purchase is complete", product.Definition.Id);
        (*StoreController)->ConfirmPendingPurchase(product);
    }
}

// An unreadable receipt is logged but does not stop the claim, which then goes out with the
// store's transaction id and without the receipt's other fields.
bool Purchaser::AddPurchasedItemById(const std::string& skuId, const StoreProduct& args) {
    const std::string receiptText = args.Receipt.value_or("{}");
    S::StorePurchaseReceipt receipt;
    try {
        const auto read = FromJson<StoreReceipt>(receiptText);
        receipt.Store = read.Store;
        receipt.TransactionID = read.TransactionID;
        receipt.Payload = read.Payload;
    } catch (const std::exception& error) {
        Console::Error("The receipt of '{}' cannot be read: {}", skuId, error.what());
    }
    // The claim records the transaction by this id, and IsClaimed finds it by the same.
    if (std::string transactionId = TransactionIdOf(args); !transactionId.empty()) {
        receipt.TransactionID = std::move(transactionId);
    }
    receipt.DeveloperPayload = GetDeveloperPayload(receiptText);
    return CommandProcessor::Process(S::PremiumShopModule_ClaimItem{skuId, receipt}).HasRun;
}

// Follows Payload, json, developerPayload and a second developerPayload inside it. Each of the
// outer levels may be an object or a string of JSON. The first level that is missing ends the
// search with an empty string.
std::string Purchaser::GetDeveloperPayload(const std::string& receipt) {
    const std::optional<JsonNode> root = ParseObject(receipt);
    if (!root || !HasMember(*root, "Store") || !HasMember(*root, "Payload")) {
        Console::Info("The product receipt does not contain enough information");
        return "";
    }
    if ((*root)["Store"].Text != "GooglePlay") {
        return "";
    }
    const std::optional<JsonNode> payload = Nested((*root)["Payload"]);
    if (!payload || !HasMember(*payload, "json")) {
        Console::Info("The product receipt does not contain enough information, the 'json' field is missing");
        return "";
    }
    const std::optional<JsonNode> json = Nested((*payload)["json"]);
    if (!json || !HasMember(*json, "developerPayload")) {
        Console::Info("The product receipt does not contain enough information, the 'developerPayload' field is "
                      "missing");
        return "";
    }
    const std::optional<JsonNode> developer = Nested((*json)["developerPayload"]);
    if (!developer || !HasMember(*developer, "developerPayload")) {
        Console::Info("The product 'developerPayload' doesn't contain 'developerPayload'");
        return "";
    }
    // The innermost value is base64 text: "YWJj" becomes "abc". Text that does not decode gives an
    // empty string.
    const std::optional<Bytes> decoded = FromBase64((*developer)["developerPayload"].Text);
    return decoded ? std::string(decoded->begin(), decoded->end()) : std::string();
}

void Purchaser::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason failureReason) {
    Console::Info("LOG - OnPurchaseFailed");
    HideProcessingMessageBox();
    _purchaseLoading = false;
    const std::string key = "SystemErrorPurchaseFailedDescription";
    const std::string localized = _localizationData->Get(key);
    const std::string& storeId = product.Definition.StoreSpecificId;
    // A lookup that returns its own key is taken as a missing translation, and the English text is
    // used instead. Both take the product's store id as {0} and the reason as {1}.
    const std::string message = localized != key
                                    ? FormatText(localized, storeId, NameOf(failureReason))
                                    : FormatText("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}",
                                                 storeId, NameOf(failureReason));
    Console::Info("{}", message);
    // The player cancelled on purpose, so the log entry is enough and no error box follows.
    if (failureReason == PurchaseFailureReason::UserCancelled) {
        return;
    }
    GenericMessageBoxScreen::Show({
        .Caption = _localizationData->Get("SystemErrorPurchaseFailedCaption"),
        .Description = message,
        .ButtonALabel = _localizationData->Get("SystemOK"),
        .ButtonAAction = [] {},
        .AutoHide = true,
    });
}

// Clearing the handle is what lets BuyProductID start the next purchase. Calling this with no box
// open does nothing.
void Purchaser::HideProcessingMessageBox() {
    if (_processingPaymentScreen) {
        _gui->Close(_processingPaymentScreen->Object());
        _processingPaymentScreen = nullptr;
    }
}

// The pointer leads into _products and is good only until OnInitialized or UpdateSubscriptions
// replaces the list.
const StoreProduct* Purchaser::FindProduct(const std::string& productId) const {
    const auto found =
        std::ranges::find(_products, productId, [](const StoreProduct& product) { return product.Definition.Id; });
    return found != _products.end() ? &*found : nullptr;
}

// Gives the store's own display text, such as "$4.99", where GetPriceString would build "4.99 USD"
// from the number and the currency code.
std::string Purchaser::GetPriceStringWithCurrencySymbol(const std::string& productId) const {
    const StoreProduct* product = FindProduct(productId);
    return product && !product->Metadata.LocalizedPriceString.empty() ? product->Metadata.LocalizedPriceString : "N/A";
}

std::string Purchaser::GetPriceString(const std::string& productId, const Decimal& multiplier) const {
    const StoreProduct* product = FindProduct(productId);
    // The store fills in the price text and the number together, so an empty text means that there
    // is no price to multiply.
    if (!product || product->Metadata.LocalizedPriceString.empty()) {
        return "N/A";
    }
    return GetPriceString(product->Metadata.LocalizedPrice, product->Metadata.IsoCurrencyCode, multiplier);
}

// A price of 4.99 with multiplier 3 gives 1497 cents and "14.97 USD"; 149.50 with multiplier 1
// gives 14950 cents, then (14950 + 50) / 100, and "150 USD". The cents have to fit an int.
std::string Purchaser::GetPriceString(const Decimal& localizedPrice, const std::string& currencyCode,
                                      const Decimal& multiplier) {
    const int cents = (localizedPrice * multiplier * Decimal(100)).ToInt(); // truncated toward zero
    const Decimal value = Decimal(cents) / Decimal(100);
    std::string number;
    // Decided on the truncated cents: 99.999 becomes 9999 cents and shows as 99.99, not as 100.
    if (value >= Decimal(100)) {
        const int whole = cents >= 0 ? (cents + 50) / 100 : (cents - 50) / 100; // half away from zero
        number = FormatText("{0:N0}", whole);
    } else {
        number = FormatText("{0:N2}", static_cast<double>(cents) / 100);
    }
    return number + " " + currencyCode;
}

} // namespace kovar
