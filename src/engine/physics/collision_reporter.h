#pragma once

#include "engine/physics/contact_handlers.h"

#include <cstdint>
#include <map>

class btDispatcher;

namespace kovar {

class SceneObject;

/// Turns Bullet's contacts into the calls of ICollisionHandler.
class CollisionReporter {
public:
    /// After a step.
    void Report(btDispatcher& dispatcher);

private:
    struct Touch {
        Handle<SceneObject> Listener;
        Collision Details;
    };

    /// By the ids of the listener's collider and of the other.
    using Touches = std::map<std::pair<std::uint64_t, std::uint64_t>, Touch>;

    static Touches FindTouches(btDispatcher& dispatcher);

    Touches _touches;
};

} // namespace kovar
