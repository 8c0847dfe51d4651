#pragma once

#include "engine/scene/component.h"

namespace kovar {

class BotState;
class SceneSignalBus;
struct RespawnSignal;

/// Hands a bot's first position and every later respawn position to its memory, and lets go of the crouch.
class BotRespawner final : public Component {
public:
    Handle<BotState> _state;
    Handle<SceneSignalBus> _sceneSignalBus;

    void Respawn(Vec3 position);
    void OnRespawn(const RespawnSignal& signal);

private:
    void Start() override;
    void OnDestroy() override;
};

} // namespace kovar
