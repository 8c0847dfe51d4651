#pragma once

#include "foundation/toolkit/trigger_detector.h"

#include <vector>

namespace kovar {

enum class SubTag { Default, Shot, Footsteps };

/// Marks a collider that a TriggerListener may hear: a shot, or a footstep, of its owner.
class TriggerDispatcher final : public Component {
public:
    /// Its own object when left empty.
    Handle<SceneObject> _owner;
    SubTag _subtag = SubTag::Default;

    const Handle<SceneObject>& owner() const { return _owner; }
    SubTag subtag() const { return _subtag; }
    const Handle<Collider>& collider() const { return _collider; }

private:
    void Wake() override;

    Handle<Collider> _collider;
};

/// Hears the dispatchers of some sub-tags come into and leave its trigger.
class TriggerListener final : public TriggerDetector {
public:
    using TriggerEvent = Event<TriggerDispatcher&>;

    std::vector<SubTag> _subTags;

    TriggerEvent onEnterTrigger;
    TriggerEvent onExitTrigger;

private:
    struct Entry {
        Handle<Collider> Collider;
        Handle<TriggerDispatcher> Dispatcher;
    };

    void Wake() override;
    void OnDestroy() override;
    void Entered(const Handle<Collider>& collider);
    void Exited(const Handle<Collider>& collider);

    std::vector<Entry> _entered;
};

} // namespace kovar
