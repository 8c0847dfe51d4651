#pragma once

#include "engine/scene/component.h"
#include "foundation/signals/signal_bus.h"

namespace kovar {

/// A bus that belongs to one object, so that a signal meant for one player reaches only that player's components.
class SceneSignalBus final : public Component, public SignalBus {};

} // namespace kovar
