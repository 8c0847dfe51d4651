/*
 * Draws a round map centred on the local player and turned so that the direction they face points
 * up. Start() picks the map texture and registers the objects of MapData, whose add and remove
 * events then keep `entries`, pairs of a map object and its marker, up to date. UpdateMap() runs
 * each frame: it turns and shifts the texture, then places the markers by angle and distance from
 * the local player. Player markers also listen to their player's death themselves and fade on it.
 */
#include "ui/match/mini_map.h"

#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/net/entity.h"
#include "engine/scene/scenes.h"
#include "foundation/scene_helpers/sprite_atlas_utils.h"
#include "match/bots/map_data.h"
#include "match/bots/player_map_registry.h"
#include "match/gameplay/player/entity_utils.h"
#include "sharedlogic/definitions/definitions.h"
#include "ui/design_utils.h"
#include "ui/framework/kit/theme.h"
#include "ui/framework/tween_wrappers.h"
#include "ui/framework/widgets/ui_utils.h"

#include <fmt/format.h>

#include <cmath>

namespace kovar {
namespace {

constexpr float FadeSeconds = 3;

/// Counter-clockwise from `from` to `to`, in the ground plan seen from above with +x right and +z up.
float CounterClockwiseAngle(Vec2 from, Vec2 to) {
    // Cross and dot product give a signed angle between -180 and 180. From (0, 1) to (-3, 0) the
    // cross product is 3 and the dot product 0, so the result is 90: a target to the left of
    // someone looking along +z.
    return std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)) * RadToDeg;
}

MiniMapPlayerMarker::ColorOptions TeamOption(PlayerTeam team) {
    return team == PlayerTeam::Terrorist ? MiniMapPlayerMarker::ColorOptions::T : MiniMapPlayerMarker::ColorOptions::CT;
}

} // namespace

// Markers

void MiniMapMarker::SetPosition(Vec2 position) {
    if (rect) {
        rect->SetAnchoredPosition(position);
    }
}

void MiniMapAreaMarker::SetSize(Vec2 size) {
    if (rect) {
        rect->SetSize(size);
    }
}

void MiniMapAreaMarker::SetDisplay(bool shown) {
    SetShown(image, shown);
}

void MiniMapAreaMarker::SetColorMode(int colorMode) {
    if (!image) {
        return;
    }
    const auto mode = static_cast<AreaMapRegistry::ColorModes>(colorMode);
    const Color color = mode == AreaMapRegistry::ColorModes::t ? DesignUtils::TeamToColor(PlayerTeam::Terrorist)
                        : mode == AreaMapRegistry::ColorModes::ct
                            ? DesignUtils::TeamToColor(PlayerTeam::RizuruvTerrorist)
                            : Theme::Good;
    image->Tint = color.WithAlpha(image->Tint.A);
}

void MiniMapObjectiveMarker::SetDisplay(bool shown) {
    // Switches just the hint label, so an objective without a hint still keeps its marker on the
    // map.
    SetShown(hintLabel, shown);
}

void MiniMapObjectiveMarker::SetHintText(const std::string& text) {
    if (hintLabel) {
        hintLabel->Text = text;
    }
}

// Defined here, where TweenGraphicColorizer is a complete type, which deleting it through the
// unique_ptr requires.
MiniMapPlayerMarker::MiniMapPlayerMarker() = default;
MiniMapPlayerMarker::~MiniMapPlayerMarker() = default;

void MiniMapPlayerMarker::Wake() {
    if (!imageFader && imageDot) {
        imageFader = std::make_unique<TweenGraphicColorizer>(*imageDot);
    }
}

void MiniMapPlayerMarker::OnDestroy() {
    if (imageFader) {
        imageFader->Stop();
    }
}

bool MiniMapPlayerMarker::Displayed() const {
    // Looks at the images' own flags, so a hidden parent does not count, and neither does alpha: a
    // dot that has faded to 0 is still displayed.
    return (imageDot && imageDot->Object().IsActiveSelf()) || (imageBomb && imageBomb->Object().IsActiveSelf());
}

float MiniMapPlayerMarker::DotAlpha() const {
    return imageDot ? imageDot->Tint.A : 0;
}

void MiniMapPlayerMarker::SetMode(Modes value) {
    mode = value;
    if (imageDot) {
        switch (value) {
        case Modes::Enemy: imageDot->Source = spriteEnemy; break;
        case Modes::LastPosition: imageDot->Source = spriteLastPosition; break;
        case Modes::Dead: imageDot->Source = spriteDead; break;
        case Modes::Far: imageDot->Source = spriteFar; break;
        case Modes::Player:
        case Modes::Bomb: imageDot->Source = spritePlayer; break;
        }
    }
    // Switches one of the two images on, whatever SetDisplayed() said before. A caller that wants
    // the marker hidden has to call SetDisplayed() after this, as UpdateMap() does.
    SetShown(imageDot, value != Modes::Bomb);
    SetShown(imageBomb, value == Modes::Bomb);
}

void MiniMapPlayerMarker::SetColorOption(ColorOptions option) {
    _colorOption = option;
    if (!imageDot) {
        return;
    }
    const Color color = option == ColorOptions::Enemy ? Theme::Danger
                        : option == ColorOptions::T   ? DesignUtils::TeamToColor(PlayerTeam::Terrorist)
                        : option == ColorOptions::CT  ? DesignUtils::TeamToColor(PlayerTeam::RizuruvTerrorist)
                                                      : Theme::Text;
    // UpdateMap() sets the colour every frame; keeping the current alpha lets a running fade go
    // on.
    imageDot->Tint = color.WithAlpha(imageDot->Tint.A);
}

void MiniMapPlayerMarker::SetDisplayed(bool shown) {
    // The mode decides which of the two shows; hiding hides both.
    SetShown(imageDot, shown && mode != Modes::Bomb);
    SetShown(imageBomb, shown && mode == Modes::Bomb);
}

void MiniMapPlayerMarker::SetRotation(float degrees) {
    _rotation = degrees;
    if (imageRect) {
        imageRect->Object().SetLocalRotation(Euler(0, 0, degrees));
    }
}

void MiniMapPlayerMarker::SetDebugText(const std::string& text) {
    if (debugText) {
        debugText->Text = text;
    }
}

void MiniMapPlayerMarker::SetDebugName(const std::string& text) {
    if (debugName) {
        debugName->Text = text;
    }
}

void MiniMapPlayerMarker::Fade() {
    if (imageFader) {
        imageFader->Transit(1, 0, FadeSeconds);
    }
}

void MiniMapPlayerMarker::ResetAlpha() {
    if (imageFader) {
        // A fade still running would overwrite the alpha on its next step, so it is stopped first.
        // This brings back the dot of a player who is alive again.
        imageFader->Stop();
        imageFader->SetAlpha(1);
    } else if (imageDot) {
        imageDot->Tint.A = 1;
    }
}

void MiniMapPlayerMarker::OnDeadChange(bool dead) {
    if (dead) {
        Fade();
    } else {
        ResetAlpha();
    }
}

// Entries

const IMapObjectRegistry* ObjectOf(const MiniMapEntry& entry) {
    return std::visit(
        [](const auto& kind) -> const IMapObjectRegistry* {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, MiniMapPlayerEntry>) {
                return kind.Player.Get();
            } else if constexpr (std::is_same_v<Kind, MiniMapObjectiveEntry>) {
                return kind.Objective.Get();
            } else if constexpr (std::is_same_v<Kind, MiniMapAreaEntry>) {
                return kind.Area.Get();
            } else {
                // Stands for MiniMapLastPositionEntry, the one kind not named above; a new kind of
                // entry needs its own branch before this one.
                return kind.Position.Get();
            }
        },
        entry);
}

MiniMapMarker* MarkerOf(const MiniMapEntry& entry) {
    return std::visit([](const auto& kind) -> MiniMapMarker* { return kind.Marker.Get(); }, entry);
}

// The map

float MiniMap::MapDiameter() const {
    return mapRect ? mapRect->Size().x : 0;
}

void MiniMap::Wake() {
    BuildUp();
}

void MiniMap::Start() {
    // An empty sceneName selects the active scene's name, which is then matched against
    // MapDef::Id. The first match supplies both texture and textureArea.
    const std::string scene = sceneName.empty() ? Scenes::Active().Name() : sceneName;
    if (mapDefs && mapsAtlas) {
        for (const MapDef& map : *mapDefs) {
            if (map.Id == scene) {
                texture = SpriteAtlasUtils::GetCachedSprite(*mapsAtlas, map.TextureName);
                textureArea = static_cast<float>(map.TextureArea);
                break;
            }
        }
    }
    if (MapData) {
        // Objects registered before this map started are taken over first; the events then report
        // those that come or go later.
        Init(MapData->Objects());
        MapData->OnObjectAdded.Subscribe(this, &MiniMap::OnObjectAdded);
        MapData->OnObjectRemoved.Subscribe(this, &MiniMap::OnObjectRemoved);
        _subscribed = true;
    }
    if (textureImage) {
        textureImage->Source = texture;
        SetShown(textureImage, texture != nullptr);
    }
    if (textureRect) {
        textureRect->SetSize(Vec2(TargetTextureSize()));
    }
}

void MiniMap::OnDestroy() {
    if (_subscribed && MapData) {
        MapData->OnObjectAdded.Unsubscribe(this);
        MapData->OnObjectRemoved.Unsubscribe(this);
    }
    for (const MiniMapEntry& entry : entries) {
        if (const auto* player = std::get_if<MiniMapPlayerEntry>(&entry); player && player->Player) {
            // A registry can outlive this map, and its event would go on calling a marker that is
            // gone.
            player->Player->onDeadChanged.Unsubscribe(player->Marker.Get());
        }
    }
}

void MiniMap::Init(const std::vector<IMapObjectRegistry*>& objects) {
    for (IMapObjectRegistry* object : objects) {
        OnObjectAdded(object);
    }
}

void MiniMap::OnObjectAdded(IMapObjectRegistry* object) {
    // The concrete type chooses the kind of entry. A null pointer fails each dynamic_cast, so it
    // is ignored, as is an object of another type.
    if (auto* player = dynamic_cast<PlayerMapRegistry*>(object)) {
        OnPlayerAdded(*player);
    } else if (auto* objective = dynamic_cast<ObjectiveMapRegistry*>(object)) {
        OnObjectiveAdded(*objective);
    } else if (auto* area = dynamic_cast<AreaMapRegistry*>(object)) {
        OnAreaAdded(*area);
    } else if (auto* position = dynamic_cast<LastPositionMapRegistry*>(object)) {
        OnLastPosAdded(*position);
    }
}

void MiniMap::OnObjectRemoved(IMapObjectRegistry* object) {
    // The object has to be still whole when its removal is reported: dynamic_cast needs its real
    // type, although Remove() itself just compares the pointer.
    if (dynamic_cast<PlayerMapRegistry*>(object)) {
        Remove<MiniMapPlayerEntry>(object);
    } else if (dynamic_cast<ObjectiveMapRegistry*>(object)) {
        Remove<MiniMapObjectiveEntry>(object);
    } else if (dynamic_cast<AreaMapRegistry*>(object)) {
        Remove<MiniMapAreaEntry>(object);
    } else if (dynamic_cast<LastPositionMapRegistry*>(object)) {
        Remove<MiniMapLastPositionEntry>(object);
    }
}

template <class T>
Handle<T> MiniMap::MakeMarker(const Template& build, const Handle<RectTransform>& parent, std::string name) {
    // Callers add their entry even when this returns null; UpdateMap() then skips the entry, and
    // Remove() can still find it.
    if (!build || !parent) {
        return nullptr;
    }
    SceneObject& object = Instantiate(build, &parent->Object());
    object.SetName(std::move(name));
    return object.GetComponent<T>();
}

void MiniMap::OnPlayerAdded(PlayerMapRegistry& player) {
    // The local player uses the fixed localPlayerMarker and stays out of `entries`, so the walk in
    // UpdateMap() does not place it and Remove() does not destroy it.
    if (player.FindEntity() && EntityUtils::IsLocalPlayer(player.GetEntity())) {
        localPlayerEntry = MiniMapPlayerEntry{.Player = player, .Marker = localPlayerMarker};
        return;
    }
    const std::string nick = player.FindEntity() ? player.State().NickName.Get() : std::string();
    const Handle<MiniMapPlayerMarker> marker =
        MakeMarker<MiniMapPlayerMarker>(playerMarkerTemplate, markersRect, "Player: " + nick);
    if (marker) {
        // Death goes straight from the registry to the marker, which starts or undoes its fade.
        // Remove() and OnDestroy() end this subscription.
        player.onDeadChanged.Subscribe(marker.Get(), &MiniMapPlayerMarker::OnDeadChange);
    }
    entries.emplace_back(MiniMapPlayerEntry{.Player = player, .Marker = marker});
}

void MiniMap::OnObjectiveAdded(ObjectiveMapRegistry& objective) {
    const Handle<MiniMapObjectiveMarker> marker =
        MakeMarker<MiniMapObjectiveMarker>(objectiveMarkerTemplate, markersRect, "Objective: " + objective.HintText());
    if (marker) {
        marker->SetDisplay(!objective.HintText().empty());
        marker->SetHintText(objective.HintText());
    }
    entries.emplace_back(MiniMapObjectiveEntry{.Objective = objective, .Marker = marker});
}

void MiniMap::OnAreaAdded(AreaMapRegistry& area) {
    const Handle<MiniMapAreaMarker> marker =
        MakeMarker<MiniMapAreaMarker>(areaMarkerTemplate, textureRect, "Area: " + area.Object().Name());
    if (marker) {
        // Position and size are set here once: the marker is a child of textureRect, which
        // UpdateMap() shifts as a whole, and the walk there leaves areas out.
        marker->SetPosition(area.Position() * TargetMarkersScale());
        marker->SetSize(area.Size() * TargetMarkersScale());
        marker->SetDisplay(area.AreaDefined());
        marker->SetColorMode(static_cast<int>(area.ColorMode()));
    }
    entries.emplace_back(MiniMapAreaEntry{.Area = area, .Marker = marker});
}

void MiniMap::OnLastPosAdded(LastPositionMapRegistry& position) {
    const Handle<MiniMapPlayerMarker> marker =
        MakeMarker<MiniMapPlayerMarker>(playerMarkerTemplate, markersRect, position.Object().Name());
    if (marker) {
        marker->SetMode(MiniMapPlayerMarker::Modes::LastPosition);
        // The fade is started once and not reset, so the marker dims away over the 3 seconds of
        // FadeSeconds even if its entry stays.
        marker->Fade();
    }
    entries.emplace_back(MiniMapLastPositionEntry{.Position = position, .Marker = marker});
}

template <class Entry>
void MiniMap::Remove(const IMapObjectRegistry* object) {
    const auto found = std::ranges::find_if(entries, [&](const MiniMapEntry& entry) {
        return std::holds_alternative<Entry>(entry) && ObjectOf(entry) == object;
    });
    if (found == entries.end()) {
        return;
    }
    const Entry& entry = std::get<Entry>(*found);
    if constexpr (std::is_same_v<Entry, MiniMapPlayerEntry>) {
        // The subscription has to end before the marker is destroyed, or the next change of the
        // dead state would call an object that is gone.
        if (entry.Player && entry.Marker) {
            entry.Player->onDeadChanged.Unsubscribe(entry.Marker.Get());
        }
    }
    if (entry.Marker) {
        Destroy(Handle<SceneObject>(&entry.Marker->Object()));
    }
    // Comes last because `entry` refers to the element that is erased.
    entries.erase(found);
}

void MiniMap::Update() {
    UpdateMap();
    DebugUpdate();
}

void MiniMap::UpdateMap() {
    // Without a local player there is no centre to measure from, so the markers keep their last
    // places.
    if (!localPlayerEntry || !localPlayerEntry->Player) {
        return;
    }
    PlayerMapRegistry& local = *localPlayerEntry->Player;
    const Vec2 forward = local.Forward();
    const float facing = local.FacingAngle();
    const Vec2 position = local.Position();
    const Quat turn = Euler(0, 0, facing);
    if (textureAxisRect) {
        textureAxisRect->Object().SetLocalRotation(turn);
    }
    if (decorRect) {
        decorRect->Object().SetLocalRotation(turn);
    }
    if (textureRect) {
        // Shifting the texture against the player's position brings the player's own spot to the
        // centre. At position (10, 5) and a scale of 2 it moves to (-20, -10).
        textureRect->SetAnchoredPosition(-position * TargetMarkersScale());
    }
    if (localPlayerMarker) {
        localPlayerMarker->SetColorOption(TeamOption(local.Team()));
    }
    const PlayerTeam team = local.Team();
    const float vision = VisionRadius();
    // A copy: a registration during the walk must not disturb it.
    const std::vector<MiniMapEntry> walked = entries;
    for (const MiniMapEntry& entry : walked) {
        const IMapObjectRegistry* object = ObjectOf(entry);
        MiniMapMarker* marker = MarkerOf(entry);
        if (std::holds_alternative<MiniMapAreaEntry>(entry) || !object || !marker) {
            continue;
        }
        const Vec2 delta = object->Position() - position;
        const float distance = glm::length(delta);
        const float angle = distance > 0 ? CounterClockwiseAngle(forward, delta) : 0;
        const bool inside = distance <= vision;
        // Inside the vision radius the distance scales linearly; beyond it the marker sits on the
        // rim. With a vision of 40 and a map radius of 100, a distance of 10 gives 25 and one of
        // 60 gives 100. Testing vision first avoids dividing by zero.
        const float radius = inside && vision > 0 ? MapRadius() * distance / vision : MapRadius();
        if (const auto* shown = std::get_if<MiniMapPlayerEntry>(&entry)) {
            PlayerMapRegistry& player = *shown->Player;
            MiniMapPlayerMarker& dot = *shown->Marker;
            const bool same = player.Team() == team;
            if (inside) {
                dot.SetRotation(0);
                // The first match wins: a dead player shows as dead even when HasBomb() holds, and
                // the bomb replaces the distinction between teammate and enemy.
                dot.SetMode(player.IsDead()    ? MiniMapPlayerMarker::Modes::Dead
                            : player.HasBomb() ? MiniMapPlayerMarker::Modes::Bomb
                            : same             ? MiniMapPlayerMarker::Modes::Player
                                               : MiniMapPlayerMarker::Modes::Enemy);
            } else {
                // Out of range the marker sits on the rim, and its image is turned by the same
                // angle that places it there.
                dot.SetMode(MiniMapPlayerMarker::Modes::Far);
                dot.SetRotation(angle);
            }
            // Teammates are shown without asking who sees them.
            dot.SetDisplayed(same || player.IsVisibleToEnemy());
            dot.SetColorOption(same ? TeamOption(player.Team()) : MiniMapPlayerMarker::ColorOptions::Enemy);
            const Vec2 at = player.Position();
            dot.SetDebugText(fmt::format("{:.1f}, {:.1f}\n{:.1f}", at.x, at.y, distance));
            dot.SetDebugName(player.FindEntity() ? player.State().NickName.Get() : std::string());
        } else if (const auto* last = std::get_if<MiniMapLastPositionEntry>(&entry)) {
            MiniMapPlayerMarker& dot = *last->Marker;
            const Handle<PlayerMapRegistry>& marked = last->Position->player;
            // A last position without a player counts as an enemy's, so `marked` is dereferenced
            // only when it is set. Those of teammates stay hidden.
            const bool enemy = !marked || marked->Team() != team;
            dot.SetDisplayed(inside && enemy);
            dot.SetColorOption(enemy ? MiniMapPlayerMarker::ColorOptions::Enemy : TeamOption(marked->Team()));
        }
        const float radians = angle * DegToRad;
        // Angle 0 is straight up and angles grow counter-clockwise: with a radius of 50, 0 gives
        // (0, 50) and 90 gives (-50, 0), on the left. Objectives have no branch above, so this
        // placement is all they get.
        marker->SetPosition({-radius * std::sin(radians), radius * std::cos(radians)});
    }
}

void MiniMap::DebugUpdate() {
    if (debugText) {
        debugText->Text = fmt::format("Vision radius: {}\n\n", VisionRadius());
    }
}

} // namespace kovar
