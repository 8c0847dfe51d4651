/*
 * Builds the collections screen and the craft dialog, and wires the screen's tabs to one shared
 * UiCollectionsScreenState. A chosen team, class or sub-class is written to that state by its
 * tab's handler; team and class also go to UiCollectionTab. Items are shown by nested templates: a
 * class page's list makes type sections, and a section's grid makes tiles. The state and the class
 * toggle group have to exist before the pages, and the pages before the class tabs, because the
 * later parts refer to the earlier ones.
 */
#include "content/screens/collection_screens.h"

#include "content/screens/item_icons.h"
#include "engine/canvas/toggle.h"
#include "social/ads/ads_manager.h"
#include "ui/collection/collection_screen_uninspected_checker.h"
#include "ui/collection/ui_collection_item_info.h"
#include "ui/collection/ui_collection_items.h"
#include "ui/collection/ui_collection_tabs.h"
#include "ui/collection/ui_collections_screen.h"
#include "ui/collection/ui_collections_screen_state.h"
#include "ui/collection/ui_craft_confirm_popup.h"
#include "ui/design_utils.h"
#include "ui/framework/gui_screen.h"
#include "ui/framework/kit/kit.h"
#include "ui/framework/widgets/content_list.h"
#include "ui/framework/widgets/ui_toggle.h"
#include "ui/menu/ads_offer_popup.h"

#include <array>

namespace kovar {

using namespace kit;

namespace {

constexpr float BrowserWidth = 1000;
constexpr float InfoWidth = 600;
// A type section is 1000 - 24 = 976 wide. Three weapon tiles take 900 of it and leave 76 for two
// gaps; four skin tiles take 912 and leave 64 for three.
constexpr Vec2 WeaponTile{300, 190};
constexpr Vec2 SkinTile{228, 248};

// Tag names the tab's node and is the value written to the state; Text is the key of the label
// shown.
struct Choice {
    const char* Tag;
    const char* Text;
};

// Order matters: tabs are built in this order, and the first team and first weapon sub-class are
// the screen's starting choice.
constexpr std::array Teams{Choice{"t", "TeamAttackers"}, Choice{"ct", "TeamDefenders"}};
constexpr std::array WeaponSubclasses{Choice{"pistol", "SubclassPistol"}, Choice{"smg", "SubclassSmg"},
                                      Choice{"rifle", "SubclassRifle"}, Choice{"heavy", "SubclassHeavy"},
                                      Choice{"grenade", "SubclassGrenade"}};
constexpr std::array SkinSubclasses{Choice{"head", "SubclassHead"}, Choice{"torso", "SubclassTorso"},
                                    Choice{"legs", "SubclassLegs"}};

// Fills the table from rarity to colour. A rarity outside the loop's list gets no entry, so a new
// one must be added here.
void AddRarityColours(UiCollectionItemBgRarity& rarity) {
    rarity._emptyColor = Theme::Line;
    for (const Rarity each : {Rarity::Regular, Rarity::Unusual, Rarity::Rare, Rarity::Epic, Rarity::Legendary}) {
        rarity._rarityColors.push_back({.rarity = each, .color = DesignUtils::RarityToColor(each)});
    }
}

/// A tile: its picture, its name, a strip in the colour of its rarity, and the marks of locked, equipped and new.
template <class Tile>
void BuildTile(SceneObject& root, Vec2 picture) {
    const Node tile = Node(root).AddPanel("Tile").Fill().Clickable();
    // The item component sits on the template's root, while the toggle and the rarity component
    // sit on the panel inside it.
    auto& item = root.Add<Tile>();
    // On the panel, which takes the click.
    item._toggle = tile.With<UiToggle>();
    item._iconsAtlas = ItemIconAtlas();
    item._selectedGO = tile.AddFrame("Selected", Theme::Accent).Hidden();
    auto& rarity = tile.With<UiCollectionItemBgRarity>();
    rarity._target = tile.AddBox("Rarity", Theme::Line, 4).Float().Dock(Bottom, 8, 10).Get<ImageView>();
    AddRarityColours(rarity);
    item._rarityBg = rarity;
    item._iconImage = tile.AddPicture("Icon").Float().At(Center, {0, 18}).Size(picture.x, picture.y).Get<ImageView>();
    item._labelTF = tile.AddLabel("Name", {}, Theme::Strong).At(Bottom, {0, 26}).Width(picture.x);
    item._lockedGO = tile.AddIcon("Locked", Icons::Lock, 30, Theme::Dim).At(TopLeft, {14, 14});
    item._equippedGO = tile.AddIcon("Equipped", Icons::Check, 32, Theme::Good).At(TopRight, {14, 14});
    item._uninspectedStamp = tile.AddBox("New", Theme::Accent, Shape::Round).Size(20).At(TopRight, {18, 18});
}

// One section of a class page: a heading and a grid of tiles. The tile builder and the cell size
// come from the page, so weapons and skins share this code.
void BuildTypeTab(SceneObject& root, const Template& tile, Vec2 cell) {
    // As wide as the list, so that the grid has room for its columns.
    const Node column = Node(root).Column(12).Width(BrowserWidth - 24).HugHeight();
    auto& tab = root.Add<UiCollectionTypeTab>();
    const Node title = column.AddLabel("Title", {}, Theme::Heading);
    tab._titleGO = title;
    tab._titleTF = title;
    const Node grid = column.Add("Grid").Grid(cell, Theme::Gap).HugHeight();
    auto& list = grid.With<ContentList>();
    list.Container = grid;
    list.ItemDefaultTemplate = tile;
    tab._list = list;
}

/// A class's page: its sub-classes, and the items of the one chosen.
Node AddClassPage(Node pages, UiCollectionTab& tab, UiCollectionsScreenState& state, UiToggleGroup& classes,
                  const char* classTag, std::span<const Choice> subclasses, const Template& tile, Vec2 cell) {
    // The toggle goes on the holder, outside the page that is switched off at the end, and carries
    // the class tag as its id.
    const Node holder = pages.Add(classTag).Fill();
    auto& toggle = holder.With<UiToggle>();
    toggle.ToggleId = classTag;
    toggle.ToggleGroup = classes;
    const Node page = holder.AddColumn("Page", 20).Fill();
    auto& classTab = page.With<UiCollectionClassTab>();
    classTab._screenState = state;
    classTab._toggleGroup = page.With<UiToggleGroup>();

    // The class tabs look this node up by its name "Subclasses"; the two strings must match.
    const Node chips = page.AddTabs("Subclasses");
    for (const Choice& subclass : subclasses) {
        // The node is named after the tag, and the class tab's handler reads the tag back from
        // that name.
        const Node chip = chips.AddTab(subclass.Tag, Key(subclass.Text)).Grow();
        auto& badge = chip.With<CollectionScreenUninspectedChecker>();
        badge.screenState = state;
        badge.mode = CollectionScreenUninspectedChecker::Modes::TeamAndSubclass;
        badge.key = subclass.Tag;
        badge.iconImage =
            chip.AddBox("New", Theme::Accent, Shape::Round).Size(16).Float().At(TopRight, {10, 10}).Hidden();
        // Only a chip turned on writes its tag; one turned off is ignored, or it could overwrite
        // the new choice. The tag is copied into the closure, while the state is held by reference
        // and must outlive it.
        chip.Get<Toggle>().ValueChanged.Subscribe(&tab, [&state, tag = std::string(subclass.Tag)](bool on) {
            if (on) {
                state.SetSubClassTag(tag);
            }
        });
    }
    const Node scroll = page.AddScrollList("Items", Vertical, 28).Grow();
    auto& list = scroll.With<ContentList>();
    list.Container = scroll.Content();
    // Captured by value: the list may run this builder after AddClassPage has returned, when the
    // tile argument, a temporary at the call, is gone.
    list.ItemDefaultTemplate = [tile, cell](SceneObject& root) { BuildTypeTab(root, tile, cell); };
    classTab._list = list;
    // Float takes the label out of the column, so it sits centred over the list instead of below
    // it.
    classTab._emptyGO =
        page.AddLabel("Empty", Key("CollectionEmpty"), Theme::Body).Tint(Theme::Dim).Wrap().Float().At(Center);
    // Pages start switched off. The page is returned, not the holder, since the caller looks for
    // the chips directly under it.
    page.Object().SetActive(false);
    return page;
}

// Builds the panel's alternatives side by side and gives the component a handle to each: the hint
// and the item view, and inside the view the rows for equipped, equip, craft and locked. Nothing
// is hidden here, so what shows is left to UiCollectionItemInfo.
void BuildItemInfo(Node body, UiCollectionsScreen& screen, UiCollectionsScreenState& state) {
    const Node panel = body.Add("Info").Width(InfoWidth).Height(640).At(BottomRight);
    auto& info = panel.With<UiCollectionItemInfo>();
    info.screen = screen;
    info._screenState = state;
    const Node hint = panel.AddPanel("Hint").At(Bottom).Width(InfoWidth).Height(120);
    hint.AddLabel("Label", Key("CollectionSelectHint"), Theme::Body).Tint(Theme::Dim).At(Center);
    info._hintGO = hint;
    // Anchored at the bottom with a height that follows its rows, so a longer description pushes
    // the top edge up and the buttons stay put.
    const Node view = panel.AddPanel("View").At(Bottom).Width(InfoWidth).Column(12).Pad(32).HugHeight();
    info._view = view;
    info._rarityTF = view.AddLabel("Rarity", {}, Theme::Strong);
    info._nameTF = view.AddLabel("Name", {}, Theme::Title);
    info._descriptionTF = view.AddLabel("Description", {}, Theme::Body).Tint(Theme::Dim).Wrap();
    view.AddSpace(12);

    const Node equipped = view.AddRow("Equipped", 12).Height(Theme::ControlSize);
    equipped.AddIcon("Icon", Icons::Check, 36, Theme::Good);
    equipped.AddLabel("Label", Key("CollectionEquipped"), Theme::Strong).Tint(Theme::Good);
    info._equippedGO = equipped;
    const Node equip = view.AddRow("Equip");
    info._equipButton = equip.AddButton("Button", Key("CollectionEquip"), Look::Accent, Icons::Check).Grow();
    info._equipGO = equip;
    const Node craft = view.AddRow("Craft", 24);
    const Node price = craft.AddPanel("Price", Look::Sunken).HugWidth().Height(Theme::ControlSize).Row(12).Pad({24, 0});
    price.AddIcon("Icon", Icons::Gem, 34, Theme::Accent);
    info._craftPriceTF = price.AddLabel("Amount", {}, Theme::Price);
    info._craftButton = craft.AddButton("Button", Key("CollectionCraft"), Look::Accent, Icons::Wrench).Grow();
    info._craftGO = craft;
    const Node locked = view.AddRow("Locked", 12).Height(Theme::ControlSize);
    locked.AddIcon("Icon", Icons::Lock, 32, Theme::Dim);
    locked.AddLabel("Label", Key("CollectionLocked"), Theme::Body).Tint(Theme::Dim);
    info._lockedGO = locked;
    info._priceTextNormal = Theme::Text;
    info._priceTextLocked = Theme::Danger;
}

void BuildCollectionsScreen(SceneObject& root, UiCollectionsScreen& screen) {
    // Made first: the pages, the class badges, the tab handlers and the info panel below refer to
    // it.
    auto& state = root.Add<UiCollectionsScreenState>();
    screen._screenState = state;
    // The first team, class and sub-class; their tabs come first.
    state.teamTag = Teams[0].Tag;
    // The fields are set directly, not through the setters the tabs use. With the tables above,
    // the start is team "t" and sub-class "pistol".
    state.classTag = std::string(ItemDef::WEAPON_TAG);
    state.subClassTag = WeaponSubclasses[0].Tag;

    const Node canvas = Node(root).Fill();
    // Two layers: the lists stay readable over a bright wall, and the model on the right stays in the sun.
    canvas.AddShade("Shade", Left).Dock(Left, BrowserWidth + 300);
    canvas.AddShade("Deep", Left, Theme::Ink.WithAlpha(0.8f)).Dock(Left, BrowserWidth + 600);
    canvas.AddShade("Foot", Bottom, Theme::Ink.WithAlpha(0.6f)).Dock(Bottom, 200);
    const Node page = canvas.AddPage();
    const Node header = page.AddHeader(Key("CollectionTitle"));
    screen._exitButton = header["Back"];
    screen._unlockAllButton = header.AddIconButton("UnlockAll", Icons::Unlock);
    screen._hideGUIButton = header.AddIconButton("HideGui", Icons::Eye);
    const Node showLocked = header.AddRow("ShowLocked", 16);
    showLocked.AddLabel("Label", Key("CollectionShowLocked"), Theme::Body);
    screen._showLockedToggle = showLocked.AddSwitch("Switch");
    const Node tokens = header.AddPanel("Tokens").HugWidth().Height(Theme::ControlSize).Row(12).Pad({24, 0});
    tokens.AddIcon("Icon", Icons::Gem, 34, Theme::Accent);
    tokens.With<UiMoneyAmount>()._amountTF = tokens.AddLabel("Amount", "0", Theme::Heading);
    // A video for tokens: the film, the amount and the tokens' gem.
    const Node advert = header.AddButton("AdTokens", "+0", Look::Normal, Icons::Video);
    advert.AddIcon("Gem", Icons::Gem, 30, Theme::Accent);
    auto& adsButton = advert.With<AdsButton>();
    adsButton.rewardType = AdRewardTypes::Tokens;
    screen._adsExtraTokens = adsButton;
    screen._adsExtraTokensLabel = advert;

    const Node body = page.AddBody();
    const Node browser = body.AddColumn("Browser", 20).Dock(Left, BrowserWidth);
    auto& tab = browser.With<UiCollectionTab>();
    tab._collectionScreen = screen;
    // The group has to exist before the pages, which hand it to their toggles.
    auto& classes = browser.With<UiToggleGroup>();
    tab._classToggleGroup = classes;

    const Node selectors = browser.AddRow("Selectors", 24);
    const Node teams = selectors.AddTabs("Teams").Grow();
    for (const Choice& team : Teams) {
        const Node teamTab = teams.AddTab(team.Tag, Key(team.Text)).Grow();
        auto& badge = teamTab.With<CollectionScreenUninspectedChecker>();
        badge.mode = CollectionScreenUninspectedChecker::Modes::Team;
        badge.key = team.Tag;
        badge.iconImage =
            teamTab.AddBox("New", Theme::Accent, Shape::Round).Size(16).Float().At(TopRight, {10, 10}).Hidden();
        teamTab.Get<Toggle>().ValueChanged.Subscribe(&tab, [&tab, &state, tag = std::string(team.Tag)](bool on) {
            if (on) {
                tab.SetTeamTag(tag);
                state.SetTeamTag(tag);
            }
        });
    }
    const Node kinds = selectors.AddTabs("Classes").Grow();
    const Node pages = browser.Add("Pages").Grow();
    // Pages come before the class tabs, whose handlers need the page's chips. data() passes a bare
    // pointer, so the tag's characters must end in a null. The picture, 260 by 130 here, is
    // smaller than the 300 by 190 cell and leaves room for the name.
    const Node weaponPage = AddClassPage(
        pages, tab, state, classes, ItemDef::WEAPON_TAG.data(), WeaponSubclasses,
        [](SceneObject& root) { BuildTile<UiCollectionWeaponItem>(root, {260, 130}); }, WeaponTile);
    const Node skinPage = AddClassPage(
        pages, tab, state, classes, ItemDef::SKIN_TAG.data(), SkinSubclasses,
        [](SceneObject& root) { BuildTile<UiCollectionSkinItem>(root, {170, 170}); }, SkinTile);
    // Each tuple ties a class tag to its label key and its page; the tag must be the one the page
    // was built with.
    for (const auto& [classTag, text, subclasses] : {std::tuple{ItemDef::WEAPON_TAG, "CollectionWeapons", weaponPage},
                                                     std::tuple{ItemDef::SKIN_TAG, "CollectionOutfit", skinPage}}) {
        const Node kind = kinds.AddTab(std::string(classTag), Key(text)).Grow();
        auto& badge = kind.With<CollectionScreenUninspectedChecker>();
        badge.screenState = state;
        badge.mode = CollectionScreenUninspectedChecker::Modes::TeamAndClass;
        badge.key = classTag;
        badge.iconImage =
            kind.AddBox("New", Theme::Accent, Shape::Round).Size(16).Float().At(TopRight, {10, 10}).Hidden();
        // Kept as a handle and tested before use, so a page without a chip group gives an empty
        // loop.
        const Handle<ToggleGroup> chips = subclasses["Subclasses"].Get<ToggleGroup>();
        kind.Get<Toggle>().ValueChanged.Subscribe(&tab, [&tab, &state, chips, tag = std::string(classTag)](bool on) {
            if (!on) {
                return;
            }
            // The page's own sub-class first, so that the page comes up with its items.
            for (const Handle<Toggle>& chip : chips ? chips->Toggles() : std::vector<Handle<Toggle>>{}) {
                // Example: the state says "torso" from the skin page while the weapon page still
                // has "rifle" on. Pressing the weapon tab writes "rifle" first, so the weapon page
                // does not come up looking for "torso".
                if (chip && chip->IsOn()) {
                    state.SetSubClassTag(chip->Object().Name());
                }
            }
            // The stand changes before the page picks an item, which only the new stand should load.
            state.SetClassTag(tag);
            tab.SetClassTag(tag);
        });
    }
    BuildItemInfo(body, screen, state);
}

// Only lays out the dialog: the popup gets the item view, both texts and the three buttons, and no
// click handler is attached here.
void BuildCraftConfirmPopup(SceneObject& root, UiCraftConfirmPopup& popup) {
    const Node cover = Node(root).Fill();
    cover.AddBackdrop(0.6f);
    const Node dialog = cover.AddDialog(Key("CraftTitle"), 820);
    const Node tile = dialog.Add("Item").Size(360, 320);
    auto& view = tile.With<UiCollectionItemCraftView>();
    const Node face = tile.AddPanel("Tile", Look::Sunken).Fill();
    view._iconsAtlas = ItemIconAtlas();
    // The same colour table as on the list's tiles, so an item keeps its rarity colour in the
    // dialog.
    auto& rarity = face.With<UiCollectionItemBgRarity>();
    rarity._target = face.AddBox("Rarity", Theme::Line, 4).Float().Dock(Bottom, 8, 10).Get<ImageView>();
    AddRarityColours(rarity);
    view._rarityBg = rarity;
    view._iconImage = face.AddPicture("Icon").Float().At(Center, {0, 40}).Size(280, 160).Get<ImageView>();
    view._labelTF = face.AddLabel("Name", {}, Theme::Heading).At(Bottom, {0, 72});
    const Node price = face.AddRow("Price", 10).At(Bottom, {0, 22});
    price.AddIcon("Icon", Icons::Gem, 30, Theme::Accent);
    view._priceTF = price.AddLabel("Amount", {}, Theme::Price).FontSize(36);
    view._priceTextNormal = Theme::Text;
    view._priceTextLocked = Theme::Danger;
    popup._itemCraftView = view;

    popup.hintLabel = dialog.AddLabel("Hint", Key("CraftHint"), Theme::Body).Wrap().Align(Center);
    popup.warningLabel =
        dialog.AddLabel("Warning", Key("CraftWarning"), Theme::Body).Tint(Theme::Danger).Wrap().Align(Center);
    const Node buttons = dialog.AddButtonRow();
    popup.cancelButton = buttons.AddButton("Cancel", Key("CraftCancel"));
    popup.confirmButton = buttons.AddButton("Confirm", Key("CraftConfirm"), Look::Accent, Icons::Wrench);
    popup.backButton = buttons.AddButton("Back", Key("CraftBack"));
}

} // namespace

void RegisterCollectionScreens() {
    RegisterScreen(BuildCollectionsScreen);
    RegisterScreen(BuildCraftConfirmPopup);
}

} // namespace kovar
