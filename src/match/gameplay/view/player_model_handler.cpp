/*
 * Switches a character between animation and physics by flipping the animator and every ragdoll
 * bone together, and shows or hides its meshes. Prepare must run first, since it adds the pose
 * saver that each switch uses at its end.
 */
#include "match/gameplay/view/player_model_handler.h"

#include "engine/animation/animator.h"
#include "engine/core/console.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/time.h"
#include "match/gameplay/round/transform_saver.h"
#include "match/gameplay/weapons/player_hit_memory.h"

namespace kovar {

void PlayerModelHandler::Prepare() {
    // Added before the switch below, which skips the restoring when there is no saver.
    transformSaver = Object().Add<TransformSaver>();
    EnableRagdoll(false, nullptr);
}

void PlayerModelHandler::EnableRagdoll(bool mode, const PlayerHit* hit) {
    if (_animator) {
        _animator->SetEnabled(!mode);
    }
    for (const Handle<RigidBody>& part : _ragdollParts) {
        if (!part) {
            continue;
        }
        if (const Handle<Collider> collider = part->GetComponent<Collider>()) {
            collider->SetEnabled(mode);
        }
        part->Detection = mode ? CollisionDetection::Discrete : CollisionDetection::Continuous;
        part->SetKinematic(!mode);
        part->UseGravity = mode;
        // Clears the speed left from a fall, so that it is not carried into the next ragdoll.
        if (!mode) {
            part->SetVelocity({});
            part->SetAngularVelocity({});
        }
    }
    // The push of the hit: a force over one physics step.
    if (mode && hit && hit->WeaponDef && IsEnabled() && _ragdollParts.size() > 1 && _ragdollParts[1]) {
        // Comes after the loop because a kinematic body does not react to an impulse. With a step
        // of 0.02 s and a direction of length 1, the impulse is 500 * 0.02 = 10.
        _ragdollParts[1]->AddImpulseAtPosition(hit->Direction * 500.f * Time::PhysicsDelta, hit->Position);
    }
    if (transformSaver) {
        transformSaver->Restore();
    }
}

// Only the renderers are switched off; the animator and the colliders keep their state, and
// ShowModel brings the meshes back.
void PlayerModelHandler::HideModel() {
    Console::Warning("Hidding model of {}", Object().Root().Name());
    for (const Handle<SkinnedMeshRenderer>& renderer : renderers) {
        if (renderer) {
            renderer->SetEnabled(false);
        }
    }
}

void PlayerModelHandler::ShowModel() {
    for (const Handle<SkinnedMeshRenderer>& renderer : renderers) {
        if (renderer) {
            renderer->SetEnabled(true);
        }
    }
}

} // namespace kovar
