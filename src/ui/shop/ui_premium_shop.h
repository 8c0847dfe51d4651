#pragma once

// A tabbed shop window over the purchaser, and the sample scene that runs it outside the game. The game's own shop
// screen uses neither.

#include "engine/canvas/sprite.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "foundation/startup/task.h"
#include "foundation/startup/task_queue.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/shop_defs.h"

#include <map>
#include <memory>

namespace kovar {

class Button;
class Gui;
class ImageView;
class Label;
class LocalizerLabel;
class Purchaser;
class SpritesDatabase;
class Toggle;
class ToggleGroup;

/// The sample's balance data: a shop of its own.
struct PremiumShopTestDefinitions {
    DefList<PremiumShopItemDef> PremiumShopDefs;
    std::map<std::string, PremiumShopItemDef, std::less<>> PremiumShopDefDict;

    KOVAR_FIELDS(PremiumShopDefs)

    /// After the list was read: the map by id, in list order.
    void RebuildDict();
};

/// Holds the sample's definitions in its scene.
class PremiumShopDefinitionsContainer final : public Component {
public:
    PremiumShopTestDefinitions SharedLogicDefs;

    /// After deserialisation.
    void OnAfterDeserialize() { SharedLogicDefs.RebuildDict(); }
    void OnBeforeSerialize() {}
};

struct PremiumShopItemVisualData {
    std::string Name;
    std::string Description;
    std::string Price;
    SpritePtr Icon;
    PremiumShopItemDef Def;
};

struct PremiumShopTabVisualData {
    std::string Name;
    SpritePtr Icon;
    std::string TabType;
};

/// One offer: its name, description, price and icon; a click buys it.
class UiPremiumShopItem : public Component {
public:
    Handle<Label> _name;
    Handle<Label> _description;
    Handle<Label> _price;
    Handle<ImageView> _icon;
    Handle<Button> _button;
    Event<> OnClick;
    bool isIngamePrice = false;

    virtual void Init(const PremiumShopItemVisualData& data);
    virtual void OnClickBuy(const PremiumShopItemVisualData& /*data*/) {}
};

/// The offers of one tab.
class UiPremiumShopTabBody : public Component {
public:
    Template _itemTemplate;
    Handle<SceneObject> _itemsContainer;
    Event<const PremiumShopItemVisualData&> OnBuy;

    virtual void AddItems(bool clear, const std::vector<PremiumShopItemVisualData>& items);
};

/// A tab's button; it shows its body while it is on.
class UiPremiumShopTab : public Component {
public:
    static constexpr Color SelectColor{1, 1, 1, 1};
    static constexpr Color UnselectColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color PremiumColor{1, 0.92156863f, 0.015686275f, 1};

    Handle<Toggle> _toggle;
    Handle<Label> _text;
    Handle<ImageView> _icon;
    Handle<ImageView> _lineImage;
    Handle<LocalizerLabel> _localizeText;
    Event<> OnSelected;
    Event<> OnUnselect;
    /// With the tab type of the tab that came on.
    static Event<const std::string&>& OnPremiumShopTabSelected();

    const std::string& TabType() const { return _tabType; }
    void SetData(const PremiumShopTabVisualData& data);
    void SetToggleGroup(ToggleGroup& group);
    void SelectToggle(bool isSelect, bool fromInitialisation);

private:
    void Wake() override;
    void OnToggle(bool on);

    std::string _tabType;
    PremiumShopTabVisualData _data;
};

/// The shop window: a tab for each tab id of the definitions, in the order in which they first appear, rebuilt with
/// prices once the store is ready.
class UiPremiumShop : public Component, public Injectable {
public:
    Handle<SceneObject> _tabsContainer;
    Handle<SceneObject> _tabsBodyContainer;
    Template _tabTemplate;
    Template _tabBodyTemplate;
    Handle<ToggleGroup> _tabGroup;

    virtual void Load();
    virtual UiPremiumShopTab& CreateTab(const PremiumShopTabVisualData& data,
                                        const std::vector<PremiumShopItemVisualData>& items);
    virtual void TabSelected(const std::string& /*tab*/) {}
    virtual void OnBuyItem(const PremiumShopItemVisualData& item);
    virtual void SelectTab(const std::string& tab, bool fromInitialisation);
    virtual PremiumShopTabVisualData GetTabVisualData(const PremiumShopItemDef& row);
    virtual PremiumShopItemVisualData GetTabItemVisualData(const PremiumShopItemDef& row);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Dependency<DefList<PremiumShopItemDef>> _shopDefs{this};
    Dependency<SpritesDatabase> _spritesDatabase{this};
    Dependency<Purchaser> _purchaser{this};
};

namespace PremiumShop {

inline constexpr std::string_view ExampleScene = "PremiumShopExample";

/// The sample scene's start-up: its own services, then a purchase of a sample product five seconds later.
class Initializer final : public Component {
public:
    static bool InitCompleted();

private:
    void Start() override;
    void OnDestroy() override;
    void TaskQueueOnOnQueueComplete();
    void TaskQueueOnOnQueueFailed(Task& task, const std::exception& failure);
};

class TaskInitDependencyInjection final : public Task {
public:
    void Run() override;
};

class TaskInitScene final : public Task {
public:
    void Run() override;
};

} // namespace PremiumShop

/// The smallest use of the purchaser: its own services, then one purchase once the store is ready.
class SuperSimpleInapp final : public Component {
public:
    std::string ProductId = "supply_case_5";

private:
    void Start() override;
    Routine Buy();
};

} // namespace kovar
