/*
 * Builds a tabbed shop window from a list of offer definitions and starts two samples that buy
 * through the same purchaser. Load groups the rows by tab id, and CreateTab makes a tab and a body
 * for each group and joins them by events. A click travels from the offer's button through OnClick
 * and the body's OnBuy to OnBuyItem, which hands the SKU to the purchaser. A toggle's change
 * travels through OnToggle to OnSelected or OnUnselect, which tint the tab's line and show or hide
 * its body. Both samples register their services in the shared container before they resolve the
 * purchaser.
 */
#include "ui/shop/ui_premium_shop.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/toggle.h"
#include "engine/core/console.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/routine.h"
#include "engine/scene/scenes.h"
#include "foundation/config/kovar_config.h"
#include "foundation/injection/container.h"
#include "foundation/injection/container_extensions.h"
#include "foundation/localization/localization_data.h"
#include "foundation/updates/update_provider.h"
#include "metaclient/commands/command_processor.h"
#include "ui/framework/gui.h"
#include "ui/framework/localizer_label.h"
#include "ui/framework/widgets/sprites_database.h"
#include "ui/framework/widgets/ui_utils.h"
#include "ui/shop/purchaser.h"
#include "ui/shop/store_service.h"

#include <algorithm>

namespace kovar {
namespace {

void DestroyChildren(const Handle<SceneObject>& parent) {
    if (!parent) {
        return;
    }
    // Walks a copy of the child list, so that destroying a child cannot disturb the iteration.
    const std::vector<SceneObject*> children(parent->Children().begin(), parent->Children().end());
    for (SceneObject* child : children) {
        Destroy(*child);
    }
}

} // namespace

// Clearing first drops ids that have left the list. When an id occurs twice the later row wins:
// rows A, B, A give two entries, and A holds the third row.
void PremiumShopTestDefinitions::RebuildDict() {
    PremiumShopDefDict.clear();
    for (const PremiumShopItemDef& row : PremiumShopDefs) {
        PremiumShopDefDict.insert_or_assign(row.Id, row);
    }
}

// An offer

void UiPremiumShopItem::Init(const PremiumShopItemVisualData& data) {
    isIngamePrice = false;
    if (_name) {
        _name->Text = data.Name;
    }
    if (_description) {
        _description->Text = data.Description;
    }
    if (_price) {
        _price->Text = data.Price;
    }
    if (_icon) {
        _icon->Source = data.Icon;
    }
    if (_button) {
        _button->Clicked.Subscribe(this, [this] { OnClick.RaiseGuarded(); });
    }
    // The lambda keeps its own copy of the data, because the reference that Init received need not
    // live until the click.
    OnClick.Subscribe(this, [this, data] { OnClickBuy(data); });
}

// A tab's offers

void UiPremiumShopTabBody::AddItems(bool clear, const std::vector<PremiumShopItemVisualData>& items) {
    // Without a container or a template nothing changes: even with clear set, the old offers stay.
    if (!_itemsContainer || !_itemTemplate) {
        return;
    }
    if (clear) {
        const std::vector<SceneObject*> children(_itemsContainer->Children().begin(),
                                                 _itemsContainer->Children().end());
        for (SceneObject* child : children) {
            // Removes just the children that are offers, so other objects laid out in the
            // container survive a refill.
            if (child->GetComponent<UiPremiumShopItem>()) {
                Destroy(*child);
            }
        }
    }
    for (const PremiumShopItemVisualData& item : items) {
        SceneObject& object = Instantiate(_itemTemplate, &*_itemsContainer);
        const Handle<UiPremiumShopItem> view = object.GetComponent<UiPremiumShopItem>();
        if (!view) {
            continue;
        }
        // The body hears of the click first, and the offer itself after.
        view->OnClick.Subscribe(this, [this, item] { OnBuy.RaiseGuarded(item); });
        view->Init(item);
    }
}

// A tab

Event<const std::string&>& UiPremiumShopTab::OnPremiumShopTabSelected() {
    static const PerEngine<Event<const std::string&>> selected;
    return *selected;
}

void UiPremiumShopTab::Wake() {
    if (_toggle) {
        _toggle->ValueChanged.Subscribe(this, &UiPremiumShopTab::OnToggle);
    }
    // The handler reads _data when the tab is selected, not when it subscribes, so a name that
    // SetData stores later still decides the colour.
    OnSelected.Subscribe(this, [this] {
        if (_lineImage) {
            _lineImage->Tint = _data.Name == "PremiumSub" ? PremiumColor : SelectColor;
        }
    });
    OnUnselect.Subscribe(this, [this] {
        if (_lineImage) {
            _lineImage->Tint = UnselectColor;
        }
    });
}

void UiPremiumShopTab::OnToggle(bool on) {
    (on ? OnSelected : OnUnselect).RaiseGuarded();
}

// The name serves both as the plain text and as the localisation key, so a tab without a localizer
// shows the raw tab id. The type stored here is what SelectTab compares, so a tab cannot be found
// by its id before this has run.
void UiPremiumShopTab::SetData(const PremiumShopTabVisualData& data) {
    if (_text) {
        _text->Text = data.Name;
    }
    if (_icon) {
        _icon->Source = data.Icon;
    }
    _tabType = data.TabType;
    if (_localizeText) {
        _localizeText->Key = data.Name;
        _localizeText->OnChangeLocale();
    }
    _data = data;
}

void UiPremiumShopTab::SetToggleGroup(ToggleGroup& group) {
    if (_toggle) {
        // Switched off silently before it joins the group, so that joining starts from an
        // unselected tab and OnToggle does not hear of the change.
        _toggle->SetOnWithoutNotify(false);
        _toggle->SetGroup(group);
    }
}

// Turns the toggle on for (true, false) and off for the other three combinations, so a selection
// marked as initialisation leaves the tab off. The state is read back before the shared event is
// raised, so listeners hear of a tab that really came on. A change that arrives through OnToggle
// raises the tab's own events and not the shared one.
void UiPremiumShopTab::SelectToggle(bool isSelect, bool fromInitialisation) {
    if (!_toggle) {
        return;
    }
    const bool on = isSelect && !fromInitialisation;
    _toggle->SetOn(on);
    if (on && _toggle->IsOn()) {
        OnPremiumShopTabSelected().RaiseGuarded(_tabType);
    }
}

// The window

void UiPremiumShop::Start() {
    // BuildUp comes before Load, which reads the injected dependencies. Load then runs at once,
    // without waiting for the store, and again each time the purchaser reports its products.
    BuildUp();
    Load();
    if (_purchaser) {
        _purchaser->OnProductsLoaded.Subscribe(this, &UiPremiumShop::Load);
    }
}

void UiPremiumShop::OnDestroy() {
    if (_purchaser) {
        _purchaser->OnProductsLoaded.Unsubscribe(this);
    }
}

void UiPremiumShop::Load() {
    // The old tabs and bodies go before the definitions are checked, so an empty list leaves an
    // empty window and a reload does not add a second set.
    DestroyChildren(_tabsContainer);
    DestroyChildren(_tabsBodyContainer);
    if (!_shopDefs || _shopDefs->empty()) {
        return;
    }
    // Groups by tab id, in the order in which the ids first appear.
    std::vector<std::pair<std::string, std::vector<const PremiumShopItemDef*>>> groups;
    // Rows with tab ids A, B, A become A with rows 1 and 3, then B with row 2. The groups hold
    // pointers into the definitions, so the list must not change while Load runs.
    for (const PremiumShopItemDef& row : *_shopDefs) {
        auto group = std::ranges::find(groups, row.TabId, &decltype(groups)::value_type::first);
        if (group == groups.end()) {
            groups.push_back({row.TabId, {}});
            // The append may move the vector's storage and invalidate the iterator, so it is taken
            // anew.
            group = groups.end() - 1;
        }
        group->second.push_back(&row);
    }
    for (const auto& [tab, rows] : groups) {
        std::vector<PremiumShopItemVisualData> items;
        for (const PremiumShopItemDef* row : rows) {
            items.push_back(GetTabItemVisualData(*row));
        }
        // The last row of a group supplies the tab's icon. The name and type are the tab id, which
        // is the same in every row of the group.
        CreateTab(GetTabVisualData(*rows.back()), items);
    }
    // Opens the tab of the first row. The false matters: with true, SelectToggle would leave the
    // tab off.
    SelectTab(_shopDefs->front().TabId, false);
}

// The definition is copied into the result, so that a later click still has its SKU. Without a
// purchaser the price reads "N/A", and without a sprite database the icon is null.
PremiumShopItemVisualData UiPremiumShop::GetTabItemVisualData(const PremiumShopItemDef& row) {
    return {.Name = row.Name,
            .Description = row.Description,
            .Price = _purchaser ? _purchaser->GetPriceString(row.SkuId, 1) : std::string("N/A"),
            .Icon = _spritesDatabase ? _spritesDatabase->GetSprite(row.Icon) : nullptr,
            .Def = row};
}

PremiumShopTabVisualData UiPremiumShop::GetTabVisualData(const PremiumShopItemDef& row) {
    return {.Name = row.TabId,
            .Icon = _spritesDatabase ? _spritesDatabase->GetSprite(row.Icon) : nullptr,
            .TabType = row.TabId};
}

// The tab template must carry a UiPremiumShopTab and the body template a UiPremiumShopTabBody,
// since both are dereferenced unchecked. A missing container makes this window's own object the
// parent.
UiPremiumShopTab& UiPremiumShop::CreateTab(const PremiumShopTabVisualData& data,
                                           const std::vector<PremiumShopItemVisualData>& items) {
    SceneObject& tabObject = Instantiate(_tabTemplate, _tabsContainer ? &*_tabsContainer : &Object());
    SceneObject& bodyObject = Instantiate(_tabBodyTemplate, _tabsBodyContainer ? &*_tabsBodyContainer : &Object());
    UiPremiumShopTab& tab = *tabObject.GetComponent<UiPremiumShopTab>();
    UiPremiumShopTabBody& body = *bodyObject.GetComponent<UiPremiumShopTabBody>();
    if (_tabGroup) {
        tab.SetToggleGroup(*_tabGroup);
    }
    bodyObject.SetActive(false);
    body.AddItems(true, items);
    body.OnBuy.Subscribe(this, &UiPremiumShop::OnBuyItem);
    // The handlers hold a handle to the body and a copy of the name, because the references passed
    // in end with this call.
    const Handle<SceneObject> shown(&bodyObject);
    tab.OnSelected.Subscribe(this, [this, shown, name = data.Name] {
        SetShown(shown, true);
        TabSelected(name);
    });
    tab.OnUnselect.Subscribe(this, [shown] { SetShown(shown, false); });
    tab.SetData(data);
    return tab;
}

void UiPremiumShop::SelectTab(const std::string& tab, bool fromInitialisation) {
    if (!_tabsContainer) {
        return;
    }
    for (SceneObject* child : _tabsContainer->Children()) {
        const Handle<UiPremiumShopTab> view = child->GetComponent<UiPremiumShopTab>();
        if (view && view->TabType() == tab) {
            view->SelectToggle(true, fromInitialisation);
        }
    }
}

void UiPremiumShop::OnBuyItem(const PremiumShopItemVisualData& item) {
    Console::Info("Buy item {}", item.Name);
    if (_purchaser) {
        _purchaser->BuyProductID(item.Def.SkuId);
    }
}

// The sample scene

namespace PremiumShop {
namespace {

const PerEngine<bool> initCompleted;

TaskQueue& Queue() {
    static const PerEngine<TaskQueue> queue;
    return *queue;
}

Routine BuySomething() {
    co_await WaitSeconds{5};
    // Resolved after the wait, so the routine carries no handle across the five seconds.
    if (const auto purchaser = ContainerHolder::Container().Resolve<Purchaser>()) {
        purchaser->BuyProductID("gcpack_1");
    }
}

} // namespace

bool Initializer::InitCompleted() {
    return *initCompleted;
}

void Initializer::Start() {
    if (Scenes::Active().Name() != ExampleScene) {
        return;
    }
    // Subscribes before the queue runs, because both tasks complete inside their own Run. The
    // registration task is added first, since the second resolves what it registers.
    Queue().OnQueueComplete.Subscribe(this, &Initializer::TaskQueueOnOnQueueComplete);
    Queue().OnQueueFailed.Subscribe(this, &Initializer::TaskQueueOnOnQueueFailed);
    Queue().AddTask<TaskInitDependencyInjection>();
    Queue().AddTask<TaskInitScene>();
    Queue().RunQueue();
}

// The queue is a static that does not belong to this component, so its events must let go of it
// here.
void Initializer::OnDestroy() {
    Queue().OnQueueComplete.Unsubscribe(this);
    Queue().OnQueueFailed.Unsubscribe(this);
}

void Initializer::TaskQueueOnOnQueueComplete() {
    *initCompleted = true;
    if (const auto updates = ContainerHolder::Container().Resolve<UpdateProvider>()) {
        // The routine runs on the update provider, not on this component.
        updates->StartRoutine(BuySomething());
    }
}

void Initializer::TaskQueueOnOnQueueFailed(Task& /*task*/, const std::exception& failure) {
    Console::Error("Initialization failed: {}", failure.what());
}

void TaskInitDependencyInjection::Run() {
    using namespace ContainerExtensions;
    Container& container = ContainerHolder::Container();
    RegisterEngineSingleton<Gui>(container);
    RegisterEngineSingleton<UpdateProvider>(container);
    RegisterEngineSingleton<CommandProcessor>(container);
    RegisterEngineSingleton<SpritesDatabase>(container);
    container.RegisterSingleton<ILocalization, LocalizationData>();
    // The configuration says whether the store is the test store.
    RegisterEngineAsset<KovarConfig>(container);
    container.RegisterCustom<Config>([&container] { return container.Resolve<KovarConfig>(); });
    RegisterEngineSingleton<StoreService>(container);
    RegisterEngineSingleton<Purchaser>(container);
    RegisterEngineSingleton<PremiumShopDefinitionsContainer>(container);
    // Hands out the list inside the definitions component under that component's lifetime, so the
    // list needs no owner of its own. Without the component the result is null, and the shop
    // window builds no tabs.
    container.RegisterCustom<DefList<PremiumShopItemDef>>([&container] {
        const auto definitions = container.Resolve<PremiumShopDefinitionsContainer>();
        return definitions ? Handle<DefList<PremiumShopItemDef>>(&definitions->SharedLogicDefs.PremiumShopDefs,
                                                                 definitions.GetLifetime())
                           : nullptr;
    });
    Complete();
}

void TaskInitScene::Run() {
    // The store answers once its purchaser is made; the shop window asks for the rest when it starts.
    (void)ContainerHolder::Container().Resolve<Purchaser>();
    Complete();
}

} // namespace PremiumShop

void SuperSimpleInapp::Start() {
    using namespace ContainerExtensions;
    Container& container = ContainerHolder::Container();
    RegisterEngineSingleton<Purchaser>(container);
    RegisterEngineSingleton<StoreService>(container);
    container.RegisterSingleton<LocalizationData>();
    // Forwards the interface to the singleton registered by its concrete type, so both ways of
    // asking reach one object.
    container.RegisterCustom<ILocalization>([&container] { return container.Resolve<LocalizationData>(); });
    RegisterEngineSingleton<Gui>(container, {}, false);
    RegisterEngineSingleton<CommandProcessor>(container);
    StartRoutine(Buy());
}

Routine SuperSimpleInapp::Buy() {
    // Resolved before the loop, because making the purchaser is what sets the store going. It is
    // tested after the loop, since the wait may span many frames. The loop has no time limit.
    const auto purchaser = ContainerHolder::Container().Resolve<Purchaser>();
    while (!Purchaser::IsInitialized()) {
        co_await NextFrame{};
    }
    if (purchaser) {
        purchaser->BuyProductID(ProductId);
    }
}

} // namespace kovar
