/*
 * Carries a component through waking, switching on and off, and retirement, and keeps handles to
 * the routines it starts. Settle compares the switches with the state last announced, so
 * SetEnabled and Retire change a flag and leave the callbacks to it. The World is told when a
 * component goes live, stops being live or leaves a pass.
 */
#include "engine/scene/component.h"

#include "engine/core/console.h"
#include "engine/scene/world.h"

namespace kovar {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_woken) {
        Settle();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_retired || !Object().IsActive()) {
        Console::Error("Can't start a routine on the inactive object {}", Object().Path());
        return {};
    }
    const auto started = std::make_shared<detail::StartedRoutine>(std::move(routine));
    std::erase_if(_routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    // Noted before the first step, so that a StopAllRoutines within that step reaches this routine
    // too.
    _routines.emplace_back(started);
    World::Current().Schedule(started);
    started->Resume();
    return RoutineHandle(started);
}

void Component::StopAllRoutines() {
    for (const RoutineHandle& routine : std::exchange(_routines, {})) {
        routine.Stop();
    }
}

void Component::LeavePass(ComponentPass pass) {
    if ((_wantedPasses & Bit(pass)) != 0) {
        _wantedPasses &= ~Bit(pass);
        World::Current().NoteDeparture();
    }
}

void Component::Settle() {
    // Each callback may flip a switch, so every condition is read afresh.
    if (!_woken && !_retired && Object().IsActive()) {
        _woken = true;
        // _woken is already set, so a Wake that calls SetEnabled(false) settles in a nested call,
        // and no OnEnable follows.
        Guarded([this] { Wake(); });
    }
    const bool live = _enabled && !_retired && Object().IsActive();
    if (std::exchange(_live, live) == live) {
        return;
    }
    if (live) {
        World::Current().Enlist(*this);
        Guarded([this] { OnEnable(); });
    } else {
        World::Current().NoteDeparture();
        Guarded([this] { OnDisable(); });
    }
}

void Component::Retire() {
    if (std::exchange(_retired, true)) {
        return;
    }
    StopAllRoutines();
    // With _retired set nothing counts as live, so OnDisable comes before OnDestroy.
    Settle();
    if (_woken) {
        Guarded([this] { OnDestroy(); });
    }
}

void Destroy(const Handle<Component>& component) {
    World::Current().Condemn(component);
}

} // namespace kovar
