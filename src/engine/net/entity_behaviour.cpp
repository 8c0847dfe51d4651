/*
 * Finds a behaviour's entity on first use and keeps the handle; a failed search leaves it null, so
 * the next call searches again.
 */
#include "engine/net/entity_behaviour.h"

#include "engine/net/network_error.h"

namespace kovar::net {

Handle<Entity> EntityBehaviourBase::FindEntity() const {
    if (!_entity) {
        _entity = Object().GetComponentInParent<Entity>();
    }
    return _entity;
}

Entity& EntityBehaviourBase::GetEntity() const {
    if (!_entity && !FindEntity()) {
        throw NetworkError(Object().Path() + " is not part of an entity");
    }
    return *_entity;
}

} // namespace kovar::net
