/*
 * Builds the spectator screen, the killer picture, the full-screen notice and the status printer,
 * and supplies the notice label that other screens place as well. The watched player's panel and
 * the killer's panel share one card builder, which returns its nodes in a PlayerCard for each
 * panel to copy into its own component. Cameras and status lines are not built here at once: their
 * build functions are stored in the components as templates.
 */
#include "content/screens/spectator_screens.h"

#include "content/screens/match_icons.h"
#include "content/screens/match_panels.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/shape.h"
#include "engine/render/camera.h"
#include "foundation/toolkit/transform_replicator.h"
#include "match/gameplay/player/transform_watcher.h"
#include "match/gameplay/view/player_camera_controller.h"
#include "ui/framework/widgets/size_fitters.h"
#include "ui/match/notification_label.h"
#include "ui/match/spectator_screen.h"

namespace kovar {
namespace {

using kit::Node;

void BuildKillerCamera(SceneObject& root) {
    root.SetName("KillerCamera");
    root.Add<Camera>();
    auto& replicator = root.Add<TransformReplicator>();
    // Late update comes after the frame's ordinary updates, so the copied transform already holds
    // this frame's movement instead of trailing by one.
    replicator.When = TransformReplicatorBase::UpdateType::OnLateUpdate;
    // Both this and the watcher below start switched off, so neither acts on a new camera until
    // other code enables it.
    replicator.SetEnabled(false);
    auto& watcher = root.Add<TransformWatcher>();
    watcher.Speed = 6;
    watcher.SetEnabled(false);
}

// Both panels take their colours from here, so a side looks the same in each. There are no logos,
// so colour alone tells the sides apart.
SpectatorTeamLook TeamLook() {
    return {.teamcolorT = Theme::Attackers, .logoT = nullptr, .teamcolorCT = Theme::Defenders, .logoCT = nullptr};
}

/// The killer's and the watched player's card. Opaque, so that it reads over a bright sky.
constexpr float CardWidth = 840;
// The padding of 16 above and below leaves 120 for the content, enough for the avatar's 112. A
// lower card needs a smaller avatar too.
constexpr float CardHeight = 152;

/// A caption that says what the card shows, the avatar, the flag and name, the score, and the weapon in hand; the team
/// colour runs along the left edge.
struct PlayerCard {
    Node Strip;
    Node Avatar;
    Node Flag;
    Node Name;
    Node Kills;
    Node Deaths;
    Node Weapon;
};

PlayerCard AddPlayerCard(Node panel, kit::Words caption, Color captionColor) {
    // The defenders' colour is only a start value; the panels list this strip among their
    // team-coloured details.
    const Node strip = panel.AddBox("TeamStrip", Theme::Defenders, 0).Dock(kit::Left, 8);
    const Node row = panel.AddRow("Content", 24).Fill({32, 16, 32, 16}).Align(kit::Left);
    const Node avatar = row.AddBox("AvatarBack", Theme::Raised, Theme::Radius).Size(112);
    avatar.AddPicture("Avatar").Fill({16, 16, 16, 16});
    // Takes what the fixed parts leave: 840 less 64 of padding, 112 for the avatar, 208 for the
    // weapon and two gaps of 24 gives 408.
    const Node text = row.AddColumn("Text", 4).Grow();
    text.AddLabel("Caption", std::move(caption), {24, true, true, captionColor});
    const Node nameRow = text.AddRow("NameRow", 12);
    nameRow.AddPicture("Flag").Size(42, 28);
    nameRow.AddLabel("Name", "", Theme::Heading).Grow();
    const Node score = text.AddRow("Score", 24);
    score.AddLabel("Kills", "", Theme::Caption);
    score.AddLabel("Deaths", "", Theme::Caption);
    const Node weapon = row.AddPicture("Weapon").Size(208, 104);
    // The order must follow the fields of PlayerCard. All seven are Nodes, so a swapped pair
    // compiles and shows up only as, say, kills in place of deaths. The avatar is the picture
    // inside the back plate, not the plate.
    return {strip, avatar["Avatar"], nameRow["Flag"], nameRow["Name"], score["Kills"], score["Deaths"], weapon};
}

void BuildObserverPanel(Node parent, SpectatorScreen& screen) {
    const Node bar = parent.AddRow("Observer", Theme::Gap).At(kit::Bottom, {0, Theme::Margin}).Align(kit::Bottom);
    // Added before the arrows, because their key caps are drawn from this component's
    // `previousKey` and `nextKey`.
    auto& observer = bar.With<SpectatorScreenObserverPanel>();
    // The arrows stand as high as the card, so that the three read as one control.
    const Node previous = bar.AddIconButton("Previous", Icons::Back, Look::Normal, 104).Height(CardHeight);
    previous.AddKeyCap(observer.previousKey);
    const Node panel = bar.AddPanel("Card").Size(CardWidth, CardHeight).Shadow();
    const Node next = bar.AddIconButton("Next", Icons::Forward, Look::Normal, 104).Height(CardHeight);
    next.AddKeyCap(observer.nextKey);
    const PlayerCard card = AddPlayerCard(panel, kit::Key("SpectatorWatching"), Theme::Dim);
    // Attached to the panel and not to the card's row, so it takes no width from the name. The
    // killer's panel has no such logo.
    const Node logo = panel.AddPicture("TeamLogo").At(kit::TopRight, {16, 16}).Size(32);
    observer.icon = card.Avatar;
    observer.flag = card.Flag;
    observer.weapon = card.Weapon;
    observer.nameLabel = card.Name;
    observer.killsLabel = card.Kills;
    observer.deathsLabel = card.Deaths;
    observer.teamcoloredDetails = {card.Strip.Get<ImageView>()};
    observer.teamLogo = logo;
    observer.next = next;
    observer.previous = previous;
    observer.teamLook = TeamLook();
    observer.iconsAtlas = MatchIcons();
    screen.observerPanel = observer;
}

void BuildKillerPanel(Node parent, SpectatorScreen& screen) {
    // Stands at the same spot as the observer bar, so it starts fully transparent and leaves that
    // bar to be seen.
    const Node box = parent.AddColumn("Killer", 8).At(kit::Bottom, {0, Theme::Margin}).Alpha(0);
    const Node panel = box.AddPanel("Card").Size(CardWidth, CardHeight).Shadow();
    auto& killer = box.With<SpectatorScreenKillerPanel>();
    const PlayerCard card = AddPlayerCard(panel, kit::Key("SpectatorKilledBy"), Theme::Danger);
    killer.icon = card.Avatar;
    killer.flag = card.Flag;
    killer.weapon = card.Weapon;
    killer.nameLabel = card.Name;
    killer.killsLabel = card.Kills;
    killer.deathsLabel = card.Deaths;
    killer.teamcoloredDetails = {card.Strip.Get<ImageView>()};
    killer.teamLook = TeamLook();
    killer.iconsAtlas = MatchIcons();
    // The group that Alpha(0) above works on; fading it fades caption, card and weapon as one.
    killer.animator = box.Get<CanvasGroup>();
    screen.killerPanel = killer;
}

void BuildSpectatorScreen(SceneObject& root, SpectatorScreen& screen) {
    const Node page = Node(root).Fill();
    // Stores the function itself, without calling it; the same goes for the killer camera below.
    screen.playerCameraTemplate = PlayerCameraController::BuildCameraTemplate;
    screen.killerCameraTemplate = BuildKillerCamera;
    screen.killerCameraMode = SpectatorScreen::KillerCameraModes::Follow;
    AddMatchStatsPanel(page);
    AddKillFeed(page);
    BuildObserverPanel(page, screen);
    // Built last, so the killer's card lies over the observer bar that shares its place.
    BuildKillerPanel(page, screen);
}

void BuildKillCameraPopup(SceneObject& root, KillCameraPopup& popup) {
    const Node page = Node(root).Fill();
    auto& image = page.Add("Picture").With<RawImage>();
    // The picture fills the page and would otherwise take the pointer from everything beneath it.
    image.RaycastTarget = false;
    popup.image = image;
}

void BuildFullscreenNotification(SceneObject& root, FullscreenNotificationPopUp& popup) {
    const Node page = Node(root).Fill();
    const Node veil = page.AddBox("Background", Theme::Ink, 0);
    // The veil covers the whole page too, so it must let the pointer through.
    veil.Get<ImageView>().RaycastTarget = false;
    // Icon and label hang under one group, so a single alpha value fades both, apart from the
    // veil.
    const Node group = page.Add("LabelGroup").Alpha(0);
    const Node text = group.AddColumn("Text", 16).At(kit::Center).Width(1200);
    text.AddIcon("Icon", Icons::Shuffle, 96, Theme::Accent);
    text.AddLabel("Label", kit::Key("AutobalanceYouMoved"), Theme::Title).Wrap().Align(kit::Center).Shadow();
    popup.backgroundImage = veil;
    popup.labelGroup = group.Get<CanvasGroup>();
    // The column and not the label, so that moving or scaling it carries the icon along.
    popup.textRect = RectTransform::Of(text.Object());
}

// The line is as large as its text, which lets the column below stack lines closely. It starts
// empty.
void BuildStatusLine(SceneObject& root) {
    Node(root).HugWidth().HugHeight().AddLabel("Text", "", Theme::Caption).Shadow();
}

void BuildStatusMessagesPrinter(SceneObject& root, StatusMessagesPrinter& printer) {
    const Node lines = Node(root).Fill().AddColumn("Lines", 4).At(kit::BottomLeft, {Theme::Margin, 320});
    // The printer gets the recipe for a line and, below, the column that holds the lines.
    printer._logEventViewTemplate = BuildStatusLine;
    printer._logEventsContainer = RectTransform::Of(lines.Object());
}

} // namespace

// The component lives on the box and is returned by reference, so a caller can still change its
// text or tint, as the team choice does.
NotificationLabel& AddNotificationLabel(Node parent, float fromTop) {
    // Opaque: a name tag that floats behind it would read through glass as a second line.
    const Node box = parent.AddBox("Notification", Theme::Panel, Theme::Radius).At(kit::Top, {0, fromTop}).Column(0);
    // The height follows the text plus 16 above and 16 below, so a taller line makes a taller box.
    box.HugWidth(480).HugHeight().Pad({40, 16, 40, 16});
    const Node text = box.AddLabel("Text", "", Theme::Heading).Align(kit::Center).Shadow();
    auto& label = box.With<NotificationLabel>();
    label.containerRect = RectTransform::Of(box.Object());
    label.backgroundImage = box.Get<ImageView>();
    label.text = text;
    return label;
}

// The killer camera and the status line are not registered, since they are templates held by
// components and not screens.
void RegisterSpectatorScreens() {
    RegisterScreen<SpectatorScreen>(BuildSpectatorScreen);
    RegisterScreen<KillCameraPopup>(BuildKillCameraPopup);
    RegisterScreen<FullscreenNotificationPopUp>(BuildFullscreenNotification);
    RegisterScreen<StatusMessagesPrinter>(BuildStatusMessagesPrinter);
}

} // namespace kovar
