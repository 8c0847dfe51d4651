/*
 * Writes a log line for each contact callback and then raises the matching event, so the line
 * stands ahead of whatever the bound handlers log.
 */
#include "match/gameplay/player/collision_detector.h"

#include "engine/core/console.h"
#include "engine/physics/collider.h"

namespace kovar {
namespace {

// Other can be null, and then there is no object whose name could be read.
std::string NameOf(const Collision& collision) {
    return collision.Other ? collision.Other->Object().Name() : std::string("(gone)");
}

} // namespace

void CollisionDetector::OnCollisionEnter(const Collision& collision) {
    Console::Info("{} begins to touch {}", Object().Name(), NameOf(collision));
    onCollisionEnter.Raise(collision);
}

void CollisionDetector::OnCollisionStay(const Collision& collision) {
    Console::Info("{} touches {}", Object().Name(), NameOf(collision));
    onCollisionStay.Raise(collision);
}

void CollisionDetector::OnCollisionExit(const Collision& collision) {
    Console::Info("{} no longer touches {}", Object().Name(), NameOf(collision));
    onCollisionExit.Raise(collision);
}

} // namespace kovar
