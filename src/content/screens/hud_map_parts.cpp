/*
 * Builds the round minimap and the buy button for a HUD. The map is layered: a clipped part with
 * the turning picture and the decor, then the rim, then an unclipped layer for markers, then the
 * player's own arrow. MiniMap receives the rects it works on and three builders, for player,
 * objective and area markers. Each of these puts a view component on its root and fills in its
 * parts.
 */
#include "content/screens/hud_map_parts.h"

#include "content/screens/match_sprites.h"
#include "engine/canvas/rect_transform.h"
#include "ui/framework/world/align_to_world_object.h"
#include "ui/match/mini_map.h"
#include "ui/match/weapon_shop_screen.h"

namespace kovar {
namespace {

using kit::Node;

constexpr float DotSize = 26;

void BuildPlayerMarker(SceneObject& root) {
    const Node marker = Node(root).Size(DotSize);
    auto& view = marker.With<MiniMapPlayerMarker>();
    // Two rects: the root's for the whole marker, the dot's for the image alone, so the image can
    // be turned without turning the labels.
    view.rect = RectTransform::Of(root);
    const Node dot = marker.AddBox("Dot", Theme::Text, Shape::Round).Fill();
    dot.Get<ImageView>().Box.BorderWidth = 2;
    dot.Get<ImageView>().Box.Border = Theme::Ink;
    view.imageDot = dot.Get<ImageView>();
    view.imageRect = RectTransform::Of(dot.Object());
    view.imageBomb = marker.AddIcon("Bomb", Icons::Bomb, 26, Theme::Accent).At(kit::Center).Hidden().Get<ImageView>();
    view.spritePlayer = Sprite::FromShape("minimap_dot", {.Radius = Shape::Round});
    // Both fields share one sprite, so the shape does not tell an enemy from a team-mate.
    view.spriteEnemy = view.spritePlayer;
    view.spriteLastPosition = Sprite::FromGlyph("minimap_last", Icons::Question);
    view.spriteDead = Sprite::FromGlyph("minimap_dead", Icons::Close);
    view.spriteFar = Sprite::FromGlyph("minimap_far", Icons::CaretUp);
    view.debugText = marker.AddLabel("Debug", "", Theme::Caption).At(kit::Bottom, {0, -40}).Hidden().Get<Label>();
    view.debugName = marker.AddLabel("Name", "", Theme::Caption).At(kit::Top, {0, -40}).Hidden().Get<Label>();
}

void BuildObjectiveMarker(SceneObject& root) {
    const Node marker = Node(root).Size(40);
    auto& view = marker.With<MiniMapObjectiveMarker>();
    view.rect = RectTransform::Of(root);
    const Node badge = marker.AddBox("Badge", Theme::Ink.WithAlpha(0.9f), Shape::Round).Fill().Border(Theme::Accent, 3);
    view.hintLabel = badge.AddLabel("Hint", "", {26, true, true, Theme::Accent}).At(kit::Center).Get<Label>();
}

void BuildAreaMarker(SceneObject& root) {
    // No size is set here, unlike the other markers: the box fills the root, so sizing `rect`
    // sizes the area.
    const Node marker(root);
    auto& view = marker.With<MiniMapAreaMarker>();
    view.rect = RectTransform::Of(root);
    view.image = marker.AddBox("Area", Theme::Good.WithAlpha(0.35f), 4).Fill().Get<ImageView>();
}

} // namespace

void BuildMinimap(Node parent, float size) {
    // Beyond the map's edge the frame shows its own dark ground.
    const Node frame = parent.AddBox("Minimap", Theme::Ink.WithAlpha(0.9f), Shape::Round)
                           .At(kit::TopLeft, {Theme::Margin, Theme::Margin})
                           .Size(size);
    frame.With<ScreenObstacle>();
    auto& map = frame.With<MiniMap>();
    map.mapsAtlas = MapsAtlas();
    map.mapRect = RectTransform::Of(frame.Object());
    map.targetScale = 40;
    // The picture and the areas turn with the player's facing, inside the round frame.
    const Node clip = frame.Add("Clip").Fill().Clip(Shape::Round);
    // A pivot of no size at the centre: turning it swings the picture about the middle of the
    // frame, even when the picture has been shifted under it.
    const Node axis = clip.Add("Axis").At(kit::Center).Size(0);
    map.textureAxisRect = RectTransform::Of(axis.Object());
    const Node picture = axis.AddPicture("Picture").At(kit::Center).Size(size);
    picture.Get<ImageView>().Tint = Theme::Text.WithAlpha(0.9f);
    map.textureImage = picture.Get<ImageView>();
    map.textureRect = RectTransform::Of(picture.Object());
    // A sibling of the axis, so the axis's turn does not reach it; it has a rect of its own.
    const Node decor = clip.Add("Decor").At(kit::Center).Size(size);
    map.decorRect = RectTransform::Of(decor.Object());
    frame.AddFrame("Rim", Theme::Text.WithAlpha(0.5f), 3, Shape::Round);
    // Over the rim and not cut by it: what lies beyond the vision radius sits on the rim, whole.
    const Node markers = frame.Add("Markers").At(kit::Center).Size(0);
    // The layer has no size, so positions in it count from the centre of the map.
    map.markersRect = RectTransform::Of(markers.Object());
    // The player himself, at the centre, looking up.
    const Node self = frame.Add("Self").At(kit::Center).Size(36);
    auto& marker = self.With<MiniMapPlayerMarker>();
    marker.rect = RectTransform::Of(self.Object());
    const Node arrow = self.AddIcon("Arrow", Icons::CaretUp, 40, Theme::Text).At(kit::Center);
    marker.imageDot = arrow.Get<ImageView>();
    marker.imageRect = RectTransform::Of(arrow.Object());
    // The arrow's own glyph is the player sprite, so applying that sprite keeps the caret instead
    // of a dot.
    marker.spritePlayer = arrow.Get<ImageView>().Source;
    map.localPlayerMarker = marker;
    map.playerMarkerTemplate = BuildPlayerMarker;
    map.objectiveMarkerTemplate = BuildObjectiveMarker;
    map.areaMarkerTemplate = BuildAreaMarker;
}

// The HUD passes Margin + 272 - 104 across, so the button's right edge lines up with that of the
// 272 wide map.
WeaponShopButton& BuildBuyButton(Node parent, Vec2 topLeft) {
    const Node button = parent.AddRoundButton("Buy", Icons::Cart, 104).At(kit::TopLeft, topLeft);
    button.AddKeyCap(KeyCode::B).With<ScreenObstacle>();
    button.With<ScreenObstacle>();
    return button.With<WeaponShopButton>();
}

} // namespace kovar
