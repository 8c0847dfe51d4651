#include "content/screens/ladder_screens.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/scene/per_engine.h"
#include "ui/framework/gui_screen.h"
#include "ui/framework/kit/kit.h"
#include "ui/menu/choose_reward_popup.h"
#include "ui/menu/ladder_hint_popup.h"
#include "ui/menu/ladder_screen.h"
#include "ui/shop/premium_shop_screen.h"

namespace kovar {

using namespace kit;

namespace {

constexpr float LeagueWidth = 500;
constexpr float PrizeTileWidth = 176;
constexpr float PrizeTileHeight = 236;
constexpr float VaultWidth = 440;

/// The glyph that stands for an item, by the start of its icon's name.
char32_t ItemGlyph(std::string_view name) {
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

const PerEngine<bool> ItemIconsMade;
const PerEngine<bool> LeagueIconsMade;

std::shared_ptr<SpriteAtlas> ItemIcons() {
    const std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::Named("ItemIcons");
    if (!std::exchange(*ItemIconsMade, true)) {
        atlas->AddMaker([](std::string_view name) { return Sprite::FromGlyph(std::string(name), ItemGlyph(name)); });
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> LeagueIcons() {
    const std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::Named("LeagueIcons");
    if (!std::exchange(*LeagueIconsMade, true)) {
        atlas->AddMaker([](std::string_view name) {
            return Sprite::FromGlyph(std::string(name), name.ends_with("diamond") ? Icons::Gem : Icons::Shield);
        });
    }
    return atlas;
}

/// A prize tile: its icon and name over a band of its rarity's colour.
LadderRewardElement& AddPrizeTile(Node parent, std::string name, const Handle<LadderScreen>& screen) {
    const Node tile = parent.AddTile(std::move(name)).Size(PrizeTileWidth, PrizeTileHeight).Column(8).Pad(16);
    auto& element = tile.With<LadderRewardElement>();
    element.Screen = screen;
    element.SpriteAtlas = ItemIcons();
    element.Icon = tile.AddPicture("Icon").Height(120);
    element.NameLabel = tile.AddLabel("Name", {}, Theme::Caption).Wrap().Align(Center).Grow();
    element.Background =
        tile.AddBox("Rarity", Theme::Text, 3).Float().Region(BottomLeft, BottomRight, {12, 10, 12, 0}).Height(6);
    element.OwnedTick = tile.AddBadge("Owned", {}, Theme::Good);
    tile["Owned"].AddIcon("Tick", Icons::Check, 24, Theme::Ink);
    const Node vault = tile.AddFrame("Vault", Theme::Accent, 4).Float();
    vault.AddBadge("Lock", {}, Theme::Accent).AddIcon("Icon", Icons::Lock, 22, Theme::Ink);
    element.VaultBorder = vault;
    tile.OnClick(&element, &LadderRewardElement::OnClick);
    return element;
}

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

void BuildLeagueRow(SceneObject& root, const Handle<LadderScreen>& screen) {
    const Node slot = Node(root).Fill().Row(0).Pad({8, 0}).Width(LeagueWidth);
    const Node panel = slot.AddPanel("Panel").Grow().Column(20).Pad(24);
    auto& row = slot.With<LadderLeagueScreenElement>();
    row.Screen = screen;

    const Node top = panel.AddRow("Top", 16);
    row.LeagueNameLabel = top.AddLabel("Name", {}, Theme::Strong);
    top.AddSpace();
    row.MaxRatingLabel = top.AddLabel("MaxRating", {}, Theme::Caption);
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

void BuildMark(SceneObject& root) {
    const Node mark = Node(root).Fill().Row(8).Align(Right).Width(LeagueWidth);
    auto& element = mark.With<LadderMarkElement>();
    element.Amount = mark.AddLabel("Amount", {}, Theme::Strong);
    mark.AddLabel("R", "R", Theme::Caption);
    mark.AddBox("Tick", Theme::Line, 2).Size(4, 32);
}

void BuildLadderScreen(SceneObject& root, LadderScreen& screen) {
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
    const Node strip = body.AddScrollList("Strip", Horizontal, 0).Grow();
    screen.ScrollRect = strip;
    const Node lanes = strip.Content().AddColumn("Lanes", 16).Align(TopLeft);
    screen.GroupsParent = lanes.AddRow("Groups", 0).Height(80);
    const Node leagues = lanes.AddRow("Leagues", 0).Grow();
    screen.LeaguesParent = leagues;
    screen.MarksParent = lanes.AddRow("Marks", 0).Height(48);
    screen.EndSpacing = leagues.Add("EndSpacing").Width(100);
    screen.LadderLeagueGroupScreenElementTemplate = BuildLeagueGroup;
    screen.LadderLeagueScreenElementTemplate = [self](SceneObject& row) { BuildLeagueRow(row, self); };
    screen.LadderMarkElementTemplate = BuildMark;

    const Node vault = body.AddPanel("Vault").Width(VaultWidth).Column(24).Pad(32).Align(Top);
    auto& vaultView = vault.With<LadderVault>();
    vaultView.LockedVaultColor = Theme::Line;
    vaultView.UnlockedVaultColor = Theme::Accent;
    const Node door = vault.AddBox("Door", Theme::Line, 80).Size(160);
    vaultView.VaultBackground = door;
    door.AddIcon("Icon", Icons::Key, 72, Theme::Ink).At(Center);
    vaultView.VaultModeLabel = vault.AddLabel("Mode", {}, Theme::Heading).Align(Center);
    vaultView.VaultItemsRizuruv = vault.AddLabel("Stash", {}, Theme::Body).Wrap().Align(Center);
    screen.VaultHintLabel = vault.AddLabel("Hint", Key("LadderVaultHint"), Theme::Caption).Wrap().Align(Center);
    vault.AddSpace();
    const Node unlock = vault.AddColumn("Unlock", 16);
    vaultView.UnlockVaultBlock = unlock;
    screen.UnlockVaultButton = unlock.AddButton("UnlockVault", Key("UnlockVault"), Look::Accent, Icons::Unlock);
}

void BuildChooseRewardPopup(SceneObject& root, ChooseRewardPopup& popup) {
    const Node dialog = Node(root).Blocking().AddDialog(Key("ChooseRewardCaption"), 1000);
    dialog.AddLabel("Message", Key("ChooseRewardText"), Theme::Body).Wrap().Align(Center);
    const Node prizes = dialog.AddRow("Prizes", 48).Align(Center);
    const auto addOption = [&](const char* name, Handle<Button>& button, Handle<CanvasGroup>& group) {
        const Node option = prizes.AddColumn(name, 0);
        group = option.With<CanvasGroup>();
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
    popup.LabelText = dialog["Title"];
    popup.DescriptionText = dialog.AddLabel("Description", {}, Theme::Body).Wrap().Align(Center);
    popup.OKButton = dialog.AddButtonRow().AddButton("OK", Key("OK"), Look::Accent);
}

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
    buy["Label"].Hidden();
    item.Button = buy;
    item.ButtonImage = buy;
    const Node labels = buy.AddRow("Labels", 0).Align(Center);
    item.LabelsRect = labels;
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
    pass["Pass"]
        .AddLabel("About", Key("store_vault_pass_description"), Theme::Caption)
        .Wrap()
        .Align(Center)
        .Object()
        .SetSiblingIndex(2);

    const Node cases = body.AddColumn("Cases", 16).Grow();
    cases.AddLabel("Caption", Key("ShopCases"), Theme::Heading);
    const Node grid = cases.AddScrollGrid("Grid", {320, 420}, 24).Grow();
    for (int index = 0; index < 6; ++index) {
        screen.LootboxesItems.push_back(
            AddShopTile(grid.Content(), "Case" + std::to_string(index + 1), {320, 420}, 150));
    }
}

} // namespace

void RegisterLadderScreens() {
    RegisterScreen(BuildPremiumShopScreen);
    RegisterScreen(BuildLadderScreen);
    RegisterScreen(BuildChooseRewardPopup);
    RegisterScreen(BuildLadderHintPopup);
}

} // namespace kovar
