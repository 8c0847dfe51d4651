#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "foundation/layers.h"

#include <array>

namespace kovar {

class BotState;
class PlayerInputController;
class PlayerRegistry;

/// Finds the nearest enemy that a bot can see: in its field of view and with nothing of the scenery between its eyes
/// and the enemy's head. Dead players are never seen, nor those who wait out of play (they are dead too). Works
/// without allocating.
class BotVision final : public Component {
public:
    static constexpr int MaxEnemies = 64;

    Handle<BotState> _state;
    /// Of the eyes above the bot's base.
    float EyeHeight = 1.6f;
    /// Degrees, from the top of the view to the bottom; the view is `Aspect` times as wide.
    float FieldOfView = 60;
    float Aspect = 16.0f / 9.0f;
    float _headOffsetFromBase = 1.65f;

    /// Orders players nearest first, by squared distance from a point of view.
    struct PlayerDistanceComparer {
        const SceneObject* from = nullptr;
        /// What the order compares.
        float SquaredDistance(const PlayerRegistry& player) const;
        bool operator()(const PlayerRegistry* x, const PlayerRegistry* y) const;
    };

    Vec3 EyePosition() const;
    /// In front of the eyes, within the view's edges.
    bool IsInsideViewArea(Vec3 point) const;
    bool HasDirectRay(Vec3 source, Vec3 target);
    /// The nearest player of another team than `team` that these eyes see; null if none. It needs no bot state, so
    /// that it also serves eyes on a player whom a person drives.
    PlayerRegistry* NearestVisibleEnemy(int team);

private:
    /// The eyes and their view as of now, worked out once for all the enemies that a frame looks at.
    struct Sight {
        Vec3 Eye;
        Quat ToLocal;
        float HalfWidth;
        float HalfHeight;

        bool Contains(Vec3 point) const;
    };

    int ExecutionOrder() const override { return -50; }
    void Start() override;
    void Update() override;
    Sight CurrentSight() const;
    const PlayerInputController* Controller() const;

    /// An enemy with his key in the order, worked out once rather than at every comparison of the sort.
    struct Candidate {
        float SquaredDistance;
        PlayerRegistry* Player;
    };

    std::array<Candidate, MaxEnemies> _enemies{};
    int _enemiesCount = 0;
    PlayerDistanceComparer _distanceComparer;
    LayerMask _layerMask{Layers::Default, Layers::Terrain};
    PlayerRegistry* _currentEnemy = nullptr;
    /// Found once, and again only while there is none: searching the root's components every frame costs dear.
    mutable Handle<PlayerInputController> _controller;
};

} // namespace kovar
