/*
 * Builds the scoreboard and the buy menu of a match and registers a builder for each. A builder
 * makes the node tree with empty rows, tiles and slots, and stores the parts in its screen
 * component, through which they can be filled and switched later. The scoreboard goes from
 * BuildScoreScreen through a BuildScorePanel for each team down to a BuildScoreRecord for each
 * row. The buy menu keeps a category page and a weapons page in the same area, with a header above
 * and the held weapons below; its offers and slots share one sprite database.
 */
#include "content/screens/match_screens.h"

#include "content/screens/match_icons.h"
#include "content/screens/match_panels.h"
#include "content/screens/match_sprites.h"
#include "engine/canvas/canvas_group.h"
#include "match/gameplay/player/player_team.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "ui/framework/kit/kit.h"
#include "ui/framework/widgets/sprites_database.h"
#include "ui/match/score_screen.h"
#include "ui/match/stats_panels.h"
#include "ui/match/weapon_shop_screen.h"

#include <string>

namespace kovar {
namespace {

using namespace kit;

/// Players a team lists: a full team.
constexpr int ScoreRows = 8;
constexpr float RowHeight = 60;
constexpr float ScoreColumn = 104;
constexpr float MoneyColumn = 150;
constexpr int OfferButtons = 6;
// Two buttons of 88 and a gap for each, kept free at the end of the buy menu's header.
constexpr float CornerButtons = 2 * 88 + 2 * Theme::Gap;

/// The columns of a row after the name: kills, deaths, money.
void AddScoreColumns(Node row, TextLook look, Words kills, Words deaths, Words money) {
    // The title line and the players' rows both come through here, so the widths of 104, 104 and
    // 150 keep headings and figures in line. BuildScoreRecord looks the labels up by these names.
    row.AddLabel("Kills", std::move(kills), look).Width(ScoreColumn).Align(Center);
    row.AddLabel("Deaths", std::move(deaths), look).Width(ScoreColumn).Align(Center);
    row.AddLabel("Money", std::move(money), look).Width(MoneyColumn).Align(Right);
}

void BuildScoreRecord(Node list, int index, ScorePanel& panel) {
    const Node row = list.AddBox("Row" + std::to_string(index), Theme::Panel, 8).Height(RowHeight);
    auto& record = row.With<ScoreRecord>();
    record.colorBackground = Theme::Raised.WithAlpha(0.92f);
    record.colorText = Theme::Text;
    record.background = row.Get<ImageView>();
    const Node line = row.AddRow("Line", 16).Fill({12, 0, 20, 0});
    record.playerIcon = AddPlayerIcon(line, "Avatar", 48);
    record.playerFlag = line.AddPicture("Flag").Size(48, 36).Get<ImageView>();
    // The name takes what the fixed parts leave: of a row's 840, the insets take 32, avatar and
    // flag 96, three gaps 48 and the columns 358, so 306 remains.
    record.labelName = line.AddLabel("Name", "", Theme::Strong).Grow().Get<Label>();
    const Node columns = line.AddRow("Columns", 0);
    AddScoreColumns(columns, Theme::Strong, "0", "0", "");
    record.labelKills = columns["Kills"].Get<Label>();
    record.labelDeaths = columns["Deaths"].Get<Label>();
    record.labelMoney = columns["Money"].Get<Label>();
    // Replaces the colour of the look that the three columns share, for the money alone.
    record.labelMoney->Tint = Theme::Accent;
    panel.records.emplace_back(record);
}

Handle<ScorePanel> BuildScorePanel(Node window, const char* name, PlayerTeam team) {
    // RizuruvTerrorist gets the defenders' colour, icon and title; any other value gets the
    // attackers'.
    const bool defenders = team == PlayerTeam::RizuruvTerrorist;
    const Node column = window.AddColumn(name, 8).Grow().Align(Top);
    auto& panel = column.With<ScorePanel>();
    panel.avatarsAtlas = MatchIcons();
    // Must be set before the head is built, since the head's box takes its colour from here.
    panel.teamColor = defenders ? Theme::Defenders : Theme::Attackers;
    panel.rect = RectTransform::Of(column.Object());

    const Node head = column.AddBox("Head", panel.teamColor, 8).Height(88);
    const Node headRow = head.AddRow("Row", 16).Fill({24, 0, 24, 0});
    headRow.AddIcon("Icon", defenders ? Icons::Shield : Icons::Bomb, 40, Theme::Text);
    headRow.AddLabel("Team", Key(defenders ? "ScoreDefenders" : "ScoreAttackers"), Theme::Heading).Grow();
    panel.labelTeamScore = headRow.AddLabel("Score", "0", {56, true, false, Theme::Text}).Get<Label>();

    const Node titles = column.AddRow("Titles", 16).Height(40).Pad({20, 0, 20, 0});
    // Skips the avatar, one gap and the flag of the rows below, 112 in all. If the size of either
    // picture changes, this has to change with it.
    titles.AddSpace(48 + 16 + 48);
    titles.AddLabel("Player", Key("ScorePlayer"), Theme::Caption).Grow();
    AddScoreColumns(titles.AddRow("Columns", 0), Theme::Caption, Key("ScoreKills"), Key("ScoreDeaths"),
                    Key("ScoreMoney"));

    const Node list = column.AddColumn("List", 4);
    // While rect covers the whole column with its head and titles, this covers just the player
    // rows, 8 * 60 + 7 * 4 = 508 high.
    panel.teamListRect = RectTransform::Of(list.Object());
    for (int i = 0; i < ScoreRows; ++i) {
        BuildScoreRecord(list, i, panel);
    }
    return panel;
}

void BuildScoreScreen(SceneObject& root, ScoreScreen& screen) {
    // An overlay over the match: it takes no clicks, so that the HUD under it keeps working.
    const Node canvas = Node(root).Fill();
    canvas.AddBox("Dim", Theme::Ink.WithAlpha(0.45f), 0);
    const Node window = canvas.AddPanel("Window").At(Top, {0, 176}).Width(1760).HugHeight().Row(32).Pad(24).Align(Top);
    window.Get<ImageView>().Tint = Colors::White.WithAlpha(0.96f);
    screen.windowRect = RectTransform::Of(window.Object());
    // Both panels grow alike, so each gets (1760 - 2 * 24 - 32) / 2 = 840 of the window's width.
    screen.scorePanelCT = BuildScorePanel(window, "Defenders", PlayerTeam::RizuruvTerrorist);
    screen.scorePanelT = BuildScorePanel(window, "Attackers", PlayerTeam::Terrorist);
}

// The buy menu

struct Category {
    ShopCategory Value;
    // Serves twice, as the name of the tile's node and as the text key of its label.
    const char* Key;
    char32_t Icon;
};

// The order here is the order of the tiles on the page and of the entries in buttonsCategories.
constexpr Category Categories[] = {{ShopCategory::Pistol, "ShopPistols", Icons::Crosshair},
                                   {ShopCategory::Shotgun, "ShopShotguns", Icons::Fire},
                                   {ShopCategory::SMG, "ShopSmgs", Icons::Bolt},
                                   {ShopCategory::Rifle, "ShopRifles", Icons::Target},
                                   {ShopCategory::Heavy, "ShopHeavy", Icons::Scope},
                                   {ShopCategory::Machinegun, "ShopMachineguns", Icons::Shield},
                                   {ShopCategory::Equipment, "ShopEquipment", Icons::Bomb}};

// Builds an offer tile with no weapon in it yet: name and price are empty. The button gets one
// colour for the enabled and one for the disabled state of its background, icon and price, so the
// same tile can show either.
void BuildOffer(Node grid, int index, WeaponShopScreen& screen, SpritesDatabase& icons) {
    const Node tile = grid.AddTile("Offer" + std::to_string(index));
    auto& button = tile.With<WeaponShopItemButton>();
    button.iconsDatabase = icons;
    button.imageBackground = tile.Get<ImageView>();
    // Tints of the panel's own colour.
    button.backEnabledColor = Colors::White;
    button.backDisabledColor = Color(0.55f, 0.55f, 0.6f, 1);
    button.iconEnabledColor = Theme::Text;
    button.iconDisabledColor = Theme::Faint;
    button.priceEnabledColor = Theme::Accent;
    const Node content = tile.AddColumn("Content", 8).Fill(24).Align(Left);
    button.labelName = content.AddLabel("Name", "", Theme::Heading).Get<Label>();
    button.imageIcon = content.AddPicture("Icon").Grow().Get<ImageView>();
    button.labelPrice = content.AddLabel("Price", "", Theme::Price).Get<Label>();
    button.imageFrameGeneric = tile.AddFrame("Generic", Theme::Line, 2).Object();
    // This frame is not added here: it comes with the tile from AddTile and is found by its name.
    button.imageFrameSelected = tile["Selected"].Object();
    screen.buttonsWeapons.emplace_back(button);
}

// The name is both the panel's node name and the text key of its hint, so a renamed slot needs a
// text under the new key.
void BuildSlot(Node strip, const char* name, WeaponType type, WeaponShopScreen& screen, SpritesDatabase& icons) {
    const Node panel = strip.AddPanel(name).Size(300, 136);
    auto& slot = panel.With<WeaponShopInventorySlot>();
    slot.iconsDatabase = icons;
    slot.slotType = type;
    slot.colorEmpty = Theme::Faint;
    slot.colorEquipped = Theme::Text;
    slot.imageHighlight = panel.AddFrame("Highlight", Theme::Line, 2).Object();
    const Node column = panel.AddColumn("Content", 4).Fill({16, 10, 16, 12});
    const Node top = column.AddRow("Top", 8);
    slot.labelHint = top.AddLabel("Hint", Key(name), Theme::Caption).Get<Label>();
    top.AddSpace();
    slot.labelName = top.AddLabel("Name", "", {24, true, false, Theme::Text}).Get<Label>();
    slot.imageIcon = column.AddPicture("Icon").Grow().Get<ImageView>();
    screen.inventorySlots.emplace_back(slot);
}

void BuildWeaponShopScreen(SceneObject& root, WeaponShopScreen& screen) {
    // The offers and slots are all given this one database, so it has to exist before the first of
    // them is built.
    auto& icons = root.Add<SpritesDatabase>();
    icons.Atlases = {WeaponIconsAtlas()};
    const Node canvas = Node(root).Fill();
    const Node backdrop = canvas.AddBackdrop(0.72f);
    // The backdrop is a button of its own for clicks beside the page's controls. The page is added
    // after it and so lies above it.
    screen.closeBackground = backdrop.Clickable().Get<Button>();
    const Node page = canvas.AddPage();

    // The header: back on the weapons page, the page's title, the money and the close button.
    const Node header = page.AddRow("Header", 28).Dock(Top, Theme::ControlSize);
    screen.backButton = header.AddIconButton("Back", Icons::Back).Get<Button>();
    const Node titles = header.Add("Titles").Grow();
    const Node main = titles.Add("Main").Fill();
    screen.menuHeaderMainContainer = main.Object();
    // The two titles take the same space. The category's starts hidden, in step with the weapons
    // page below, so the menu begins on the categories.
    screen.categoriesTitle = main.AddLabel("Title", Key("ShopTitle"), Theme::Title).Fill().Object();
    screen.weaponsTitle = main.AddLabel("Category", "", Theme::Title).Fill().Hidden().Get<Label>();
    screen.menuHeaderSubContainer = titles.Add("Sub").Fill().Object();
    screen.moneyLabel = header.AddLabel("Money", "0$", {56, true, false, Theme::Accent}).Get<Label>();
    screen.closeButton = header.AddIconButton("Close", Icons::Close).Get<Button>();
    // The match's corner buttons, the scoreboard's and the settings', stay in front of every screen.
    header.AddSpace(CornerButtons);

    // The insets are the heights of the header and the foot with 40 to spare, so 136 + 40 = 176 at
    // the bottom. The 136 is also written out in the notice area, the foot and BuildSlot, and a
    // new height must go into all of them.
    const Node body = page.Add("Body").Fill({0, Theme::ControlSize + 40, 0, 136 + 40});
    const Node categoriesPage = body.Add("CategoriesPage").Fill().Grid({400, 200}, 24).Align(Top);
    for (const Category& category : Categories) {
        const Node tile = categoriesPage.AddTile(category.Key);
        auto& button = tile.With<WeaponShopCategoryButton>();
        button.Category = category.Value;
        const Node content = tile.AddColumn("Content", 16).Fill(24).Align(Center);
        content.AddIcon("Icon", category.Icon, 56, Theme::Accent);
        content.AddLabel("Label", Key(category.Key), Theme::Heading).Align(Center);
        screen.buttonsCategories.emplace_back(button);
    }
    screen.categoriesContainer = categoriesPage.Object();

    // Fills the same body as the category page, so the two must not be visible together.
    const Node weaponsPage = body.Add("WeaponsPage").Fill().Hidden();
    const Node offers = weaponsPage.Add("Offers").Fill().Grid({400, 440}, 24, 3).Align(TopLeft);
    for (int i = 0; i < OfferButtons; ++i) {
        BuildOffer(offers, i, screen, icons);
    }
    screen.weaponsContainer = weaponsPage.Object();

    // Between the offers, a single row in every category, and the foot: the match's notices lie there.
    screen.noticeArea = RectTransform::Of(page.Add("NoticeArea").Dock(Bottom, 120, 136 + 24).Object());

    // The foot: the three held weapons, the bonus note, rebuy and autobuy.
    const Node foot = page.AddRow("Foot", 16).Dock(Bottom, 136);
    BuildSlot(foot, "SlotSecondary", WeaponType::Secondary, screen, icons);
    BuildSlot(foot, "SlotPrimary", WeaponType::Primary, screen, icons);
    BuildSlot(foot, "SlotGrenade", WeaponType::Grenade, screen, icons);
    foot.AddSpace();
    // The whole row is clickable, which gives it the Button fetched below. It holds two groups,
    // one for each state of the bonus, and bonusLabel is given both.
    const Node bonus = foot.AddRow("BonusCash", 0).Height(Theme::ControlSize).Clickable();
    auto& bonusLabel = bonus.With<WeaponShopBonusLabel>();
    const Node on = bonus.AddRow("Enabled", 12).Pad({16, 0});
    on.AddIcon("Icon", Icons::Gift, 36, Theme::Good);
    on.AddLabel("Label", Key("BonusCashOn"), {26, true, false, Theme::Good});
    const Node off = bonus.AddRow("Disabled", 12).Pad({16, 0});
    off.AddIcon("Icon", Icons::Gift, 36, Theme::Dim);
    off.AddLabel("Label", Key("BonusCashOff"), {26, false, false, Theme::Dim});
    bonusLabel.groupEnabled = on.Object();
    bonusLabel.groupDisabled = off.Object();
    screen.bonusCashLabel = bonusLabel;
    screen.bonusCashButton = bonus.Get<Button>();
    // Rebuy is two buttons, one normal and one sunken with red text, instead of one that changes
    // its look. Both start hidden and without text. Their labels are looked up by the name
    // AddButton gives them.
    const Node rebuy = foot.AddButton("Rebuy", "", Look::Normal, Icons::Reload).Hidden();
    screen.rebuyEnabledButton = rebuy.Get<Button>();
    screen.rebuyLabelEnabled = rebuy["Label"].Get<Label>();
    const Node rebuyOff = foot.AddButton("RebuyDisabled", "", Look::Sunken, Icons::Reload).Hidden();
    rebuyOff["Label"].Tint(Theme::Danger);
    screen.rebuyDisabledButton = rebuyOff.Get<Button>();
    screen.rebuyLabelDisabled = rebuyOff["Label"].Get<Label>();
    screen.autobuyButton = foot.AddButton("Autobuy", Key("Autobuy"), Look::Accent, Icons::Cart).Get<Button>();
}

} // namespace

void RegisterMatchScreens() {
    // The type in brackets is the screen component that the builder receives next to the root
    // object.
    RegisterScreen<ScoreScreen>(BuildScoreScreen);
    RegisterScreen<WeaponShopScreen>(BuildWeaponShopScreen);
}

} // namespace kovar
