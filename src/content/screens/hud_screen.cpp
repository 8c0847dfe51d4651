#include "content/screens/hud_screen.h"

#include "content/screens/hud_map_parts.h"
#include "content/screens/match_panels.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/fixed_joystick.h"
#include "engine/canvas/shape.h"
#include "engine/scene/platform.h"
#include "foundation/layers.h"
#include "match/gameplay/weapons/player_weapon_drop.h"
#include "ui/framework/kit/kit.h"
#include "ui/framework/world/align_to_world_object.h"
#include "ui/match/aim_area.h"
#include "ui/match/crosshair.h"
#include "ui/match/crosshair_hit_feedback.h"
#include "ui/match/enemy_marker.h"
#include "ui/match/hud.h"
#include "ui/match/hud_controls.h"
#include "ui/match/hud_indicators.h"
#include "ui/match/item_pick_panel.h"
#include "ui/match/player_healthbar.h"
#include "ui/match/stick_control.h"
#include "ui/match/weapon_shop_screen.h"

#include <limits>

namespace kovar {
namespace {

using kit::Node;

constexpr float MinimapSize = 272;

/// A round button `size` across whose centre lies `right` and `bottom` from the lower right corner.
Node AddHudButton(Node parent, std::string name, char32_t icon, float size, Vec2 centreFromCorner, KeyCode key) {
    const Node button = parent.AddRoundButton(std::move(name), icon, size);
    button.At(kit::BottomRight, centreFromCorner - Vec2(size / 2));
    button.With<ScreenObstacle>();
    button.AddKeyCap(key).With<ScreenObstacle>();
    return button;
}

SimpleHudButton& MakeHold(Node button, KeyCode key) {
    auto& hold = button.With<SimpleHudButton>();
    hold._keyCode = key;
    hold.icon = button["Icon"].Get<ImageView>();
    return hold;
}

SimpleHudToggle& MakeToggle(Node button, KeyCode key) {
    auto& toggle = button.With<SimpleHudToggle>();
    toggle._keyCode = key;
    toggle._switchedOnImage = button.AddFrame("On", Theme::Accent, 6, Shape::Round).Object();
    // The key stays readable over the ring.
    button["KeyCap"].Object().SetSiblingIndex(std::numeric_limits<int>::max());
    return toggle;
}

void BuildCrosshair(Node parent, HUD& hud) {
    // Its origin is at the lower left, so that the crosshair can be placed at the aim point's screen position.
    const Node crosshair = parent.Add("Crosshair").Fill().Pivot(kit::BottomLeft);
    const Node centre = crosshair.Add("Centre").At(kit::Center).Size(80, 80);
    auto& aim = centre.With<Crosshair>();
    aim._presets = {
        {.Id = "Default", .CrouchWidth = 64, .StandWidth = 80, .WalkWidth = 112, .RunWidth = 144, .SmoothTime = 0.08f}};
    aim._colorPresets = {{CrosshairTargetMode::NoTarget, Theme::Text},
                         {CrosshairTargetMode::CloseToTarget, Theme::Accent},
                         {CrosshairTargetMode::Captured, Theme::Danger},
                         {CrosshairTargetMode::Obstacle, Theme::Dim},
                         {CrosshairTargetMode::Ally, Theme::Good}};
    const Node dot = centre.AddBox("Dot", Theme::Text, Shape::Round).At(kit::Center).Size(8);
    const Node blocked = centre.AddIcon("Blocked", Icons::Close, 28, Theme::Text).At(kit::Center);
    aim._centerDot = dot.Get<ImageView>();
    aim._blocked = blocked.Get<ImageView>();
    aim._images = {aim._centerDot, aim._blocked};
    for (const auto& [name, at, size] :
         {std::tuple{"Left", kit::Left, Vec2(24, 4)}, std::tuple{"Right", kit::Right, Vec2(24, 4)},
          std::tuple{"Top", kit::Top, Vec2(4, 24)}, std::tuple{"Bottom", kit::Bottom, Vec2(4, 24)}}) {
        aim._images.emplace_back(centre.AddBox(name, Theme::Text, 2).At(at).Size(size.x, size.y).Get<ImageView>());
    }
    // A hit flashes a larger cross over the crosshair, the blocked mark's shape at twice its size.
    const Node hit = centre.AddIcon("HitMarker", Icons::Close, 56, Theme::Text).At(kit::Center).Hidden();
    auto& feedback = crosshair.With<CrosshairHitFeedback>();
    feedback.effect.animationCurve = {{0, 1}, {0.3f, 0.85f}, {1, 0}};
    feedback.effect.maxDuration = 0.35f;
    feedback.canvasGroup = hit.With<CanvasGroup>();
    const Node marker = crosshair.AddFrame("AimMarker", Theme::Danger, 3, Shape::Round).At(kit::Center).Size(24);
    aim._screenCenterIndicator = RectTransform::Of(marker.Object());
    aim._crosshairRectTransform = RectTransform::Of(centre.Object());
    aim._crosshairUIsGroup = centre.Object();
    hud._crosshairWidget = crosshair.Object();
}

void BuildScope(Node parent, HUD& hud) {
    const Node scope = parent.Add("Scope").Fill().Hidden();
    scope.AddShade("ShadeLeft", kit::Left, Theme::Ink).Region({0, 0}, {0.3f, 1});
    scope.AddShade("ShadeRight", kit::Right, Theme::Ink).Region({0.7f, 0}, {1, 1});
    scope.AddFrame("Lens", Theme::Ink, 12, Shape::Round).At(kit::Center).Size(900);
    scope.AddBox("Horizontal", Theme::Ink, 0).At(kit::Center).Size(900, 3);
    scope.AddBox("Vertical", Theme::Ink, 0).At(kit::Center).Size(3, 900);
    hud._snipingWidget = scope.Object();
}

void BuildStick(Node parent, HUD& hud) {
    const Node region = parent.Add("Stick").Region({0, 0}, {0.4f, 0.6f});
    auto& stick = region.With<StickControl>();
    stick._screenHeightRelativeMaxTravel = 0.12f;
    stick._deadZone = 8;
    // Drawn at rest where the thumb usually lands; the live pair follows the finger.
    const Node shadow = region.AddBox("SocleShadow", Theme::Panel.WithAlpha(0.45f), Shape::Round);
    shadow.At(kit::BottomLeft, {114, 114}).Size(272).Border(Theme::Text.WithAlpha(0.3f), 3).With<ScreenObstacle>();
    shadow.AddBox("StickShadow", Theme::Text.WithAlpha(0.45f), Shape::Round).At(kit::Center).Size(112);
    const Node socle = region.AddBox("Socle", Theme::Panel.WithAlpha(0.55f), Shape::Round).Float().Size(272);
    socle.Pivot(kit::Center).Border(Theme::Text.WithAlpha(0.4f), 3).Hidden().With<ScreenObstacle>();
    const Node knob = region.AddBox("Knob", Theme::Text.WithAlpha(0.7f), Shape::Round).Float().Size(112);
    knob.Pivot(kit::Center).Hidden();
    stick._socleShadow = shadow.Object();
    stick._stickShadow = shadow["StickShadow"].Object();
    stick._socle = socle.Object();
    stick._stick = knob.Object();
    // The keyboard moves the player on a desktop, where the stick is not drawn at all.
    if (!Platform::Current().IsMobile) {
        region.Hidden();
    }
    hud._stickControl = stick;
}

void BuildGrenade(Node parent, HUD& hud) {
    const Node button = AddHudButton(parent, "Grenade", Icons::Bomb, 104, {160, 552}, KeyCode::G);
    auto& grenade = button.With<HudJoystickButton>();
    // The handle grows when let go: at rest it is the button's usual size.
    grenade.scaleReleased = 1;
    grenade.scalePressed = 0.8f;
    const Node track = button.Add("Track").At(kit::Center).Size(104, 360).Float();
    track.AddBox("Background", Theme::Panel.WithAlpha(0.6f), 52).Alpha(0);
    track.With<FixedJoystick>().Axes = JoystickAxes::Vertical;
    track.Blocking();
    grenade.joystick = track.Get<FixedJoystick>();
    grenade.background = track["Background"].Get<CanvasGroup>();
    grenade.handleRect = RectTransform::Of(button["Icon"].Object());
    grenade.handleImage = button["Icon"].Get<ImageView>();
    hud._grenadeJoystick = grenade;
}

void BuildPickPanel(Node parent) {
    const Node row = parent.AddRow("PickPanel").At(kit::Bottom, {0, 176});
    auto& panel = row.With<ItemPickPanel>();
    for (int i = 0; i < PlayerWeaponPicker::MaxDrops; ++i) {
        const Node tile = row.AddTile("Pick" + std::to_string(i)).Size(400, 104).Radius(Theme::Radius);
        tile.With<ScreenObstacle>();
        auto& button = tile.With<ItemPickButton>();
        const Node empty = tile.AddFrame("Empty", Theme::Line, 3);
        const Node full = tile.Add("Full").Hidden();
        full.AddBox("Rarity", Theme::Text, 4).Dock(kit::Left, 8);
        const Node content = full.AddRow("Content").Fill({24, 8, 16, 8});
        content.AddPicture("Icon").Size(120, 72);
        content.AddLabel("Name", "", Theme::Body).Grow();
        content.AddIcon("Grab", Icons::Grab, 40, Theme::Accent);
        button.groupEmpty = empty.Object();
        button.groupInteractible = full.Object();
        button.ratityBackground = full["Rarity"].Get<ImageView>();
        button.iconImage = content["Icon"].Get<ImageView>();
        button.label = content["Name"].Get<Label>();
        panel.buttons.emplace_back(button);
    }
}

void BuildIndicators(Node parent) {
    const Node reload = parent.AddBar("Reload", Theme::Accent, 0).At(kit::Center, {0, -88}).Size(160, 8);
    reload.With<ReloadingProgressbar>()._progressbar = reload["Fill"].Get<ImageView>();
    const Node charge = parent.AddBar("Charge", Theme::Text, 0).At(kit::Center, {0, -72}).Size(80, 4);
    charge.Get<ImageView>().Tint = Color(0, 0, 0, 0);
    charge.With<ChargeWeaponIndicator>()._image = charge["Fill"].Get<ImageView>();
    const Node damage = parent.Add("DamageArrow").At(kit::Center).Size(360);
    damage.AddIcon("Arrow", Icons::CaretUp, 72, Theme::Danger).At(kit::Top);
    auto& indicator = damage.With<DamageSourceIndicator>();
    indicator.arrowRect = damage.Object();
    indicator.arrowImage = damage["Arrow"].Get<ImageView>();
    const Node planting = parent.AddBar("Planting", Theme::Attackers, 0).At(kit::Center, {0, -200}).Size(480, 16);
    planting.With<PlantingProgressbar>()._progressbar = planting["Fill"].Get<ImageView>();
    const Node defusing = parent.AddBar("Defusing", Theme::Defenders, 0).At(kit::Center, {0, -200}).Size(480, 16);
    defusing.With<DefusingProgressbar>()._progressbar = defusing["Fill"].Get<ImageView>();
}

void BuildHud(SceneObject& root, HUD& hud) {
    const Node screen = Node(root).Fill();
    // Only the aim area and the controls take the pointer: the rest of the HUD lets it through to the world.
    if (Platform::Current().IsMobile) {
        const Node aim = screen.Add("AimArea").Region({0.4f, 0}, {1, 1}).Blocking();
        hud.aimArea = aim.With<AimArea>();
    }
    BuildMinimap(screen, MinimapSize);
    BuildCrosshair(screen, hud);
    BuildScope(screen, hud);
    BuildIndicators(screen);
    BuildStick(screen, hud);
    AddMatchStatsPanel(screen);
    AddPlayerStatsPanel(screen);
    AddKillFeed(screen);

    const Node controls = screen.Add("Controls").Fill();
    const Node fire = AddHudButton(controls, "Fire", Icons::Crosshair, 184, {300, 293}, KeyCode::MouseLeft);
    hud._fireButton = MakeHold(fire, KeyCode::None);
    // A thumb on the fire button turns the view as it slides.
    if (hud.aimArea) {
        fire.With<AdditionalAimRect>().mainArea = hud.aimArea;
    }
    hud._jumpButton =
        MakeHold(AddHudButton(controls, "Jump", Icons::ArrowUp, 120, {110, 390}, KeyCode::Space), KeyCode::Space);
    hud._crouchToggle =
        MakeToggle(AddHudButton(controls, "Crouch", Icons::ArrowDown, 120, {110, 180}, KeyCode::C), KeyCode::C);
    hud._reloadButton =
        MakeHold(AddHudButton(controls, "Reload", Icons::Reload, 104, {261, 100}, KeyCode::R), KeyCode::R);
    hud._switchWeaponButtonEnabled =
        MakeHold(AddHudButton(controls, "Switch", Icons::Swap, 104, {450, 130}, KeyCode::Q), KeyCode::Q);
    const Node greyed = AddHudButton(controls, "SwitchDisabled", Icons::Swap, 104, {450, 130}, KeyCode::Q).Hidden();
    greyed["Icon"].Tint(Theme::Faint);
    hud._switchWeaponButtonDisabled = MakeHold(greyed, KeyCode::None);
    hud._snipeToggle =
        MakeToggle(AddHudButton(controls, "Scope", Icons::Scope, 104, {470, 330}, KeyCode::MouseRight), KeyCode::None);
    hud._snipeToggle->Object().SetActive(false);
    BuildGrenade(controls, hud);
    BuildPickPanel(controls);
    // Under the minimap's right edge, beside where the bomb carrier's icon shows.
    hud._buyButton = BuildBuyButton(controls, {Theme::Margin + MinimapSize - 104, Theme::Margin + MinimapSize + 8});
    // Over everything: a blinded player sees neither the world nor his HUD, and his thumbs still reach the controls.
    const Node flash = screen.Add("Flash").Fill();
    flash.With<FlashEffect>().image = flash.AddBox("White", Color(1, 1, 1, 0), 0).Fill().Hidden().Get<ImageView>();
}

void BuildHudLabels(SceneObject& root, HUDLabels& labels) {
    // Its origin is at the lower left, where the widgets' screen positions start.
    const Node layer = Node(root).Fill().Pivot(kit::BottomLeft).Alpha(1);
    root.SetTag("HudLabels");
    labels.group = layer.Get<CanvasGroup>();
}

void BuildBombTaskWidget(SceneObject& root, BombTaskVisibility::Modes mode, std::string letter) {
    using Modes = BombTaskVisibility::Modes;
    auto& align = root.Add<AlignToWorldObject>();
    // Held at the border while its objective lies off the screen or near its edge, so that it tells the way; far enough
    // in for its arrow. It is drawn under the HUD, so it keeps clear of the HUD's controls and panels: held, with room
    // for its caret, which reaches 67 from the disc's middle.
    align.IsAlwaysOnScreen = true;
    align.EdgeBuffer = Theme::Margin + 64;
    align.HeldExtent = 72;
    auto& task = root.Add<BombTaskVisibility>();
    task.mode = mode;
    task.alignObject = align;
    task.visibilityBlockMask = {Layers::Default, Layers::Terrain};
    const Node widget = Node(root).Size(72).Alpha(0);
    align.Group = widget.Get<CanvasGroup>();
    const Node icon = widget.Add("Icon").Fill().Alpha(1).Hidden();
    task.iconObject = icon.Object();
    task.iconGroup = icon.Get<CanvasGroup>();
    const Color color = mode == Modes::PlantingSite  ? Theme::Accent
                        : mode == Modes::DefuseAlert ? Theme::Danger
                        : mode == Modes::BombPick    ? Theme::Attackers
                                                     : Theme::Good;
    // Turned about the disc's middle, so that its caret points from the disc toward the objective.
    const Node arrow = icon.Add("Arrow").At(kit::Center).Size(128).Hidden();
    arrow.AddIcon("Caret", Icons::CaretUp, 40, color).At(kit::Top);
    align.Arrow = arrow.Object();
    const Node disc = icon.AddBox("Disc", Theme::Ink.WithAlpha(0.85f), Shape::Round).Fill();
    disc.AddFrame("Ring", color, 4, Shape::Round).Fill();
    switch (mode) {
    case Modes::PlantingSite:
        // High over the site's middle, where it shows over the cover around it.
        align.WorldOffset = {0, 3, 0};
        task.animation = BombTaskVisibility::Animation::Blinking;
        disc.AddLabel("Letter", std::move(letter), {38, true, false, color}).At(kit::Center).Align(kit::Center);
        break;
    case Modes::DefuseAlert: {
        align.WorldOffset = {0, 0.6f, 0};
        task.animation = BombTaskVisibility::Animation::BlinkingAsBomb;
        const Node glyph = disc.AddIcon("Icon", Icons::Bomb, 40, color).At(kit::Center);
        auto& blink = glyph.With<BlinkingColor>();
        blink._image = glyph.Get<ImageView>();
        blink._colorA = color;
        // Towards white and, beyond the danger red, to a deep red.
        blink._colorB = Color(0.5f * (color.R + Theme::Text.R), 0.5f * (color.G + Theme::Text.G),
                              0.5f * (color.B + Theme::Text.B), 1);
        blink.SpeedCoeff = 6;
        break;
    }
    case Modes::BombPick:
        align.WorldOffset = {0, 0.8f, 0};
        task.animation = BombTaskVisibility::Animation::Blinking;
        disc.AddIcon("Icon", Icons::Bomb, 40, color).At(kit::Center);
        break;
    case Modes::BombProtect:
        // Over the carrier's own widget, and only while he is in sight: it tells whom to cover.
        align.WorldOffset = {0, 2.15f, 0};
        align.ScreenOffset = {0, 136};
        task.directVisibility = true;
        disc.AddIcon("Icon", Icons::Shield, 40, color).At(kit::Center);
        break;
    }
}

} // namespace

void BuildHealthbarWidget(SceneObject& root) {
    // Over an enemy only while he is seen; over a team-mate always.
    auto& align = root.Add<EnemyAlignToWorldObject>();
    align.WorldOffset = {0, 2.15f, 0};
    auto& view = root.Add<PlayerHealthbarView>();
    const Node widget = Node(root).Size(200, 96).Pivot(kit::Bottom).Alpha(0);
    align.Group = widget.Get<CanvasGroup>();
    const Node group = widget.Add("Group").Fill().Alpha(1);
    group.AddIcon("Triangle", Icons::CaretDown, 32, Theme::Danger).At(kit::Bottom);
    const Node bar = group.AddBar("Bar", Theme::Danger).At(kit::Bottom, {0, 4}).Size(120, 12);
    const Node name = group.AddLabel("Nickname", "", {24, true, false, Theme::Text}).At(kit::Bottom, {0, 36}).Shadow();
    name.Width(200).Align(kit::Center);
    group.AddIcon("Bomb", Icons::Bomb, 28, Theme::Accent).At(kit::Bottom, {84, 4}).Hidden();
    view.group = group.Object();
    view._contentGroup = group.Get<CanvasGroup>();
    view._triangle = group["Triangle"].Get<ImageView>();
    view._background = bar.Get<ImageView>();
    view._foreground = bar["Fill"].Get<ImageView>();
    view._nickname = name.Get<Label>();
    view._bombHolderIcon = RectTransform::Of(group["Bomb"].Object());
}

void AddBombTaskIcon(SceneObject& object, BombTaskVisibility::Modes mode, std::string letter) {
    auto& spawner = object.Add<TaskIconSpawner>();
    spawner.Target = object;
    spawner.Prototype = [mode, letter = std::move(letter)](SceneObject& root) {
        BuildBombTaskWidget(root, mode, letter);
    };
}

void RegisterHudScreen() {
    RegisterScreen<HUD>(BuildHud);
    RegisterScreen<HUDLabels>(BuildHudLabels);
}

} // namespace kovar
