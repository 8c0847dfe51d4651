#pragma once

#include "engine/physics/character_motor.h"
#include "engine/physics/collider.h"

namespace kovar {
class Random;
}

/// Scenery and characters for the tests of physics and navigation.
namespace kovar::playground {

BoxCollider& AddBox(Vec3 center, Vec3 size, Quat rotation = {});
/// Its top is at height 0.
BoxCollider& AddFloor(float width = 100);
/// Rises along its Z from `foot`, the middle of its low edge.
ConvexCollider& AddRamp(Vec3 foot, Vec3 size, float yaw = 0);
/// Rises along Z from `foot`; `step` is the size of one step.
void AddStairs(Vec3 foot, Vec3 step, int count);
/// A walled square around the origin, strewn with crates, walls, ramps and stairs. The middle is clear.
void AddYard(float width, int props, std::uint64_t seed);

/// Drives a motor as a player does: 6.5 m/s on the ground, and a jump of 1.8 m.
class Walker final : public Component, public ICharacterController {
public:
    static constexpr float StepSeconds = 1.0f / 30;
    static constexpr float Radius = 0.4f;
    static constexpr float Height = 1.8f;

    struct Command {
        Vec3 Move;
        bool Jump = false;
    };

    static Walker& Add(Vec3 position);

    void Step(Command command, int times = 1);
    /// Mostly the last command again.
    Command Wander(Random& random) const;

    Vec3 Position() const { return Object().Position(); }
    bool IsGrounded() const { return Motor->Grounding().IsStableOnGround; }

    Handle<CharacterMotor> Motor;

private:
    void UpdateRotation(Quat& rotation, float deltaTime) override;
    void UpdateVelocity(Vec3& velocity, float deltaTime) override;

    Command _command;
};

} // namespace kovar::playground
