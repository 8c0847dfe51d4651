#pragma once

#include "engine/scene/component.h"
#include "engine/scene/per_engine.h"

#include <vector>

namespace kovar {

/// Base of a marker component `T` that lists its live instances, so that the `TTarget` beside each can be found
/// without a search of the scene.
template <class T, class TTarget = T>
class ComponentRegistry : public Component {
public:
    /// Oldest first. An instance leaves at the end of the frame in which it is destroyed.
    static const std::vector<T*>& Instances() { return *_instances; }

    Handle<TTarget> Target;

protected:
    void Wake() override {
        _instances->push_back(static_cast<T*>(this));
        Target = GetComponent<TTarget>();
    }
    void OnDestroy() override { std::erase(*_instances, this); }

private:
    static inline PerEngine<std::vector<T*>> _instances;
};

} // namespace kovar
