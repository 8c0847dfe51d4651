#pragma once

#include "engine/scene/component.h"
#include "match/gameplay/view/simple_pid.h"

namespace kovar {

class BotState;

/// Turns a bot towards its aim target object with a PID controller on the horizontal angle. The target's height
/// plays no part: a bot's pitch, like its firing, comes from the auto-aim.
class BotAim final : public Component {
public:
    Handle<BotState> _state;
    SimplePID _angularPid;
    /// Turn input per second of network frame time.
    float _maxAngleInput = 20;

    const Handle<SceneObject>& AimTarget() const { return _aimTarget; }
    float AngleInput() const { return _angleInput; }

private:
    int ExecutionOrder() const override { return -30; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Handle<SceneObject> _aimTarget;
    Vec2 _aimDirection;
    float _angleInput = 0;
};

} // namespace kovar
