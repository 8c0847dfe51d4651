#pragma once

#include "engine/canvas/sprite.h"
#include "engine/core/math.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kovar {

class AreaMapRegistry;
class IMapObjectRegistry;
class ImageView;
class Label;
class LastPositionMapRegistry;
class MapData;
class ObjectiveMapRegistry;
class PlayerMapRegistry;
class RectTransform;
class SpriteAtlas;
class TweenGraphicColorizer;
struct MapDef;
enum class PlayerTeam;

// The round map on the HUD. It is centred on the local player and turned with his facing, so that straight ahead is
// up; world (x, z) lies along the widget's (x, y) before the turn. A world unit is D / targetScale pixels on the
// picture, and markers within the vision radius sit at D / (0.9 * targetScale) pixels a unit, so that an object at
// the vision radius touches the rim. Angles are in degrees, counter-clockwise positive as seen on the screen.

class MiniMapMarker : public Component {
public:
    Handle<RectTransform> rect;

    void SetPosition(Vec2 position);
};

class MiniMapAreaMarker final : public MiniMapMarker {
public:
    Handle<ImageView> image;

    void SetSize(Vec2 size);
    void SetDisplay(bool shown);
    /// The team's colour or the site's green; the image's alpha stays.
    void SetColorMode(int colorMode);
};

class MiniMapObjectiveMarker final : public MiniMapMarker {
public:
    Handle<Label> hintLabel;

    void SetDisplay(bool shown);
    void SetHintText(const std::string& text);
};

class MiniMapPlayerMarker final : public MiniMapMarker {
public:
    enum class Modes { Player = 0, Enemy = 1, LastPosition = 2, Dead = 3, Bomb = 4, Far = 5 };
    enum class ColorOptions { T = 0, CT = 1, Enemy = 2, None = 3 };

    Handle<ImageView> imageDot;
    Handle<ImageView> imageBomb;
    Handle<RectTransform> imageRect;
    Handle<Label> debugText;
    Handle<Label> debugName;
    SpritePtr spritePlayer;
    SpritePtr spriteEnemy;
    SpritePtr spriteLastPosition;
    SpritePtr spriteDead;
    SpritePtr spriteFar;

    MiniMapPlayerMarker();
    ~MiniMapPlayerMarker() override;

    Modes Mode() const { return mode; }
    ColorOptions ColorOption() const { return _colorOption; }
    bool Displayed() const;
    float Rotation() const { return _rotation; }
    /// The dot's alpha now.
    float DotAlpha() const;

    void SetMode(Modes value);
    void SetColorOption(ColorOptions option);
    void SetDisplayed(bool shown);
    void SetRotation(float degrees);
    void SetDebugText(const std::string& text);
    void SetDebugName(const std::string& text);
    /// The dot's alpha from 1 to 0 over 3 s.
    void Fade();
    void ResetAlpha();
    void OnDeadChange(bool dead);

private:
    void Wake() override;
    void OnDestroy() override;

    Modes mode = Modes::Player;
    ColorOptions _colorOption = ColorOptions::None;
    float _rotation = 0;
    std::unique_ptr<TweenGraphicColorizer> imageFader;
};

/// One shown object and its marker, each held by its own class. The object reads as null once it is gone.
struct MiniMapPlayerEntry {
    Handle<PlayerMapRegistry> Player;
    Handle<MiniMapPlayerMarker> Marker;
};

struct MiniMapObjectiveEntry {
    Handle<ObjectiveMapRegistry> Objective;
    Handle<MiniMapObjectiveMarker> Marker;
};

struct MiniMapAreaEntry {
    Handle<AreaMapRegistry> Area;
    Handle<MiniMapAreaMarker> Marker;
};

/// An enemy's last known position; its marker is a player marker in that mode.
struct MiniMapLastPositionEntry {
    Handle<LastPositionMapRegistry> Position;
    Handle<MiniMapPlayerMarker> Marker;
};

using MiniMapEntry =
    std::variant<MiniMapPlayerEntry, MiniMapObjectiveEntry, MiniMapAreaEntry, MiniMapLastPositionEntry>;

/// The entry's object as the map data lists it, and its marker; null once gone.
const IMapObjectRegistry* ObjectOf(const MiniMapEntry& entry);
MiniMapMarker* MarkerOf(const MiniMapEntry& entry);

class MiniMap final : public Component, public Injectable {
public:
    std::shared_ptr<SpriteAtlas> mapsAtlas;
    Handle<RectTransform> mapRect;
    Handle<RectTransform> textureAxisRect;
    Handle<RectTransform> textureRect;
    Handle<RectTransform> markersRect;
    Handle<RectTransform> decorRect;
    Handle<ImageView> textureImage;
    SpritePtr texture;
    float textureArea = 0;
    float targetScale = 20;
    Handle<MiniMapPlayerMarker> localPlayerMarker;
    std::optional<MiniMapPlayerEntry> localPlayerEntry;
    Template playerMarkerTemplate;
    Template objectiveMarkerTemplate;
    Template areaMarkerTemplate;
    std::vector<MiniMapEntry> entries;
    Handle<Label> debugText;
    /// The scene whose map definition is looked up; the active scene's when empty.
    std::string sceneName;

    float VisionRadius() const { return targetScale * 0.5f * 0.9f; }
    float MapDiameter() const;
    float MapRadius() const { return MapDiameter() * 0.5f; }
    float TargetTextureSize() const { return MapDiameter() * textureArea / targetScale; }
    float TargetMarkersScale() const { return MapDiameter() / targetScale; }

    void OnObjectAdded(IMapObjectRegistry* object);
    void OnObjectRemoved(IMapObjectRegistry* object);
    void Init(const std::vector<IMapObjectRegistry*>& objects);
    void UpdateMap();
    void DebugUpdate();

private:
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnPlayerAdded(PlayerMapRegistry& player);
    void OnObjectiveAdded(ObjectiveMapRegistry& objective);
    void OnAreaAdded(AreaMapRegistry& area);
    void OnLastPosAdded(LastPositionMapRegistry& position);
    template <class Entry>
    void Remove(const IMapObjectRegistry* object);
    template <class T>
    Handle<T> MakeMarker(const Template& build, const Handle<RectTransform>& parent, std::string name);

    Dependency<MapData> MapData{this};
    Dependency<DefList<MapDef>> mapDefs{this};
    bool _subscribed = false;
};

} // namespace kovar
