#pragma once

#include "engine/scene/component.h"

namespace kovar {

class CapsuleCollider;
class CharacterSurroundings;

struct GroundingReport {
    bool FoundAnyGround = false;
    /// The ground is flat enough to stand on.
    bool IsStableOnGround = false;
    /// The character has just walked off stable ground, over ground that it cannot stand on.
    bool SnappingPrevented = false;
    /// The slope to walk along. On the edge of a step, that of its tread.
    Vec3 GroundNormal = Axis::Up;
    /// From the point of contact into the capsule.
    Vec3 InnerGroundNormal = Axis::Up;
    /// Of the surface that is touched.
    Vec3 OuterGroundNormal = Axis::Up;

    bool operator==(const GroundingReport&) const = default;
};

/// All that a motor remembers from one step to the next.
struct CharacterMotorState {
    Vec3 Position;
    Quat Rotation;
    Vec3 BaseVelocity;
    bool MustUnground = false;
    bool LastMovementIterationFoundAnyGround = false;
    GroundingReport Grounding;

    bool operator==(const CharacterMotorState&) const = default;
};

/// Decides where a character wants to go. The motor calls these once a step, in this order.
class ICharacterController {
public:
    virtual void BeforeCharacterUpdate(float /*deltaTime*/) {}
    virtual void PostGroundingUpdate(float /*deltaTime*/) {}
    virtual void UpdateRotation(Quat& rotation, float deltaTime) = 0;
    virtual void UpdateVelocity(Vec3& velocity, float deltaTime) = 0;
    virtual void AfterCharacterUpdate(float /*deltaTime*/) {}

protected:
    ~ICharacterController() = default;
};

/// Sweeps an upright capsule through the level: it slides along walls, climbs steps and slopes, keeps to the ground
/// and works itself out of what it overlaps. It moves only when it is stepped, and the same state, input and
/// surroundings always give the same step, bit for bit.
///
///     motor.UpdatePhase1(deltaTime);
///     motor.UpdatePhase2(deltaTime);
///     motor.Object().SetPose(motor.State().Position, motor.State().Rotation);
///
/// The capsule is the CapsuleCollider of the motor's own, unscaled object. While that is disabled the character
/// still walks on scenery, but through other characters.
class CharacterMotor final : public Component {
public:
    CharacterMotor();
    ~CharacterMotor() override;

    Handle<ICharacterController> Controller;
    LayerMask CollidableLayers = LayerMask::All();
    /// Degrees.
    float MaxStableSlopeAngle = 50;
    /// Keep it below the capsule's radius.
    float MaxStepHeight = 0.32f;

    /// Takes over the object's pose, resolves overlaps and finds the ground.
    void UpdatePhase1(float deltaTime);
    /// Asks the controller for rotation and velocity, and moves. The object is left for the caller to place.
    void UpdatePhase2(float deltaTime);

    const CharacterMotorState& State() const { return _state; }
    const GroundingReport& Grounding() const { return _state.Grounding; }
    /// Also places the object. A zero quaternion reads as the identity.
    void ApplyState(const CharacterMotorState& state);

    /// Lets go of the ground for as long as the character moves away from it. There is no timer, because a replay
    /// could not restore one.
    void ForceUnground() { _state.MustUnground = true; }

    /// The unit vector along the surface that has the same heading as `direction`; zero if that has none.
    static Vec3 GetDirectionTangentToSurface(Vec3 direction, Vec3 surfaceNormal);

private:
    void LookAround(float reach);
    void ResolveOverlaps();
    void ProbeGround(float stride);
    void Walk(float deltaTime);
    void Fly(float deltaTime);

    CharacterMotorState _state;
    Handle<CapsuleCollider> _capsule;
    std::unique_ptr<CharacterSurroundings> _surroundings;
};

} // namespace kovar
