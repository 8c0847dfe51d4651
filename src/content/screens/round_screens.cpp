/*
 * Builds the widget trees of five match screens in code and registers one builder for each. A
 * builder gets a root object and the screen's component, adds nodes under the root and stores the
 * controls it made in the component's fields, which is how the screen later finds them. Four small
 * helpers make the repeated parts: corner buttons, team cards, and plain and slider settings rows.
 * Child names matter where a builder looks a node up again by name, as with "KeyCap" and "Title".
 */
#include "content/screens/round_screens.h"

#include "content/screens/spectator_screens.h"
#include "engine/canvas/label.h"
#include "engine/canvas/shape.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/toggle.h"
#include "ui/framework/gui_screen.h"
#include "ui/framework/kit/kit.h"
#include "ui/framework/localizer_label.h"
#include "ui/framework/widgets/slider_extended.h"
#include "ui/framework/world/align_to_world_object.h"
#include "ui/match/game_mode_bomb_defuse_view.h"
#include "ui/match/hud_controls.h"
#include "ui/match/in_game_settings_screen.h"
#include "ui/match/notification_label.h"
#include "ui/match/shooting_mode_selection_popup.h"
#include "ui/match/team_selection_screen.h"
#include "ui/match/video_makers_screen.h"

#include <limits>

namespace kovar {
namespace {

using namespace kit;

constexpr float CornerButtonSize = 88;
// Two cards and the gap of 48 between them make a row 560 + 48 + 560 = 1168 wide; a wider card
// widens the whole centred row.
constexpr float TeamCardWidth = 560;
constexpr float TeamCardHeight = 520;
constexpr float SettingHeight = 88;
constexpr float SettingNameWidth = 320;

/// A round button in the upper right corner, `slot` buttons in from the edge, with its key beneath.
Node AddCornerButton(Node page, std::string name, char32_t icon, int slot, KeyCode key) {
    // Slot 0 touches the edge; slot 1 is moved in by one button and one gap, 88 plus `Theme::Gap`.
    // Two buttons on one page must therefore not share a slot.
    const Node button = page.AddRoundButton(std::move(name), icon, CornerButtonSize)
                            .At(TopRight, {static_cast<float>(slot) * (CornerButtonSize + Theme::Gap), 0});
    // The key cap hangs outside the button's own rectangle, so it is marked separately.
    button.With<ScreenObstacle>();
    button.AddKeyCap(key).With<ScreenObstacle>();
    return button;
}

// The view keeps the score toggle, the bomb icon and the notice label. The settings button is not
// stored, because its own component carries the hot key.
void BuildGameModeBombDefuseView(SceneObject& root, GameModeBombDefuseView& view) {
    // An overlay over every match screen: only its own buttons take the pointer.
    const Node page = Node(root).Fill().AddPage();

    const Node score = AddCornerButton(page, "Scoreboard", Icons::List, 1, KeyCode::Tab);
    auto& toggle = score.With<SimpleHudToggle>();
    // The key is given twice, once to draw the cap and once here for the toggle. Change both
    // together, or the cap will show a key that does nothing.
    toggle._keyCode = KeyCode::Tab;
    toggle._switchedOnImage = score.AddFrame("On", Theme::Accent, 6, Shape::Round).Object();
    // The "On" ring was added after the key cap and would lie over it. Moving the cap to the end
    // of the siblings puts it on top again; the largest int stands for the last place, so nobody
    // has to count children.
    score["KeyCap"].Object().SetSiblingIndex(std::numeric_limits<int>::max());
    view._scoreScreenToggle = toggle;

    const Node settings = AddCornerButton(page, "Settings", Icons::Settings, 0, KeyCode::M);
    // Must match the key passed to AddCornerButton above, which only draws the cap.
    settings.With<InGameSettingsButton>().hotKey = KeyCode::M;

    // Under the minimap, where the player looks for his own state.
    const Node bomb = page.AddPanel("HasBomb", Look::Glass).At(TopLeft, {0, 296}).Size(88).Radius(Shape::Round);
    bomb.Border(Theme::Attackers, 4).AddIcon("Icon", Icons::Bomb, 48, Theme::AttackersText).At(Center);
    // Starts hidden, and the view gets the whole object rather than the image, so that border,
    // icon and obstacle mark appear and vanish together.
    bomb.Hidden().With<ScreenObstacle>();
    view._hasBombIcon = bomb.Object();
    // Over the buy menu, whose tiles fill the space under the header and whose foot is full: just over the held
    // weapons' slots (136 high), where no page of tiles reaches.
    view._hasBombIconOverShop = GameModeBombDefuseView::Spot{BottomLeft, {0, 136 + 24}};

    view.notificationLabel = AddNotificationLabel(page, 130);
}

/// One side's card: its colour, its emblem, its name and its task.
TeamSelectionButton& AddTeamCard(Node row, const char* name, Color color, char32_t emblem, const char* title,
                                 const char* task) {
    // The whole tile is the button: the component is put on the card itself, while the band and
    // the emblem are only the parts it recolours.
    const Node card = row.AddTile(name).Size(TeamCardWidth, TeamCardHeight);
    // What the button knows as its background is just this strip, 12 high, along the upper edge.
    // The rest of the tile keeps the look that AddTile gave it.
    const Node band = card.AddBox("Background", color, Theme::Radius).Dock(Top, 12);
    const Node body = card.AddColumn("Body", 24).Fill({32, 48, 32, 32}).Align(Center);
    const Node icon = body.AddIcon("Emblem", emblem, 160, color);
    body.AddLabel("Name", Key(title), Theme::Title).Align(Center);
    body.AddLabel("Task", Key(task), Theme::Caption).Wrap().Align(Center);
    auto& button = card.With<TeamSelectionButton>();
    button.background = band.Get<ImageView>();
    button.icon = icon.Get<ImageView>();
    // The enabled colours repeat those the band and the emblem were built with, so a card looks
    // enabled from the start.
    button.backgroundEnabled = color;
    button.backgroundDisabled = Theme::Line;
    button.iconEnabled = color;
    button.iconDisabled = Theme::Faint;
    return button;
}

void BuildTeamSelectionScreen(SceneObject& root, TeamSelectionScreen& screen) {
    screen.limitTime = true;
    const Node canvas = Node(root).Fill();
    canvas.AddBackdrop(0.8f);
    // The band under the title stays free for the director's notices.
    const Node page = canvas.AddPage();
    page.AddLabel("Title", Key("TeamSelectionTitle"), Theme::Title).At(Top);
    const Node teams = page.AddRow("Teams", 48).At(Center, {0, -16});
    // The field `rizuruvTerrorist` takes the defenders' card and `terrorist` the attackers' card.
    // Swapping the two assignments would still compile, and each card would then choose the other
    // side.
    screen.rizuruvTerrorist =
        AddTeamCard(teams, "Defenders", Theme::Defenders, Icons::Shield, "TeamDefenders", "TeamDefendersTask");
    screen.terrorist =
        AddTeamCard(teams, "Attackers", Theme::Attackers, Icons::Bomb, "TeamAttackers", "TeamAttackersTask");
    const Node foot = page.AddRow("Foot", 32).At(Bottom);
    // The text is a placeholder. The fixed width keeps the button beside it still while the digits
    // change.
    screen.timerLabel = foot.AddLabel("Timer", "00:20", Theme::Heading).Width(120).Align(Right);
    screen.timerColorGenric1 = Theme::Text;
    screen.timerColorGenric2 = Theme::Dim;
    screen.timerColorWarning1 = Theme::Danger;
    screen.timerColorWarning2 = Theme::Text;
    const Node automatic = foot.AddButton("Auto", Key("TeamAutoSelect"), Look::Accent, Icons::Shuffle).Width(480);
    // The same component as on the cards, but with no images or colours set, so it has nothing of
    // its own to recolour.
    screen.autoSelect = automatic.With<TeamSelectionButton>();
    // Balances the timer on the other side. The row is 120 + 32 + 480 + 32 + 120 = 784 wide and
    // the button's middle lies at 392, so the button is centred on the page.
    foot.AddSpace(120);
    // The label hangs in a strip of its own, so its offset of 0 counts from the strip's upper edge
    // and not from the page's.
    NotificationLabel& full = AddNotificationLabel(page.Add("Notice").Dock(Bottom, 88, 112), 0);
    // The text is set by key through a localizer, since this notice has only one message.
    full.text->Object().Add<LocalizerLabel>().Key = "TeamIsFull";
    full.text->Tint = Theme::Danger;
    screen.notificationLabel = full;
    // The upper right corner holds the director's buttons.
    screen.closeButton = page.AddIconButton("Close", Icons::Close).At(TopLeft).Hidden();
}

/// A labelled line of the settings form.
Node AddSetting(Node form, const char* name) {
    // The fixed height and name width line the controls up in one column from row to row. `name`
    // is both the node's name and the key of the text shown.
    const Node row = form.AddRow(name, 24).Height(SettingHeight);
    row.AddLabel("Name", Key(name), Theme::Strong).Width(SettingNameWidth);
    return row;
}

// The component sits on the row and is handed its buttons, bar and value label. The range goes to
// both the component and the bar, and the two must agree, or the value and the handle would drift
// apart.
SliderExtended& AddSliderSetting(Node form, const char* name, float min, float max) {
    const Node row = form.AddRow(name, 24).Height(SettingHeight);
    auto& slider = row.With<SliderExtended>();
    slider.MinValue = min;
    slider.MaxValue = max;
    row.AddLabel("Name", Key(name), Theme::Strong).Width(SettingNameWidth);
    slider.ButtonDecrease = row.AddIconButton("Decrease", Icons::Minus, Look::Normal, 72);
    slider.Bar = row.AddSlider("Bar", min, max).Grow();
    slider.ButtonIncrease = row.AddIconButton("Increase", Icons::Plus, Look::Normal, 72);
    // A placeholder; the fixed width stops the growing bar from changing length as the number
    // gains or loses digits.
    slider.LabelValue = row.AddLabel("Value", "50", Theme::Strong).Width(88).Align(Right);
    return slider;
}

void BuildInGameSettingsScreen(SceneObject& root, InGameSettingsScreen& screen) {
    const Node canvas = Node(root).Fill();
    canvas.AddBackdrop();
    const Node dialog = canvas.AddDialog(Key("Settings"), 1200);
    // Relies on AddDialog naming its heading "Title".
    screen.windowLabel = dialog["Title"];
    screen.buttonClose = dialog.AddIconButton("Close", Icons::Close).Float().At(TopRight, {16, 16});

    const Node form = dialog.AddColumn("Form", 16);
    // The range starts at 0.1 and not at 0, so the slider cannot bring the sensitivity down to
    // nothing.
    screen.sensitivitySlider = AddSliderSetting(form, "Sensitivity", 0.1f, 3);
    screen.volumeSlider = AddSliderSetting(form, "Volume", 0, 1);
    const Node tabs = AddSetting(form, "Shooting").AddTabs("Choice").Grow();
    screen.autoShooting = tabs.AddTab("AutoShooting", Key("AutoShooting")).Grow().Get<Toggle>();
    screen.controlledShooting = tabs.AddTab("ManualShooting", Key("ManualShooting")).Grow().Get<Toggle>();
    const Node team = AddSetting(form, "Team");
    // Two buttons share this row and both grow, so whichever is visible fills it. The locked one
    // starts hidden; showing both at once would split the row.
    screen.buttonSwitchTeamEnabled = team.AddButton("SwitchTeam", Key("SwitchTeam"), Look::Normal, Icons::Swap).Grow();
    screen.buttonSwitchTeamDisabled =
        team.AddButton("SwitchTeamDisabled", Key("SwitchTeam"), Look::Sunken, Icons::Lock).Grow().Hidden();
    // Placed on the canvas, not in the dialog, so a notice does not push the form's rows about.
    // Being added after the dialog, it also lies over it.
    screen.notificationLabel = AddNotificationLabel(canvas, Theme::Margin);

    const Node buttons = dialog.AddButtonRow();
    screen.buttonLeave = buttons.AddButton("Leave", Key("LeaveMatch"), Look::Danger, Icons::Exit);
    screen.buttonOK = buttons.AddButton("OK", Key("OK"), Look::Accent);
}

void BuildShootingModeSelectionPopup(SceneObject& root, ShootingModeSelectionPopup& popup) {
    const Node canvas = Node(root).Fill();
    canvas.AddBackdrop(0.7f);
    // Below the director's notice, which lies over every match screen and would cover the title.
    const Node dialog = canvas.AddDialog(Key("ShootingModeTitle"), 1200).At(Center, {0, -88});
    const Node choices = dialog.AddRow("Choices", 32);
    // Builds one panel and returns only its button, the one part the popup needs. Both panels
    // grow, so they share the row evenly.
    const auto addChoice = [&](const char* name, char32_t icon, const char* title, const char* text, Look look) {
        const Node column = choices.AddPanel(name, Look::Sunken).Grow().Column(24).Pad(32).Align(Top);
        column.AddIcon("Icon", icon, 96, Theme::Accent);
        column.AddLabel("Title", Key(title), Theme::Heading).Align(Center);
        column.AddLabel("Text", Key(text), Theme::Body).Wrap().Align(Center);
        return column.AddButton("Choose", Key("ShootingModeChoose"), look).Width(360);
    };
    popup.autoButton = addChoice("Auto", Icons::Target, "AutoShooting", "ShootingModeAutoText", Look::Accent);
    popup.controlledButton =
        addChoice("Controlled", Icons::Crosshair, "ManualShooting", "ShootingModeManualText", Look::Normal);
    dialog.AddLabel("Later", Key("ShootingModeLater"), Theme::Caption).Align(Center);
}

void BuildVideoMakersScreen(SceneObject& root, VideoMakersScreen& screen) {
    const Node page = Node(root).Fill().AddPage();
    const Node row = page.AddRow("Recording").At(BottomLeft, {0, 360});
    screen.hideGUIButton = row.AddIconButton("HideGui", Icons::Eye, Look::Glass, 72);
    screen.invulnerableButton = row.AddIconButton("Invulnerable", Icons::Shield, Look::Glass, 72);
}

} // namespace

// No screen type is spelled out here: it follows from each builder's second parameter, so changing
// that parameter changes which screen the builder serves.
void RegisterRoundScreens() {
    RegisterScreen(BuildGameModeBombDefuseView);
    RegisterScreen(BuildTeamSelectionScreen);
    RegisterScreen(BuildInGameSettingsScreen);
    RegisterScreen(BuildShootingModeSelectionPopup);
    RegisterScreen(BuildVideoMakersScreen);
}

} // namespace kovar
