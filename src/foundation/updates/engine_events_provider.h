#pragma once

#include "engine/scene/component.h"

namespace kovar {

/// Passes the engine's pause notification on to services that are not components.
class EngineEventsProvider final : public Component {
public:
    /// False when the application resumes.
    Event<bool> OnApplicationPaused;

private:
    void OnApplicationPause(bool paused) override { OnApplicationPaused.Raise(paused); }
};

} // namespace kovar
