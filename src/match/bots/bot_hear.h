#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace kovar {

class BotState;
class TriggerDispatcher;
class TriggerListener;

/// What a bot hears: the nearest enemy footsteps and the nearest shot within its hearing trigger, kept in its memory.
/// Nothing decides on them yet. While the bot is dead or sees an enemy it does not listen. The footsteps are kept
/// nearest first, re-sorted every 2 s; equally near ones keep their order.
class BotHear final : public Component {
public:
    Handle<BotState> _state;
    Handle<TriggerListener> _triggerListener;

    /// Orders points by distance from its object, nearest first. Equally near ones are equal, so a stable sort keeps
    /// them in the order in which they were heard.
    struct TargetPositionComparer {
        const SceneObject* from = nullptr;
        bool operator()(Vec3 a, Vec3 b) const;
    };
    /// The same for the relays' positions.
    struct TargetColliderComparer {
        TargetPositionComparer byPosition;
        bool operator()(const Handle<TriggerDispatcher>& a, const Handle<TriggerDispatcher>& b) const;
    };

    void EnterTrigger(TriggerDispatcher& dispatcher);
    void ExitTrigger(TriggerDispatcher& dispatcher);

private:
    int ExecutionOrder() const override { return -45; }
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void SortFootsteps();
    void SetCurrentFootsteps(const Handle<TriggerDispatcher>& footsteps);
    void SetCurrentShot(const Handle<TriggerDispatcher>& shot);

    std::vector<Handle<TriggerDispatcher>> _enemyFootsteps;
    Handle<TriggerDispatcher> _currentFootstepsEnemy;
    Handle<TriggerDispatcher> _currentShot;
    TargetColliderComparer _distanceComparer;
    float _sortUpdateTime = 0;
};

} // namespace kovar
