/*
 * Sets up the shop window over three sample offers and registers it as a scene. The scene's
 * builder first puts the services, the icons and the definitions in place, then lays out a page
 * with a row for the tabs and an area for their bodies. The window receives the builders of a tab
 * and of a body as templates, and the body passes on the builder of an item, so the scene places
 * none of these itself.
 */
#include "content/tools/dev_scenes.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/canvas/toggle.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "foundation/logging/configure_log_behaviour.h"
#include "ui/framework/kit/kit.h"
#include "ui/framework/widgets/sprites_database.h"
#include "ui/shop/ui_premium_shop.h"

namespace kovar {

using namespace kit;

namespace {

/// What the sample sells: products of the test store's catalogue, on two tabs.
DefList<PremiumShopItemDef> SampleOffers() {
    // The offers are grouped by TabId and not by their order: "Cases" has two offers although the
    // pass stands between them, and "PremiumSub" has one. An Icon has to be a name that the atlas
    // in the scene's builder knows.
    return {
        {.Id = "cases_one",
         .TabId = "Cases",
         .Name = "Armory Case",
         .Description = "One case of weapon skins",
         .SkuId = "armory_case_1",
         .Icon = "Crate"},
        {.Id = "pass",
         .TabId = "PremiumSub",
         .Name = "Vault Pass",
         .Description = "Both prizes of every league",
         .SkuId = "vault_pass",
         .Icon = "Key"},
        {.Id = "cases_five",
         .TabId = "Cases",
         .Name = "Supply Case x5",
         .Description = "Five cases to open",
         .SkuId = "supply_case_5",
         .Icon = "Crate"},
    };
}

void BuildItem(SceneObject& root) {
    const Node tile = Node(root).Column(8).Pad({20, 20, 20, 20}).Size(360, 260);
    auto& item = tile.With<UiPremiumShopItem>();
    // Floating and filling let the background span the tile instead of taking a place in its
    // column.
    tile.AddPanel("Ground").Float().Fill();
    // The view works through these handles, so a new layout must still set all five. The texts
    // start empty; the button alone has its caption here.
    item._icon = tile.AddPicture("Icon").Size(64).Get<ImageView>();
    item._name = tile.AddLabel("Name", {}, Theme::Heading).Get<Label>();
    item._description = tile.AddLabel("Description", {}, Theme::Caption).Wrap().Get<Label>();
    item._price = tile.AddLabel("Price", {}, Theme::Price).Get<Label>();
    item._button = tile.AddButton("Buy", "Buy", Look::Accent).Get<Button>();
}

void BuildTabBody(SceneObject& root) {
    const Node body = Node(root).Fill();
    auto& view = body.With<UiPremiumShopTabBody>();
    view._itemsContainer = body.AddRow("Items", 24).Align(TopLeft).Object();
    view._itemTemplate = BuildItem;
}

void BuildTab(SceneObject& root) {
    const Node tab = Node(root).Column(4).Size(260, Theme::ControlSize);
    auto& view = tab.With<UiPremiumShopTab>();
    view._toggle = tab.With<Toggle>();
    view._text = tab.AddLabel("Text", {}, Theme::Strong).Align(Center).Get<Label>();
    // The line starts in the unselected colour, as a new tab is not yet chosen.
    view._lineImage = tab.AddBox("Line", UiPremiumShopTab::UnselectColor).Height(6).Get<ImageView>();
    tab.Clickable();
}

void BuildPremiumShopExample(Scene& scene) {
    scene.Add("Logging").Add<ConfigureLogBehaviour>();
    SceneObject& eye = scene.Add("Camera");
    auto& camera = eye.Add<Camera>();
    camera.Clear = ClearMode::SolidColor;
    camera.BackgroundColor = Theme::Ink;

    // First, so that its services are there when the window starts.
    scene.Add("Initializer").Add<PremiumShop::Initializer>();
    auto& sprites = scene.Add("Sprites").Add<SpritesDatabase>();
    auto icons = std::make_shared<SpriteAtlas>();
    icons->AddMaker([](std::string_view name) -> SpritePtr {
        // Maps the two icon names of the offers to sprites; any other name gives null.
        return name == "Crate" ? IconSprite(Icons::Crate) : name == "Key" ? IconSprite(Icons::Key) : nullptr;
    });
    sprites.Atlases = {icons};
    auto& definitions = scene.Add("Definitions").Add<PremiumShopDefinitionsContainer>();
    definitions.SharedLogicDefs.PremiumShopDefs = SampleOffers();
    // The offers were assigned in code rather than deserialized, so this step is called by hand.
    // It has to follow the assignment to see them.
    definitions.OnAfterDeserialize();

    SceneObject& canvasObject = scene.Add("ShopCanvas");
    canvasObject.Add<Canvas>();
    const Node page = Node(canvasObject).Fill().AddPage();
    page.AddLabel("Title", "Premium shop sample", Theme::Title).At(TopLeft);
    const Node tabs = page.AddRow("Tabs", 16).At(TopLeft, {0, 96}).HugWidth().Height(Theme::ControlSize);
    auto& group = tabs.With<ToggleGroup>();
    // The inset of 220 leaves room for the title and for the tabs, which begin at 96.
    const Node bodies = page.Add("Bodies").Fill({0, 220, 0, 0});

    auto& shop = page.With<UiPremiumShop>();
    shop._tabsContainer = tabs.Object();
    shop._tabsBodyContainer = bodies.Object();
    shop._tabTemplate = BuildTab;
    shop._tabBodyTemplate = BuildTabBody;
    shop._tabGroup = group;
}

} // namespace

void RegisterPremiumShopExample() {
    Scenes::Register(std::string(PremiumShop::ExampleScene), BuildPremiumShopExample);
}

} // namespace kovar
