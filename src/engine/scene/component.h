#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

#include <vector>

namespace kovar {

enum class ComponentPass { PhysicsStep, Update, LateUpdate, Count };

/// Behaviour or data on a scene object, which owns it.
///
/// Fields that a template or a scene fills are public; they have their values by the time Wake runs. The constructor
/// runs before the component has an object, so it can do no more than set fields.
///
/// An exception that leaves a callback is logged, and the frame goes on.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *_object; }

    /// The component's own switch. Turning it off stops the per-frame callbacks, but not the routines.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True from just before OnEnable until just before OnDisable.
    bool IsActiveAndEnabled() const { return _live; }

    template <class T>
    Handle<T> GetComponent() const {
        return Object().GetComponent<T>();
    }

    /// Runs the first step at once. The routine ends when the object is deactivated or the component destroyed.
    /// On an inactive object it logs an error and runs nothing.
    RoutineHandle StartRoutine(Routine routine);

    /// The same for a coroutine lambda, which is kept alive with its captures.
    template <std::invocable Lambda>
    RoutineHandle StartRoutine(Lambda lambda) {
        return StartRoutine([](Lambda kept) -> Routine { co_await kept(); }(std::move(lambda)));
    }

    void StopAllRoutines();

protected:
    /// Lower runs earlier within Wake, Start and each per-frame pass. Among equals, the one enabled first runs first.
    virtual int ExecutionOrder() const { return 0; }

    /// Once, when the object first becomes active, even if the component is not enabled.
    virtual void Wake() {}
    virtual void OnEnable() {}
    /// Once, later than OnEnable and before the first per-frame callback.
    virtual void Start() {}
    virtual void OnDisable() {}
    /// Only after Wake has run. Everything else that is destroyed in this frame can still be reached.
    virtual void OnDestroy() {}

    /// The object or one of its ancestors has got another parent. Only while active and enabled, as is the next.
    virtual void OnParentChanged() {}
    /// A child of the object came, went, changed its place among its siblings, or was switched on or off.
    virtual void OnChildrenChanged() {}
    /// The object's world pose is changing, for the first time since it was last read. Take note and do no more: the
    /// new pose cannot be read yet. This comes to disabled components too. This version stops the calls, so that
    /// moving an object costs nothing for the components that do not listen.
    virtual void OnMoved() { _hearsMoves = false; }
    /// The object has been put on another layer. This comes to disabled components too.
    virtual void OnLayerChanged() {}

    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// Takes the component off a per-frame pass for the rest of its life: for a callback that can have nothing more
    /// to do in this process. Whatever else it does goes on as before.
    void LeavePass(ComponentPass pass);

private:
    friend class SceneObject;
    friend class World;

    // The per-frame callbacks. A component enabled during a pass waits for the next. Override them freely; they are
    // private because these versions take the component off the pass, which makes an unused callback free.
    virtual void PhysicsStep() { LeavePass(ComponentPass::PhysicsStep); }
    virtual void Update() { LeavePass(ComponentPass::Update); }
    virtual void LateUpdate() { LeavePass(ComponentPass::LateUpdate); }

    static constexpr unsigned Bit(ComponentPass pass) { return 1u << static_cast<int>(pass); }

    /// Runs whichever of Wake, OnEnable and OnDisable the switches now call for.
    void Settle();
    void Retire();

    SceneObject* _object = nullptr;
    std::vector<RoutineHandle> _routines;
    std::uint64_t _enabledInPass = 0;
    unsigned _wantedPasses = ~0u;
    unsigned _listedPasses = 0;
    bool _enabled = true;
    bool _woken = false;
    bool _live = false;
    bool _started = false;
    bool _retired = false;
    bool _hearsMoves = true;
};

/// Removes the component from its object at the end of the frame. Null is harmless.
void Destroy(const Handle<Component>& component);

} // namespace kovar
