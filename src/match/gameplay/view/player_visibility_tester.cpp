/*
 * Sets one visibility flag per player each frame by casting a ray from the top camera to the
 * player's chest and looking at whose body it meets. The entity must be found before the state is
 * read.
 */
#include "match/gameplay/view/player_visibility_tester.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "ui/framework/camera_stack.h"

namespace kovar {
namespace {

// The low 24 bits are set, so layers 0 to 23 can block or show a player and layers 24 to 31 are
// ignored.
constexpr LayerMask SeenLayers = LayerMask::FromBits(0x00FFFFFFu);
constexpr float ChestHeight = 1.5f;
constexpr float Reach = 10000;

} // namespace

void PlayerVisibilityTester::Update() {
    if (NetHeadlessUtils::IsDedicatedServer()) {
        LeavePass(ComponentPass::Update); // no camera renders there, and no local human aims
        return;
    }
    const Handle<Camera> camera = _cameraStack ? _cameraStack->TopCamera() : nullptr;
    if (!camera || !FindEntity()) {
        return;
    }
    if (State().Dead.Get()) {
        Visible = false;
        return;
    }
    SceneObject& self = Object().Root();
    const Vec3 eye = camera->Object().Position();
    const Vec3 way = self.Position() + Axis::Up * ChestHeight - eye;
    // A camera exactly at the chest gives no direction to normalize. Written as a negation, the
    // test also catches a length that is not a number.
    if (!(glm::length(way) > 0)) {
        Visible = false;
        return;
    }
    const int count = Physics::RaycastNonAlloc({eye, Normalized(way)}, results, Reach, SeenLayers);
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    const SceneObject* localRoot = local ? &local->Object().Root() : nullptr;
    // Stays false when the ray meets nothing, or nothing but the local player's body. The local
    // player's own flag is therefore false as well.
    Visible = false;
    for (int index = 0; index < count; ++index) {
        const RaycastHit& hit = results[static_cast<std::size_t>(index)];
        if (!hit.Collider) {
            continue;
        }
        const SceneObject& root = hit.Collider->Object().Root();
        if (&root == localRoot) {
            continue;
        }
        // The first body that is not skipped decides: this player makes the flag true, a wall or
        // another player false.
        Visible = &root == &self;
        return;
    }
}

} // namespace kovar
