/*
 * Builds the node trees of the ladder, the premium shop, the rating screen and the reward, hint,
 * avatar, flag and name popups. Each builder receives a root object and a screen, adds nodes under
 * the root and stores handles to the ones the screen works with. Prize tiles, shop tiles and
 * picker tiles come from shared helpers, while ladder rows and picker options are left as
 * templates for later use. The icon atlases are shared by name, and a flag for each keeps its
 * maker from being added twice. RegisterLadderScreens hands the builders over.
 */
#include "content/screens/ladder_screens.h"

#include "content/screens/item_icons.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/render/image.h"
#include "engine/scene/per_engine.h"
#include "ui/framework/gui_screen.h"
#include "ui/framework/kit/kit.h"
#include "ui/menu/choose_reward_popup.h"
#include "ui/menu/ladder_hint_popup.h"
#include "ui/menu/ladder_screen.h"
#include "ui/menu/profile_popups.h"
#include "ui/menu/rate_us_screen.h"
#include "ui/shop/premium_shop_screen.h"

#include <array>
#include <filesystem>

namespace kovar {

using namespace kit;

namespace {

// League rows and rating marks are this wide, and league headers start at this width, which keeps
// the three lanes of the ladder aligned. A row's inner width is 500 - 2*8 - 2*24 = 436; two prize
// tiles and two gaps of 16 take 2*176 + 32 = 384, which leaves 52 for the word between the tiles.
constexpr float LeagueWidth = 500;
constexpr float PrizeTileWidth = 176;
constexpr float PrizeTileHeight = 300;
constexpr float VaultWidth = 480;
constexpr float OptionSize = 132;
/// Where the flags package puts its pictures.
constexpr std::string_view FlagsFolder = "/usr/share/iso-flags-png-320x240";

/// The glyph that stands for an item, by the start of its icon's name.
char32_t ItemGlyph(std::string_view name) {
    // The first matching prefix wins. A name such as "item_lootbox_x" does not begin with
    // "lootbox", so that form has its own test. Anything unmatched becomes a gift, so the caller
    // gets a glyph for every name.
    if (name.starts_with("weapon_")) {
        return Icons::Crosshair;
    }
    if (name.starts_with("lootbox") || name.starts_with("item_lootbox")) {
        return Icons::Crate;
    }
    if (name.starts_with("avatar_")) {
        return Icons::User;
    }
    if (name.starts_with("flag_")) {
        return Icons::Flag;
    }
    if (name.starts_with("t_") || name.starts_with("ct_")) {
        return Icons::Shield;
    }
    if (name.starts_with("vault")) {
        return Icons::Key;
    }
    return Icons::Gift;
}

// Set on the first call of ItemIcons, so that the glyph maker is added once; AddPrizeTile and
// AddShopTile call ItemIcons again for each tile they build.
const PerEngine<bool> ItemIconsMade;

/// The items' own pictures, with a glyph for what has none (a flag, the vault). The glyphs come after the pictures
/// in the shared atlas, so that opening the ladder first cannot hide the models' icons from every other screen.
std::shared_ptr<SpriteAtlas> ItemIcons() {
    // ItemGlyph has an answer for any name. Were its maker added first, the probe for
    // "lootbox_supply" in ItemIconAtlas would find a glyph and MakeIcon would never be attached,
    // so ItemIconAtlas has to be called before the maker is added.
    const std::shared_ptr<SpriteAtlas> atlas = ItemIconAtlas();
    if (!std::exchange(*ItemIconsMade, true)) {
        atlas->AddMaker([](std::string_view name) { return Sprite::FromGlyph(std::string(name), ItemGlyph(name)); });
    }
    return atlas;
}

/// Avatars are glyphs of the icon font on a rounded square; flags are the pictures of the flags package.
char32_t AvatarGlyph(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, char32_t>, 16> glyphs{{{"avatar_anchor", 0xF13D},
                                                                                   {"avatar_bolt", 0xF0E7},
                                                                                   {"avatar_bomb", 0xF1E2},
                                                                                   {"avatar_bug", 0xF188},
                                                                                   {"avatar_diamond", Icons::Gem},
                                                                                   {"avatar_eye", Icons::Eye},
                                                                                   {"avatar_fire", 0xF06D},
                                                                                   {"avatar_heart", Icons::Heart},
                                                                                   {"avatar_leaf", 0xF06C},
                                                                                   {"avatar_paw", 0xF1B0},
                                                                                   {"avatar_plane", 0xF072},
                                                                                   {"avatar_rocket", 0xF135},
                                                                                   {"avatar_shield", Icons::Shield},
                                                                                   {"avatar_star", Icons::Star},
                                                                                   {"avatar_trophy", Icons::Trophy},
                                                                                   {"avatar_user", Icons::User}}};
    // The search is for the whole name, prefix included; names missing from the table fall back to
    // the user glyph.
    const auto* found = std::ranges::find(glyphs, name, &std::pair<std::string_view, char32_t>::first);
    return found != glyphs.end() ? found->second : Icons::User;
}

const PerEngine<bool> AvatarIconsMade;
const PerEngine<bool> FlagIconsMade;
const PerEngine<bool> LeagueIconsMade;

} // namespace

// Answers any name: one ending in "diamond" gets a gem, every other one a shield. Each sprite
// carries the name it was asked for, even where the glyph is the same.
std::shared_ptr<SpriteAtlas> LeagueIcons() {
    const std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::Named("LeagueIcons");
    if (!std::exchange(*LeagueIconsMade, true)) {
        atlas->AddMaker([](std::string_view name) {
            return Sprite::FromGlyph(std::string(name), name.ends_with("diamond") ? Icons::Gem : Icons::Shield);
        });
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> AvatarIcons() {
    const std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::Named("AvatarIcons");
    if (!std::exchange(*AvatarIconsMade, true)) {
        atlas->AddMaker([](std::string_view name) -> SpritePtr {
            // This test has to precede the prefix test, because "avatar_background" also begins
            // with "avatar_" and would otherwise become a user glyph.
            if (name == "avatar_background") {
                return Sprite::FromShape(std::string(name), {.Radius = 24});
            }
            return name.starts_with("avatar_") ? Sprite::FromGlyph(std::string(name), AvatarGlyph(name)) : nullptr;
        });
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> FlagIcons() {
    const std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::Named("FlagIcons");
    if (!std::exchange(*FlagIconsMade, true)) {
        atlas->AddMaker([](std::string_view name) -> SpritePtr {
            if (!name.starts_with("flag_")) {
                return nullptr;
            }
            // Drops the five characters of "flag_", so "flag_se" leads to se.png in FlagsFolder.
            // The path is worked out here and copied into the painter, because the name's view may
            // not outlast this call.
            const std::filesystem::path file =
                std::filesystem::path(FlagsFolder) / (std::string(name.substr(5)) + ".png");
            return Sprite::Painted(std::string(name), [file] {
                // A picture that can't be loaded gives a one-pixel image, so a missing flags
                // package costs the pictures and not the whole popup.
                std::optional<Image> image = Image::LoadPng(file);
                return image ? std::move(*image) : Image(1, 1);
            });
        });
    }
    return atlas;
}

namespace {

/// A prize tile: its icon and name over a band of its rarity's colour.
LadderRewardElement& AddPrizeTile(Node parent, std::string name, const Handle<LadderScreen>& screen) {
    // The tile is both the drawn card and the click target, and LadderRewardElement sits on it.
    // The returned reference lets the caller adjust the element further; screen may be null, as it
    // is in the reward popup.
    const Node tile = parent.AddTile(std::move(name)).Size(PrizeTileWidth, PrizeTileHeight).Column(8).Pad(16);
    auto& element = tile.With<LadderRewardElement>();
    element.Screen = screen;
    element.SpriteAtlas = ItemIcons();
    element.Icon = tile.AddPicture("Icon").Height(170);
    element.NameLabel = tile.AddLabel("Name", {}, Theme::Caption).Wrap().Align(Center).Grow();
    element.Background =
        tile.AddBox("Rarity", Theme::Text, 3).Float().Region(BottomLeft, BottomRight, {12, 10, 12, 0}).Height(6);
    element.OwnedTick = tile.AddBadge("Owned", {}, Theme::Good).Hidden();
    tile["Owned"].AddIcon("Tick", Icons::Check, 24, Theme::Ink);
    const Node vault = tile.AddFrame("Vault", Theme::Accent, 4).Float().Hidden();
    vault.AddBadge("Lock", {}, Theme::Accent).AddIcon("Icon", Icons::Lock, 22, Theme::Ink);
    element.VaultBorder = vault;
    tile.OnClick(&element, &LadderRewardElement::OnClick);
    return element;
}

// Template for a header above the leagues. It starts one league wide and passes that width on in
// OneLeagueSizeInPixels; both must agree with the width used in BuildLeagueRow, or the headers
// drift from the leagues beneath them.
void BuildLeagueGroup(SceneObject& root) {
    const Node header = Node(root).Fill().Row(16).Pad({24, 0}).Align(Left).Width(LeagueWidth);
    auto& group = header.With<LadderLeagueGroupScreenElement>();
    group.OneLeagueSizeInPixels = LeagueWidth;
    group.IconsDatabase = LeagueIcons();
    group.Icon = header.AddPicture("Icon").Size(56);
    group.Name = header.AddLabel("Name", {}, Theme::Heading);
    group.Background =
        header.AddBox("Band", Theme::Line, 3).Float().Region(BottomLeft, BottomRight, {8, 0, 8, 0}).Height(6);
}

// Template for one league's card. The panel holds two alternative columns, one for prizes still to
// be had and one for prizes received, and the second starts hidden. Both contain a row of two
// tiles, a spacer and a strip at the bottom, so the card keeps its shape when one replaces the
// other.
void BuildLeagueRow(SceneObject& root, const Handle<LadderScreen>& screen) {
    const Node slot = Node(root).Fill().Row(0).Pad({8, 0}).Width(LeagueWidth);
    const Node panel = slot.AddPanel("Panel").Grow().Column(20).Pad(24);
    auto& row = slot.With<LadderLeagueScreenElement>();
    row.Screen = screen;

    const Node top = panel.AddRow("Top", 16);
    row.LeagueNameLabel = top.AddLabel("Name", {}, Theme::Strong);
    top.AddSpace();
    row.MaxRatingLabel = top.AddLabel("MaxRating", {}, Theme::Caption);
    // Indexing with "Fill" picks the inner part that shows the progress, while Height acts on the
    // bar itself and so has to come before it.
    row.Progressbar = panel.AddBar("Progress", Theme::Accent, 0).Height(10)["Fill"];

    const Node available = panel.AddColumn("Available", 20).Grow();
    row.AvailablePrizesContainer = available;
    const Node prizes = available.AddRow("Prizes", 16).Align(Center);
    row.PrizeAAvailable = AddPrizeTile(prizes, "PrizeA", screen);
    prizes.AddLabel("Or", Key("LadderOr"), Theme::Caption);
    row.PrizeBAvailable = AddPrizeTile(prizes, "PrizeB", screen);
    available.AddSpace();
    const Node claim = available.AddButton("Claim", Key("LadderClaim"), Look::Accent, Icons::Gift);
    row.ClaimButton = claim;
    row.ClaimButtonRect = claim;
    // This line and the claim button share the end of the column, and neither is hidden here: both
    // stay visible until one is turned off through RewardIsUnreached or ClaimButtonRect.
    const Node unreached = available.AddRow("Unreached", 12).Height(Theme::ControlSize).Align(Center);
    unreached.AddIcon("Lock", Icons::Lock, 32, Theme::Dim);
    unreached.AddLabel("Text", Key("LadderUnreached"), Theme::Caption);
    row.RewardIsUnreached = unreached;

    const Node received = panel.AddColumn("Received", 20).Grow().Hidden();
    row.ReceivedPrizesContainer = received;
    const Node got = received.AddRow("Prizes", 16).Align(Center);
    row.PrizeChosen = AddPrizeTile(got, "Chosen", screen);
    row.PrizeVault = AddPrizeTile(got, "InVault", screen);
    received.AddSpace();
    const Node done = received.AddRow("Done", 12).Height(Theme::ControlSize).Align(Center);
    done.AddIcon("Tick", Icons::Check, 32, Theme::Good);
    done.AddLabel("Text", Key("LadderClaimed"), Theme::Caption);
}

// Template for a rating mark. It is one league wide and aligned right, so its tick ends on the
// boundary between two leagues: the first mark's at 500, the second's at 1000.
void BuildMark(SceneObject& root) {
    const Node mark = Node(root).Fill().Row(8).Align(Right).Width(LeagueWidth);
    auto& element = mark.With<LadderMarkElement>();
    element.Amount = mark.AddLabel("Amount", {}, Theme::Strong);
    mark.AddLabel("R", "R", Theme::Caption);
    mark.AddBox("Tick", Theme::Line, 2).Size(4, 32);
}

void BuildLadderScreen(SceneObject& root, LadderScreen& screen) {
    // The row template below outlives this call, so it keeps a handle to the screen instead of the
    // reference parameter.
    const Handle<LadderScreen> self = screen;
    const Node canvas = Node(root).Fill();
    canvas.AddBackdrop();
    const Node page = canvas.AddPage();
    const Node header = page.AddHeader(Key("Ladder"));
    screen.BackButton = header["Back"];
    const Node timer = header.AddRow("Timer", 12).Align(Right);
    timer.AddIcon("Clock", Icons::Clock, 32, Theme::Dim);
    auto& seasonTimer = timer.With<LadderSeasonTimer>();
    seasonTimer.RemainTimeLabel = timer.AddLabel("Remain", {}, Theme::Strong);
    seasonTimer.Image = timer.AddBar("Drain", Theme::Accent, 1).Size(160, 8)["Fill"];

    const Node body = page.AddBody().Row(32);
    // The strip takes the width the vault panel leaves. Its three lanes lie in one scrolled
    // column, so headers, leagues and marks move together.
    const Node strip = body.AddScrollList("Strip", Horizontal, 0).Grow();
    screen.ScrollRect = strip;
    const Node lanes = strip.Content().AddColumn("Lanes", 16).Align(TopLeft);
    screen.GroupsParent = lanes.AddRow("Groups", 0).Height(80);
    const Node leagues = lanes.AddRow("Leagues", 0).Grow();
    screen.LeaguesParent = leagues;
    screen.MarksParent = lanes.AddRow("Marks", 0).Height(48);
    // Only the leagues lane has this fixed space of 100; the lanes of headers and marks do not. It
    // is created before any league row exists, so rows appended afterwards come behind it unless
    // the order is changed.
    screen.EndSpacing = leagues.Add("EndSpacing").Width(100);
    screen.LadderLeagueGroupScreenElementTemplate = BuildLeagueGroup;
    screen.LadderLeagueScreenElementTemplate = [self](SceneObject& row) { BuildLeagueRow(row, self); };
    screen.LadderMarkElementTemplate = BuildMark;

    const Node vault = body.AddPanel("Vault").Width(VaultWidth).Column(24).Pad(32).Align(Top);
    auto& vaultView = vault.With<LadderVault>();
    vaultView.LockedVaultColor = Theme::Line;
    vaultView.UnlockedVaultColor = Theme::Accent;
    // A radius of 80 on a square of 160 makes the door a full circle. It starts in the same colour
    // as LockedVaultColor.
    const Node door = vault.AddBox("Door", Theme::Line, 80).Size(160);
    vaultView.VaultBackground = door;
    door.AddIcon("Icon", Icons::Key, 72, Theme::Ink).At(Center);
    vaultView.VaultModeLabel = vault.AddLabel("Mode", {}, Theme::Heading).Align(Center);
    vaultView.VaultItemsRizuruv = vault.AddLabel("Stash", {}, Theme::Body).Wrap().Align(Center);
    screen.VaultHintLabel = vault.AddLabel("Hint", Key("LadderVaultHint"), Theme::Caption).Wrap().Align(Center);
    vault.AddSpace();
    // The block wraps the button so that each can be handled separately: LadderVault holds the
    // block, the screen holds the button.
    const Node unlock = vault.AddColumn("Unlock", 16);
    vaultView.UnlockVaultBlock = unlock;
    screen.UnlockVaultButton = unlock.AddButton("UnlockVault", Key("UnlockVault"), Look::Normal, Icons::Unlock);
    unlock["UnlockVault/Icon"].Tint(Theme::Accent);
}

void BuildChooseRewardPopup(SceneObject& root, ChooseRewardPopup& popup) {
    const Node dialog = Node(root).Blocking().AddDialog(Key("ChooseRewardCaption"), 1000);
    dialog.AddLabel("Message", Key("ChooseRewardText"), Theme::Body).Wrap().Align(Center);
    const Node prizes = dialog.AddRow("Prizes", 48).Align(Center);
    const auto addOption = [&](const char* name, Handle<Button>& button, Handle<CanvasGroup>& group) {
        const Node option = prizes.AddColumn(name, 0);
        group = option.With<CanvasGroup>();
        // No ladder screen is passed, and the description is switched off. The same tile is then
        // fetched by name as the button of this choice, while the CanvasGroup sits on the column
        // around it and so covers the whole tile.
        auto& view = AddPrizeTile(option, "Prize", nullptr);
        view.ShowDescription = false;
        button = option["Prize"];
        return &view;
    };
    popup.PrizeAView = addOption("A", popup.PrizeA, popup.CanvasGroupA);
    popup.PrizeBView = addOption("B", popup.PrizeB, popup.CanvasGroupB);
    const Node buttons = dialog.AddButtonRow();
    popup.ClaimBothButton = buttons.AddButton("ClaimBoth", Key("ChooseRewardClaimBoth"), Look::Normal, Icons::Key);
    popup.ClaimButton = buttons.AddButton("Claim", Key("LadderClaim"), Look::Accent);
}

void BuildLadderHintPopup(SceneObject& root, LadderHintPopup& popup) {
    const Node dialog = Node(root).AddBox("Veil", Theme::Ink.WithAlpha(0.62f), 0).Blocking().AddDialog({}, 760);
    const Node icon = dialog.AddPanel("Icon", Look::Sunken).Size(220);
    popup.IconGroup = icon.With<CanvasGroup>();
    popup.IconImage = icon.AddPicture("Picture").Size(140).At(Center);
    popup.BackgroundImage =
        icon.AddBox("Rarity", Theme::Text, 3).Float().Region(BottomLeft, BottomRight, {16, 12, 16, 0}).Height(8);
    // This binding relies on AddDialog making its Title node even for the empty caption given
    // above.
    popup.LabelText = dialog["Title"];
    popup.DescriptionText = dialog.AddLabel("Description", {}, Theme::Body).Wrap().Align(Center);
    popup.OKButton = dialog.AddButtonRow().AddButton("OK", Key("OK"), Look::Accent);
}

// Gives the shop's backgrounds one shape, with the same radius and border width, so switching
// between them changes the colours alone.
SpritePtr ShapeSprite(std::string name, Color fill, Color border) {
    return Sprite::FromShape(std::move(name),
                             {.Fill = fill, .Radius = Theme::Radius, .BorderWidth = 2, .Border = border});
}

/// A product tile. The price, the "owned" line and the advert line share the buy button.
Handle<PremiumShopItem> AddShopTile(Node parent, std::string name, Vec2 size, float iconSize) {
    const Node tile = parent.AddPanel(std::move(name)).Size(size.x, size.y).Column(16).Pad(24).Align(Top);
    auto& item = tile.With<PremiumShopItem>();
    item.SpriteAtlas = ItemIcons();
    item.Backround = tile;
    item.BgGenericSprite = ShapeSprite("ShopBgGeneric", Theme::Panel, Theme::Line);
    item.BgCommonSprite = ShapeSprite("ShopBgCommon", Theme::Raised, Theme::Line);
    item.BgRareSprite = ShapeSprite("ShopBgRare", Color::Hex(0x17263A), Theme::Defenders);
    item.BgCoinsSprite = ShapeSprite("ShopBgCoins", Color::Hex(0x2A2414), Theme::Accent);
    item.BgLockedSprite = ShapeSprite("ShopBgLocked", Theme::Ink, Theme::Line);
    item.ButtonActiveSprite = Sprite::FromShape("ShopButtonActive", Theme::ButtonShape(Look::Accent));
    item.ButtonInactiveSprite = Sprite::FromShape("ShopButtonInactive", Theme::ButtonShape(Look::Sunken));

    item.Image = tile.AddPicture("Icon").Height(iconSize);
    item.HintLabel = tile.AddLabel("Name", {}, Theme::Strong).Wrap().Align(Center);
    tile.AddSpace();
    item.League = tile.AddIcon("League", Icons::Trophy, 40, Theme::Accent).Float().At(TopLeft, {16, 16}).Hidden();
    item.NotificationNew = tile.AddBadge("New", Key("ShopNew"), Theme::Accent).Hidden();
    item.NotificationGeneric = tile.AddBadge("Notice", "!", Theme::Danger).Hidden();

    const Node buy = tile.AddButton("Buy", {}, Look::Accent);
    // The button's own label would otherwise stand beside the Labels row, which carries the price,
    // owned and advert texts.
    buy["Label"].Hidden();
    item.Button = buy;
    item.ButtonImage = buy;
    const Node labels = buy.AddRow("Labels", 0).Align(Center);
    item.LabelsRect = labels;
    // Price is the group shown at first, with "N/A" until a price is set; Owned and WatchAd start
    // hidden. Each group has a handle of its own so that one can replace another, and LabelsRect
    // covers the row around them.
    const Node price = labels.AddRow("Price", 8);
    item.PriceLabelRect = price;
    item.PriceLabel = price.AddLabel("Text", "N/A", {34, true, false, Theme::Ink});
    const Node owned = labels.AddRow("Owned", 12).Hidden();
    item.LockedLabelRect = owned;
    owned.AddIcon("Tick", Icons::Check, 30, Theme::Good);
    owned.AddLabel("Text", Key("ShopOwned"), {30, true, false, Theme::Dim});
    const Node advert = labels.AddRow("WatchAd", 12).Hidden();
    item.WatchAdLabelRect = advert;
    advert.AddIcon("Play", Icons::Video, 30, Theme::Ink);
    advert.AddLabel("Text", Key("ShopWatchAd"), {30, true, false, Theme::Ink});
    return item;
}

void BuildPremiumShopScreen(SceneObject& root, PremiumShopScreen& screen) {
    const Node canvas = Node(root).Fill();
    canvas.AddBackdrop();
    const Node page = canvas.AddPage();
    const Node header = page.AddHeader(Key("Shop"));
    screen.BackButton = header["Back"];
    const Node body = page.AddBody().Row(32).Align(Top);
    const Node pass = body.AddColumn("SeasonPass", 16).Width(560);
    pass.AddLabel("Caption", Key("ShopSeasonPass"), Theme::Heading);
    screen.SeasonpassItem = AddShopTile(pass, "Pass", {560, 640}, 260);
    // The description belongs to the pass alone, so it is added after the shared tile is built.
    // Sibling index 2 moves it from the end to just after Icon (0) and Name (1), ahead of the
    // spacer that pushes the button down.
    pass["Pass"]
        .AddLabel("About", Key("store_vault_pass_description"), Theme::Caption)
        .Wrap()
        .Align(Center)
        .Object()
        .SetSiblingIndex(2);

    const Node cases = body.AddColumn("Cases", 16).Grow();
    cases.AddLabel("Caption", Key("ShopCases"), Theme::Heading);
    const Node grid = cases.AddScrollGrid("Grid", {320, 360}, 24).Grow();
    // Six tiles are made up front and appended in order, so Case1 comes first in the list and
    // Case6 last. The tile size has to equal the grid's cell of 320 by 360.
    for (int index = 0; index < 6; ++index) {
        screen.LootboxesItems.push_back(
            AddShopTile(grid.Content(), "Case" + std::to_string(index + 1), {320, 360}, 120));
    }
}

/// A picker's tile: a picture on a background, with a frame when chosen, a tick when worn and a lock.
void BuildOptionTile(SceneObject& root, Vec2 size, float inset) {
    // The outer node carries CustomizationOptionButton, and the face carries the visuals and the
    // click. The inset sets the picture's size: for an avatar 132 - 2*30 = 72 each way, for a flag
    // 176 - 2*22 = 132 by 132 - 2*22 = 88.
    const Node tile = Node(root).Size(size.x, size.y);
    auto& option = tile.With<CustomizationOptionButton>();
    const Node face = tile.AddTile("Face");
    option.BackgroundImage = face.AddBox("Background", Theme::Raised, 24).Fill({8, 8, 8, 8});
    option.IconImage = face.AddPicture("Icon").Fill({inset, inset, inset, inset});
    option.SelectionMark = face["Selected"];
    const Node used = face.AddBadge("Used", {}, Theme::Good);
    used.AddIcon("Tick", Icons::Check, 22, Theme::Ink);
    option.UsageMark = used;
    // Added after the picture and the tick, and partly transparent, so that the picture of a
    // locked option can still be made out.
    const Node lock = face.AddBox("Lock", Theme::Ink.WithAlpha(0.7f), 24).Fill({8, 8, 8, 8});
    lock.AddIcon("Icon", Icons::Lock, 40, Theme::Dim).At(Center);
    option.LockMark = lock;
    face.OnClick(&option, &CustomizationOptionButton::Click);
}

/// A dialog with a grid of tiles and Apply and Close. Children: "Grid", "Buttons/Close", "Buttons/Apply".
Node AddPickerDialog(SceneObject& root, const char* title, Vec2 cell) {
    // Callers fetch their parts from the returned dialog by path, so renaming a child here breaks
    // their lookups. The cell has to match the size that the caller's option template builds.
    const Node dialog = Node(root).Blocking().AddDialog(Key(title), 1200);
    // Room for the marks that stand out of the tiles' corners.
    dialog.AddScrollGrid("Grid", cell, 16).Height(560).Content().Pad(16);
    const Node buttons = dialog.AddButtonRow();
    buttons.AddButton("Close", Key("Close"));
    buttons.AddButton("Apply", Key("Apply"), Look::Accent);
    return dialog;
}

void BuildAvatarSelectionPopup(SceneObject& root, AvatarSelectionPopup& popup) {
    const Node dialog = AddPickerDialog(root, "ChooseAvatar", {OptionSize, OptionSize});
    popup.Atlas = AvatarIcons();
    popup.ScrollviewContentRect = dialog["Grid"].Content();
    popup.OptionTemplate = [](SceneObject& tile) { BuildOptionTile(tile, {OptionSize, OptionSize}, 30); };
    popup.CloseButton = dialog["Buttons/Close"];
    popup.ApplyButton = dialog["Buttons/Apply"];
}

void BuildFlagSelectionPopup(SceneObject& root, FlagSelectionPopup& popup) {
    // One size goes to both the grid and the template, so the two can't disagree. The template
    // keeps a copy, since it is used after this function has returned.
    constexpr Vec2 cell{176, OptionSize};
    const Node dialog = AddPickerDialog(root, "ChooseFlag", cell);
    popup.Atlas = FlagIcons();
    popup.ScrollviewContentRect = dialog["Grid"].Content();
    popup.OptionTemplate = [cell](SceneObject& tile) { BuildOptionTile(tile, cell, 22); };
    popup.CloseButton = dialog["Buttons/Close"];
    popup.ApplyButton = dialog["Buttons/Apply"];
}

void BuildChangeNamePopup(SceneObject& root, ChangeNamePopup& popup) {
    const Node dialog = Node(root).Blocking().AddDialog(Key("ChangeName"), 960);
    popup.AvatarAtlas = AvatarIcons();
    const Node current = dialog.AddRow("Current", 24).Align(Center);
    popup.IconImage = current.AddPicture("Avatar").Size(72);
    popup.PlayerNameLabel = current.AddLabel("Name", {}, Theme::Heading);
    const Node input = dialog.AddInputField("Input", {}, 10);
    popup.InputField = input;
    popup.InputPlaceholderText = input["View/Placeholder"];
    popup.RenameRuleHintLabel = dialog.AddLabel("Hint", Key("RenameRuleHint"), Theme::Caption).Wrap().Align(Center);
    const Node buttons = dialog.AddButtonRow();
    popup.CloseButton = buttons.AddButton("Close", Key("Close"));
    popup.ApplyButton = buttons.AddButton("Apply", Key("Apply"), Look::Accent);
    popup.OkButton = buttons.AddButton("OK", Key("OK"), Look::Accent);
}

// The three bodies are alternative pages of one dialog, and just Main is visible at first. Moving
// on means hiding one body and showing another through its handle. The Close button is a child of
// the dialog itself, so hiding a body does not take it away.
void BuildRateUsScreen(SceneObject& root, RateUsScreen& screen) {
    const Node dialog = Node(root).Blocking().AddDialog(Key("RateUsCaption"), 1000);
    screen.ButtonExit = dialog.AddIconButton("Close", Icons::Close, Look::Ghost).Float().At(TopRight, {16, 16});

    const Node main = dialog.AddColumn("Main", 32);
    screen.BodyMain = main;
    main.AddLabel("Text", Key("RateUsText"), Theme::Body).Wrap().Align(Center);
    const Node stars = main.AddRow("Stars", 24).Align(Center);
    const SpritePtr filled = Sprite::FromGlyph("RatingStarFilled", Icons::Star);
    const SpritePtr unfilled = Sprite::FromGlyph("RatingStarUnfilled", Icons::StarOutline);
    // The order matters: StarN is appended as entry N - 1 of RatingButtons, so with an empty list
    // Star1 is at index 0 and Star5 at index 4. All five share the two sprites made above.
    for (int count = 1; count <= 5; ++count) {
        const Node star = stars.AddTile("Star" + std::to_string(count)).Size(112);
        star["Selected"].Float();
        auto& button = star.With<RatingButton>();
        button.Image = star.AddPicture("Icon").Fill({20, 20, 20, 20}).Tint(Theme::Accent);
        button.SpriteFilled = filled;
        button.SpriteUnfilled = unfilled;
        star.OnClick(&button, &RatingButton::Click);
        screen.RatingButtons.emplace_back(button);
    }

    const Node outro = dialog.AddColumn("Outro", 32).Hidden();
    screen.BodyOutro = outro;
    outro.AddLabel("Text", Key("RateUsThanks"), Theme::Body).Wrap().Align(Center);
    screen.ButtonFinish = outro.AddButtonRow().AddButton("Finish", Key("RateUsDone"), Look::Accent);

    const Node additional = dialog.AddColumn("Additional", 32).Hidden();
    screen.BodyAdditional = additional;
    additional.AddLabel("Text", Key("RateUsAdditional"), Theme::Body).Wrap().Align(Center);
    const Node buttons = additional.AddButtonRow();
    screen.ButtonAdditionalLeave = buttons.AddButton("Leave", Key("SurveyLater"));
    screen.ButtonAdditionalContinue = buttons.AddButton("Continue", Key("RateUsSurvey"), Look::Accent);
}

} // namespace

// The builders are local to this source, so this function is the way to reach them from outside.
// The second parameter of each names the screen class it fills; a new builder has no effect until
// it is listed here.
void RegisterLadderScreens() {
    RegisterScreen(BuildRateUsScreen);
    RegisterScreen(BuildChangeNamePopup);
    RegisterScreen(BuildAvatarSelectionPopup);
    RegisterScreen(BuildFlagSelectionPopup);
    RegisterScreen(BuildPremiumShopScreen);
    RegisterScreen(BuildLadderScreen);
    RegisterScreen(BuildChooseRewardPopup);
    RegisterScreen(BuildLadderHintPopup);
}

} // namespace kovar
