/*
 * Looks up the access point afresh on the entity's object at each call.
 */
#include "match/gameplay/player/player_access_point.h"

#include "engine/net/entity.h"

namespace kovar {

Handle<PlayerAccessPoint> PlayerAccessPoint::Of(const net::Entity& entity) {
    return entity.Object().GetComponent<PlayerAccessPoint>();
}

} // namespace kovar
