#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace kovar {

class Animator;
class Collider;
class RigidBody;
class SkinnedMeshRenderer;
class TransformSaver;
struct PlayerHit;

/// Turns the character model into a ragdoll at death, pushed by the last hit, and back into an animated model.
class PlayerModelHandler final : public Component {
public:
    Handle<Animator> _animator;
    /// The ragdoll's bones, each with a collider; the second takes the hit's push.
    std::vector<Handle<RigidBody>> _ragdollParts;
    std::vector<Handle<SkinnedMeshRenderer>> renderers;

    void EnableRagdoll(bool mode, const PlayerHit* hit);
    void EnableRagdoll(const PlayerHit& hit) { EnableRagdoll(true, &hit); }
    void DisableRagdoll() { EnableRagdoll(false, nullptr); }
    void HideModel();
    void ShowModel();
    Animator* GetAnimator() const { return _animator.Get(); }

    /// Gives the handler's pose saver its start; call once the ragdoll's parts are in place.
    void Prepare();

private:
    Handle<TransformSaver> transformSaver;
};

} // namespace kovar
