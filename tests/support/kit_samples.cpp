/*
 * Builds four sample screens from the kit, each with a plain function that takes a root node and
 * the words of one language. The languages and the screens are static tables returned as spans, so
 * a caller can pair any language with any screen, and ShowOnCanvas supplies a fresh canvas to
 * build on. The dialog is laid over a complete menu, so it depends on the menu's builder.
 * Translated words come from the table, while names, amounts and prices are literals that stay the
 * same in each language.
 */
#include "support/kit_samples.h"

#include "engine/canvas/canvas.h"
#include "engine/render/image.h"

#include <fmt/core.h>

namespace kovar {

using namespace kit;

namespace {

// A board of 8 by 8 squares, 32 pixels each, coloured by the parity of column plus row. Pixel (40,
// 10) gives 1 + 0, odd, so Panel; pixel (40, 40) gives 1 + 1, even, so Faint.
Image PaintChequers() {
    constexpr int side = 256;
    Image image(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            image.At(x, y) = (x / 32 + y / 32) % 2 == 0 ? Theme::Faint : Theme::Panel;
        }
    }
    return image;
}

// The backdrop in place of a game world. Screens add it before anything else, so that the rest is
// drawn over it. The sky is a child of the haze and so is laid out within it, not within the root.
void AddWorld(Node root) {
    root.AddBox("Ground", Color::Hex(0xB9A57F), 0);
    root.AddBox("Haze", Color::Hex(0xD5E3EE), 0).Region(Left, TopRight).AddShade("Sky", Top, Color::Hex(0x4F93D8));
}

void AddMenuCard(Node column, const char* title, const char* hint, char32_t icon) {
    const Node card = column.AddTile("Card").Height(124).Row(24).Pad({28, 0});
    card.AddIcon("Icon", icon, 52, Theme::Accent);
    // The icon has a fixed size and the texts grow, so they take what the icon leaves of the row.
    const Node texts = card.AddColumn("Texts", 4).Grow().Align(Left);
    texts.AddLabel("Title", title, Theme::Title).FontSize(38);
    texts.AddLabel("Hint", hint, Theme::Caption);
}

// BuildDialog calls this too, so a change here shows on two of the screens.
void BuildMenu(Node root, const SampleWords& words) {
    AddWorld(root);
    root.AddShade("Shade", Left).Dock(Left, 800);
    const Node page = root.AddPage();
    const Node player = page.AddPanel("Player").At(TopLeft).Size(470, 112).Row(20).Pad(14);
    player.AddPanel("Avatar", Look::Sunken).Size(84).Border(Theme::Defenders, 4).AddIcon("Icon", Icons::User);
    const Node standing = player.AddColumn("Standing", 10).Grow().Align(Left);
    standing.AddLabel("Name", "Player2901", Theme::Heading);
    standing.AddBar("Progress", Theme::Accent, 0.6f);

    const Node corner = page.AddRow("Corner").At(TopRight);
    const Node gems = corner.AddPanel("Gems").HugWidth().Row().Pad({24, 0});
    gems.AddIcon("Icon", Icons::Gem, 34, Theme::Accent);
    gems.AddLabel("Amount", "1 250", Theme::Heading);
    // AddIconButton returns the button, so the badge becomes its child and moves with it.
    corner.AddIconButton("Chat", Icons::Chat).AddBadge("Unread", "12");
    corner.AddIconButton("Settings", Icons::Settings);

    const Node cards = page.AddColumn("Cards", 20).At(Left).Width(520);
    AddMenuCard(cards, words.Ladder, words.Season, Icons::Trophy);
    AddMenuCard(cards, words.Collection, "14 / 96", Icons::Shield);
    cards["Card"].AddBadge("Prizes", "1");
    page.AddLabel("Logo", "Kovar", Theme::Display).At(BottomLeft);
    // The index steps from the button to its icon, so the last Size makes the icon 64 and leaves
    // the button at 480 by 144. Calls meant for the button have to come before it.
    page.AddButton("Battle", words.Battle, Look::Accent, Icons::Crosshair)
        .At(BottomRight)
        .Size(480, 144)
        .FontSize(68)["Icon"]
        .Size(64);
}

void BuildControls(Node root, const SampleWords& words) {
    AddWorld(root);
    root.AddBackdrop();
    const Node page = root.AddPage();
    const Node header = page.AddHeader(words.Settings);
    header.AddLabel("Money", "3400$", Theme::Price);
    header.AddIconButton("Close", Icons::Close);
    const Node body = page.AddBody().Row(32);

    const Node form = body.AddPanel("Form").Column(20).Pad(32);
    // Returns the row, so that each caller adds its own control after the label. The labels'
    // common width of 280 makes the controls start at the same place in each row.
    const auto addSetting = [&](const char* name) {
        const Node row = form.AddRow("Setting");
        row.AddLabel("Name", name).Width(280);
        return row;
    };
    addSetting(words.Sensitivity).AddSlider("Slider", 0, 1, 0.4f);
    // The options mix Latin, Cyrillic, Chinese, Japanese and Korean writing, so this list needs
    // glyphs for all of them whichever language the screen is in.
    addSetting(words.Language)
        .AddDropdown("Language",
                     {"English", "Русский", "简体中文", "日本語", "한국어", "Français", "Português", "Deutsch"});
    addSetting(words.Name).AddInputField("Field", words.Name, 40);
    const Node switches = addSetting(words.Settings);
    switches.AddSwitch("First", true);
    switches.AddSwitch("Second");
    form.AddDivider();
    // The tags need Rich to be read as markup. The byte 0xFF never occurs in valid UTF-8, so the
    // label also has to cope with malformed text at its end.
    form.AddLabel("Note", fmt::format("<color=#FFC233><b>{}</b></color> {} \xFF", words.Leave, words.Warning))
        .Rich()
        .Wrap();
    form.AddSpace();
    const Node buttons = form.AddButtonRow();
    buttons.AddButton("Disabled", words.Battle, Look::Accent).Disabled();
    buttons.AddButton("Good", words.Battle, Look::Good);
    buttons.AddButton("Blue", words.Collection, Look::Defenders);

    const Node shelf = body.AddColumn("Shelf").Grow();
    const Node tabs = shelf.AddTabs("Tabs");
    // The caption serves as the tab's name as well, so the names of these nodes change with the
    // language.
    for (const char* name : {words.Collection, words.Ladder, words.Sensitivity}) {
        tabs.AddTab(name, name);
    }
    const Node grid = shelf.AddScrollGrid("Items", {260, 240}).Content();
    // Parity gives two kinds of tile: Item0 has the defenders' glow and a bomb, Item1 the
    // attackers' glow and a crate.
    for (int i = 0; i < 24; ++i) {
        const Node tile = grid.AddTile(fmt::format("Item{}", i));
        tile.AddGlow("Rarity", (i % 2 == 0 ? Theme::Defenders : Theme::Attackers).WithAlpha(0.5f), 200);
        tile.AddIcon("Icon", i % 2 == 0 ? Icons::Bomb : Icons::Crate, 80);
        tile.AddLabel("Name", words.Name, Theme::Strong).At(TopLeft, {20, 14});
        tile.AddLabel("Price", "1900$", Theme::Price).FontSize(32).At(BottomLeft, {20, 14});
    }
    // Nothing in the loop adds a child named Selected: it comes with the kit's tile, and
    // activating it shows that state. The lookups go by name, so they must follow the loop and
    // match its "Item{}" pattern.
    grid["Item1/Selected"].Object().SetActive(true);
    grid["Item2"].Disabled();
}

void BuildHud(Node root, const SampleWords& words) {
    AddWorld(root);
    const Node page = root.AddPage();
    const Node map = page.Add("Map").At(TopLeft).Size(272);
    // The picture is larger than the map so that it can turn without baring an edge: its sides lie
    // 200 from its centre, while a circle across the 272 map has a radius of 136. This holds at
    // any angle while the two share a centre.
    map.Add("Window")
        .Clip(Shape::Round)
        .AddPicture("Plan", Sprite::Painted("Plan", PaintChequers))
        .Size(400)
        .Object()
        .SetLocalRotation(Euler(0, 0, 20));
    // A sibling of the window and not its child, so the window's clip does not cut it; added
    // later, it lies over the plan.
    map.AddFrame("Rim", Theme::Text.WithAlpha(0.7f), 4, Shape::Round);

    const Node score = page.AddRow("Score", 8).At(Top).Height(72);
    score.AddPanel("Defenders", Look::Defenders).Width(76).AddLabel("Score", "3", Theme::Title).Align(Center);
    score.AddPanel("Clock", Look::Glass).Width(200).AddLabel("Time", "01:12", Theme::Title).Align(Center);
    score.AddPanel("Attackers", Look::Attackers).Width(76).AddLabel("Score", "2", Theme::Title).Align(Center);
    page.AddLabel("Status", words.Season, Theme::Heading).At(Top, {0, 120}).Shadow();

    page.AddRoundButton("Fire", Icons::Crosshair, 184).At(BottomRight, {160, 150}).AddKeyCap(KeyCode::MouseLeft);
    page.AddRoundButton("Jump", Icons::ArrowUp).At(BottomRight, {0, 280}).AddKeyCap(KeyCode::Space);
    const Node reload = page.AddRoundButton("Reload", Icons::Reload).At(BottomRight, {160, 0});
    auto& progress = reload.AddFrame("Progress", Theme::Accent, 8, Shape::Round).Get<ImageView>();
    // A ring filled to 0.7 covers 252 of its 360 degrees.
    progress.Fill = FillMethod::Clockwise;
    progress.FillAmount = 0.7f;
    reload.AddKeyCap(KeyCode::R);

    const Node health = page.AddPanel("Health", Look::Glass).At(Bottom).Size(330, 88).Row().Pad({24, 0});
    health.AddIcon("Icon", Icons::Plus, 36, Theme::Accent);
    health.AddLabel("Amount", "78", Theme::Title);
    // The bar repeats the label above, 78 as 0.78; nothing links the two, so change them together.
    health.AddBar("Bar", Theme::Accent, 0.78f);
}

void BuildDialog(Node root, const SampleWords& words) {
    BuildMenu(root, words);
    // The order makes the layers: added before the menu, the dimmer would lie under it, and added
    // after the dialog, it would cover that too.
    root.AddBox("Dimmer", Colors::Black.WithAlpha(0.7f), 0).Blocking();
    const Node dialog = root.AddDialog(words.Leave);
    dialog.AddIcon("Icon", Icons::Warning, 80, Theme::Accent);
    dialog.AddLabel("Message", words.Warning).Wrap().Align(Center);
    const Node buttons = dialog.AddButtonRow();
    buttons.AddButton("Cancel", words.Cancel);
    buttons.AddButton("Leave", words.Leave, Look::Danger);
}

} // namespace

std::span<const SampleWords> SampleLanguages() {
    // Static, so that the returned span stays valid. The texts fill SampleWords by position and
    // are all of one type: a text in the wrong place still compiles and shows up under another
    // caption. A new field needs its text at the same position in all three rows.
    static constexpr SampleWords languages[] = {
        {"en", "Battle", "Ladder", "Season ends in 12d 04h", "Collection", "Settings", "Sensitivity", "Language",
         "Your name", "Leave the match",
         "Your team will play on without you, and the match will count as a defeat. Do you really want to leave?",
         "Cancel"},
        {"ru", "В бой", "Рейтинг", "Сезон закончится через 12 д 04 ч", "Коллекция", "Настройки", "Чувствительность",
         "Язык", "Ваше имя", "Покинуть сражение",
         "Ваша команда продолжит игру без вас, а матч будет засчитан как поражение. Вы действительно хотите выйти?",
         "Отмена"},
        {"zh", "战斗", "天梯", "赛季将在12天04小时后结束", "收藏", "设置", "灵敏度", "语言", "你的名字", "离开比赛",
         "你的队伍将在没有你的情况下继续比赛，本场比赛将被记为失败。你确定要现在离开吗？", "取消"},
    };
    return languages;
}

std::span<const SampleScreen> SampleScreens() {
    static constexpr SampleScreen screens[] = {
        {"menu", BuildMenu}, {"controls", BuildControls}, {"hud", BuildHud}, {"dialog", BuildDialog}};
    return screens;
}

// `build` runs inside the Instantiate callback, once the root has its canvas and scaler, so
// whatever it adds has a canvas above it from the start. It must not keep references to its own
// locals in what it builds, unless they outlive the scene.
SceneObject& ShowOnCanvas(const std::function<void(Node root)>& build) {
    return Instantiate([&](SceneObject& root) {
        root.SetName("Canvas");
        root.Add<Canvas>();
        root.Add<CanvasScaler>();
        build(Node(root));
    });
}

} // namespace kovar
