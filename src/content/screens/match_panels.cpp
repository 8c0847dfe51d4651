/*
 * Assembles the panels shown during a match: team scores with the timer, the player's health and
 * ammo, and the kill feed. Each panel function builds a node tree under its parent, puts the
 * controlling component on the panel's root node, stores the parts in it and returns it. The texts
 * set here are just starting values. The three panels take their pictures from the one atlas of
 * MatchIcons, and the team icons come from AddPlayerIcon.
 */
#include "content/screens/match_panels.h"

#include "content/screens/match_icons.h"
#include "engine/canvas/shape.h"
#include "ui/framework/world/align_to_world_object.h"
#include "ui/match/hud_indicators.h"
#include "ui/match/hud_status_messages.h"
#include "ui/match/log_panel.h"
#include "ui/match/stats_panels.h"

namespace kovar {
namespace {

using kit::Node;

constexpr int FeedLines = 5;
constexpr int IconsPerTeam = 8;
constexpr float TeamIconSize = 48;

// Lays out one feed line and ties its parts to the record. The line must already have an
// ImageView, which AddKillFeed ensures by making it a panel. The order of the children is the
// reading order: killer, weapon, headshot mark, victim, after the label for plain messages.
void BuildFeedLine(Node line, LogRecord& record) {
    line.Row(12).Pad({16, 6, 16, 6}).HugWidth().Height(52).Align(kit::Right);
    record.background = line.Get<ImageView>();
    record.rect = RectTransform::Of(line.Object());
    const Node message = line.AddLabel("Message", "", {26, true, false, Theme::Text});
    const Node killer = line.AddLabel("Killer", "", {26, true, false, Theme::Text});
    const Node weapon = line.AddPicture("Weapon").Size(96, 40);
    const Node headshot = line.AddIcon("Headshot", Icons::Target, 28, Theme::Danger);
    const Node victim = line.AddLabel("Victim", "", {26, true, false, Theme::Text});
    record.labelMessage = message;
    record.labelKiller = killer;
    record.iconWeapon = weapon;
    record.iconRectWeapon = RectTransform::Of(weapon.Object());
    record.iconHeadshot = headshot;
    record.iconRectHeadshot = RectTransform::Of(headshot.Object());
    record.labelVictim = victim;
    record.neutralLabelColor = Theme::Text;
    record.CTLabelColor = Theme::DefendersText;
    record.TLabelColor = Theme::AttackersText;
    record.errorLabelColor = Theme::Danger;
}

} // namespace

// The parts are stacked in the order they are added: the avatar on its box, the mask that darkens
// it, the frame, and the dead mark on top. At a size of 48 the avatar keeps 32 inside its inset of
// 8, and the mark is 28.8.
PlayerIcon& AddPlayerIcon(Node parent, std::string name, float size) {
    const Node slot = parent.Add(std::move(name)).Size(size);
    auto& icon = slot.With<PlayerIcon>();
    const Node back = slot.AddBox("Back", Theme::Panel, Theme::Radius);
    const Node avatar = back.AddPicture("Avatar").Fill({8, 8, 8, 8});
    const Node mask = slot.AddBox("MaskDead", Theme::Ink.WithAlpha(0.7f), Theme::Radius);
    const Node frame = slot.AddFrame("Frame", Theme::Defenders, 3, Theme::Radius);
    const Node dead = slot.AddIcon("Dead", Icons::Close, size * 0.6f, Theme::Danger).At(kit::Center);
    icon.image = avatar;
    icon.frame = frame;
    icon.maskDead = mask;
    icon.iconDead = dead;
    icon.defaultSprite = kit::IconSprite(Icons::User);
    icon.animationEase = Ease::OutBack;
    return icon;
}

MatchStatsPanel& AddMatchStatsPanel(Node parent) {
    const Node bar = parent.AddRow("MatchStats", 12).At(kit::Top, {0, Theme::Margin}).Height(72);
    bar.With<ScreenObstacle>();
    auto& panel = bar.With<MatchStatsPanel>();
    panel.avatarsAtlas = MatchIcons();
    // Light enough for the dead mark to read over the darkened avatar.
    panel.colorCT = Theme::DefendersText;
    panel.colorT = Theme::AttackersText;
    // Each row grows from the timer outwards.
    const Node ct =
        bar.AddRow("TeamCT", 6).Width(IconsPerTeam * TeamIconSize + (IconsPerTeam - 1) * 6).Align(kit::Right);
    const Node scoreCT = bar.AddBox("ScoreCT", Theme::Defenders, Theme::Radius).Size(72);
    const Node timer = bar.AddPanel("Timer", Look::Glass).Size(180, 72);
    const Node scoreT = bar.AddBox("ScoreT", Theme::Attackers, Theme::Radius).Size(72);
    // Both team rows have the fixed width of a full team, 8 * 48 + 7 * 6 = 426, so the timer keeps
    // its place however many icons show. The 6 in the sum has to equal the gap passed to AddRow.
    const Node t = bar.AddRow("TeamT", 6).Width(IconsPerTeam * TeamIconSize + (IconsPerTeam - 1) * 6).Align(kit::Left);
    panel.labelScoreCT = scoreCT.AddLabel("Label", "0", {44, true, false, Theme::Text}).At(kit::Center);
    panel.labelScoreT = scoreT.AddLabel("Label", "0", {44, true, false, Theme::Text}).At(kit::Center);
    panel.labelTimer = timer.AddLabel("Label", "00:00", {44, true, false, Theme::Text}).At(kit::Center);
    // The bomb mark takes the same centre as the time label. Its node carries both the blink and
    // the BombIcon, and the second is given the first.
    const Node bomb = timer.AddIcon("Bomb", Icons::Bomb, 40, Theme::Danger).At(kit::Center);
    auto& blink = bomb.With<BlinkingColor>();
    blink._image = bomb.Get<ImageView>();
    blink._colorA = Theme::Danger;
    blink._colorB = Theme::Accent;
    panel.bombIcon = bomb.With<BombIcon>();
    panel.bombIcon->_blinkingColor = blink;
    for (int i = 0; i < IconsPerTeam; ++i) {
        // The defenders' first player stands next to the timer.
        panel.iconsCT.emplace_back(AddPlayerIcon(ct, "CT" + std::to_string(i), TeamIconSize));
        panel.iconsT.emplace_back(AddPlayerIcon(t, "T" + std::to_string(i), TeamIconSize));
    }
    // Moving each icon to the front in turn reverses the row: CT1 goes before CT0, CT2 before
    // both, until the order is CT7 to CT0. The list iconsCT is not touched, so its index 0 is
    // still CT0. The icons are found by the names given above.
    for (int i = 0; i < IconsPerTeam; ++i) {
        ct["CT" + std::to_string(i)].Object().SetSiblingIndex(0);
    }
    return panel;
}

PlayerStatsPanel& AddPlayerStatsPanel(Node parent) {
    const Node bar = parent.AddRow("PlayerStats", 24).At(kit::Bottom, {0, 24}).Height(88);
    bar.With<ScreenObstacle>();
    auto& panel = bar.With<PlayerStatsPanel>();
    panel.iconsDatabase = MatchIcons();
    panel.colorDanger = Theme::Danger;
    panel.colorNormalText = Theme::Text;
    panel.colorNormalFill = Theme::Accent;
    panel.colorNormalFillTint = Theme::Text;
    panel.colorDangerFill = Theme::Danger;
    panel.colorDangerFillTint = Theme::Text;

    const Node health = bar.AddPanel("Health", Look::Glass).Row(16).Pad({24, 8, 24, 8}).Width(360);
    const Node heart = health.Add("Icon").Size(44);
    panel.healthIcon = heart.AddIcon("Plus", Icons::Plus, 44, Theme::Accent).At(kit::Center);
    panel.healthIconTint = heart.AddIcon("Pulse", Icons::Plus, 44, Theme::Danger).At(kit::Center).Float();
    // The red copy lies over the plus and starts invisible; raising its alpha colours the icon.
    panel.healthIconTint->Tint.A = 0;
    // The fixed width keeps the bar from shifting when the number loses a digit. The track takes
    // the rest: 360 less 48 of padding, 44 of icon, 96 of number and 32 of gaps leaves 140.
    panel.healthRizuruvText = health.AddLabel("Value", "100", {52, true, false, Theme::Text}).Width(96);
    const Node track = health.AddBox("Track", Theme::Line, 6).Height(16).Grow();
    const Node trail = track.AddBox("Trail", Theme::Text, 6);
    const Node fill = track.AddBox("Fill", Theme::Accent, 6);
    // Trail and fill cover the same track, with the fill on top. Both start full, so the trail
    // shows just where it is longer: with the fill at 0.6 and the trail at 0.8, it is seen between
    // the two.
    for (const Node& part : {trail, fill}) {
        ImageView& image = part.Get<ImageView>();
        image.Fill = FillMethod::FromLeft;
        image.FillAmount = 1;
    }
    panel.healthBarTint = trail;
    panel.healthBar = fill;

    const Node ammo = bar.AddPanel("Ammo", Look::Glass).Row(16).Pad({24, 8, 24, 8}).Width(420);
    panel.weaponIcon = ammo.AddPicture("Weapon").Size(176, 72);
    // The clip count takes the spare width and is aligned right, so its digits end at the slash.
    panel.ammoClipText = ammo.AddLabel("Clip", "0", {52, true, false, Theme::Text}).Grow().Align(kit::Right);
    ammo.AddLabel("Slash", "/", {30, false, false, Theme::Dim});
    panel.ammoClipMaxText = ammo.AddLabel("Capacity", "0", {30, false, false, Theme::Dim});
    return panel;
}

HUDStatusMessages& AddKillFeed(Node parent) {
    const Node feed = parent.AddColumn("KillFeed", 8).At(kit::TopRight, {Theme::Margin, 168}).Align(kit::TopRight);
    auto& panel = feed.With<LogPanel>();
    for (int i = 0; i < FeedLines; ++i) {
        const Node line = feed.AddPanel("Line" + std::to_string(i), Look::Glass);
        auto& record = line.With<LogRecord>();
        BuildFeedLine(line, record);
        panel.records.emplace_back(record);
    }
    // It shares the feed's node with the LogPanel and reaches the lines through it; the records
    // run from the top line down.
    auto& messages = feed.With<HUDStatusMessages>();
    messages.panel = panel;
    messages.iconsDatabase = MatchIcons();
    messages.defaultIcon = kit::IconSprite(Icons::Crosshair);
    messages.bombIcon = kit::IconSprite(Icons::Bomb);
    messages.suicideIcon = kit::IconSprite(Icons::Close);
    return messages;
}

} // namespace kovar
