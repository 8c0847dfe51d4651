#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "match/gameplay/player/player_team.h"

namespace kovar {

class BotInput;
class DefencePoint;
class GameModeBombDefuseController;
class NavMeshAgent;
class PlayerEntity;
class PlayerInputController;
class PlayerPlantingBomb;
struct IInput;
struct ITutorialPlayerState;

/// A bot's memory, which its other parts read and write: the enemy in sight and the last one seen, whether it is
/// stuck, the leading navigation agent and the aim target in use, the defence point it holds, and its respawns.
class BotState final : public Component {
public:
    Handle<PlayerEntity> _entity;
    Handle<BotInput> _input;
    /// With the spawn position.
    Event<Vec3> onRespawn;

    Vec3 spawnPosition;
    Handle<DefencePoint> currentDefencePoint;
    Handle<NavMeshAgent> agent;
    Handle<SceneObject> aimTarget;

    Vec3 lastVisibleEnemyPos;
    Vec3 lastVisibleEnemyDir{0, 0, 1};
    Handle<PlayerEntity> lastVisibleEnemy;
    Handle<PlayerEntity> visibleEnemy;

    /// Set once the decisions run. Until then (and for a bot that a script drives) the bot neither walks nor turns
    /// by itself.
    bool isThinking = false;
    bool isStuck = false;
    /// Root of the nearest enemy heard walking, and the nearest shot heard; nothing decides on them.
    const Handle<SceneObject>& hearEnemy() const { return _hearEnemy; }
    const Handle<SceneObject>& hearShot() const { return _hearShot; }
    bool isHearEnemy() const { return static_cast<bool>(_hearEnemy); }
    bool isHearShot() const { return static_cast<bool>(_hearShot); }
    void SetHearEnemy(Handle<SceneObject> heard) { _hearEnemy = std::move(heard); }
    void SetHearShot(Handle<SceneObject> heard) { _hearShot = std::move(heard); }
    /// Health dropped since the last frame; nothing decides on it.
    bool isTakeDamage = false;
    int battleStage = 0;
    float _maxStuckDelay = 2;

    ITutorialPlayerState& State() const;
    PlayerTeam Team() const;
    bool HasBomb() const;
    int Health() const;
    bool Crouch() const;
    bool Planting() const;
    bool Dead() const;
    bool IsDestroyed() const;
    Vec3 Position() const { return Object().Position(); }
    IInput& Input() const;
    /// The controller on the player's root, whose facing several parts read every frame; null if there is none.
    PlayerInputController* Controller() const;
    bool InPlace() const;
    /// The planting component's own test: the bot stands in a planting zone.
    bool isInPlantZone() const;
    bool isVisibleEnemy() const;
    /// Null while no round controller is in the match.
    GameModeBombDefuseController* gameMode();

    /// Stores the spawn position, tells the listeners and forgets the health before it.
    void Respawn(Vec3 position);

private:
    int ExecutionOrder() const override { return -40; }
    void Update() override;

    Handle<PlayerPlantingBomb> _playerPlantingBomb;
    /// Looked up again only while there is none: a search of the root's components each time costs a cold frame dear.
    mutable Handle<PlayerInputController> _controller;
    Handle<GameModeBombDefuseController> _gameModeBombDefuseController;
    Handle<SceneObject> _hearEnemy;
    Handle<SceneObject> _hearShot;
    float _currentStuckDelay = 0;
    Vec3 _prevPos{-std::numeric_limits<float>::infinity()};
    int _prevHealth = 100;
};

} // namespace kovar
