#pragma once

#include "engine/scene/layer.h"
#include "foundation/injection/dependency.h"
#include "match/bots/map_data.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/round/round_mode.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

#include <string>

namespace kovar {

class BoxCollider;
class GameModeBombDefuseController;
class PlayerMapRegistry;

/// An objective of the map, with the hint shown beside its marker.
class ObjectiveMapRegistry final : public Component, public IMapObjectRegistry, public Injectable {
public:
    std::string hintText;

    Vec2 Position() const override;
    const std::string& HintText() const { return hintText; }

private:
    void Wake() override;
    void OnDestroy() override;
    Dependency<MapData> _mapData{this};
};

/// A coloured area of the map: a team's side, or a site.
class AreaMapRegistry final : public Component, public IMapObjectRegistry, public Injectable {
public:
    enum class ColorModes { t, ct, plantSite };

    Handle<BoxCollider> AreaCollider;
    ColorModes colorMode = ColorModes::plantSite;

    bool AreaDefined() const { return static_cast<bool>(AreaCollider); }
    /// In the collider's own coordinates, taken as they are.
    Vec2 AreaCenter() const;
    Vec2 Position() const override;
    /// The object's own turn about the vertical, in degrees from 0 to 360.
    float Rotation() const;
    /// The object's own scale where there is a collider.
    Vec2 Size() const;
    ColorModes ColorMode() const { return colorMode; }

private:
    void Wake() override;
    void OnDestroy() override;
    Dependency<MapData> _mapData{this};
};

/// Where an enemy was last seen: for `fadingTime` seconds, or until the round's mode changes.
class LastPositionMapRegistry final : public Component, public IMapObjectRegistry, public Injectable {
public:
    float fadingTime = 5;
    Handle<PlayerMapRegistry> player;

    Vec2 Position() const override;
    void Init(PlayerMapRegistry& player);
    /// Any change of the round's mode ends the marker at once.
    void OnGamePhaseChanged(RoundMode mode);

private:
    void OnDestroy() override;
    Dependency<MapData> _mapData{this};
    Handle<GameModeBombDefuseController> _gameController;
    bool _registered = false;
};

/// A player on the minimap, on every peer: his position and facing, and whether an enemy can see him now. A player
/// seen and then lost while alive and in play leaves a last known position where he stood. A dedicated server shows
/// no minimap, so there the views are not kept up to date.
class PlayerMapRegistry final : public EntityEventListener<ITutorialPlayerState>,
                                public IMapObjectRegistry,
                                public Injectable {
public:
    /// Degrees on either side of an enemy's facing within which he sees.
    static constexpr float ViewHalfAngle = 45;

    LayerMask visionMask;
    Handle<SceneObject> checkVisibilityFrom;
    Handle<SceneObject> checkVisibilityTo;
    /// Builds a last-position marker: an object with a LastPositionMapRegistry, which sets how long it lasts.
    /// Without one the marker is a bare registry that lasts its default time.
    Template lastPositionTemplate;

    Vec2 PositionView;
    float FacingAngleView = 0;
    bool IsVisibleToEnemyView = false;
    Event<bool> onDeadChanged;
    Event<PlayerTeam> onTeamChanged;

    Vec3 CheckVisibilityFrom() const;
    Vec3 CheckVisibilityTo() const;
    PlayerTeam Team() const;
    bool HasBomb() const;
    /// Waiting out of play: hidden and dead. A respawn ends it, though the hidden flag may stay set.
    bool IsHidden() const;
    bool IsDead() const;
    Vec3 RealPosition() const;
    Vec2 Position() const override;
    Vec2 Forward() const;
    /// 0 facing +z, 90 facing +x.
    float FacingAngle() const;
    /// Also keeps the last-position marker up to date.
    bool IsVisibleToEnemy();
    bool LastVisibility() const { return _lastVisibility; }
    const Handle<LastPositionMapRegistry>& LastPosition() const { return _lastPosition; }

private:
    int ExecutionOrder() const override { return 10; }
    void Attached() override;
    void Detached() override;
    void Update() override;
    void OnVisibilityChanged(bool visible);

    Dependency<MapData> _mapData{this};
    bool _lastVisibility = false;
    bool _registered = false;
    Handle<LastPositionMapRegistry> _lastPosition;
};

} // namespace kovar
