#pragma once

#include "engine/scene/routine.h"

namespace kovar {

class Component;

/// An action that is started on a component is dropped if the object is deactivated or destroyed first.
namespace RoutineUtil {

/// Unlike WaitRealSeconds it does not wait at all for 0 or less.
Routine WaitForRealSeconds(float seconds);

Routine WaitForEndFrameRoutine(std::function<void()> action);
RoutineHandle WaitForEndFrame(Component& component, std::function<void()> action);

/// `delay` is in seconds of game time.
Routine WaitForDelay(float delay, std::function<void()> action);
RoutineHandle DelayMethod(Component& component, float delay, std::function<void()> action);

} // namespace RoutineUtil
} // namespace kovar
