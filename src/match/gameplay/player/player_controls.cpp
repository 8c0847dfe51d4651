/*
 * Turns one command's input into a player's movement. SetInputs stores a flat move vector and a
 * facing, and PlayerSimulation then runs the motor, which asks PlayerControls for rotation and
 * velocity and reports the end of the step. A jump is a stored request: UpdateVelocity spends it
 * when the ground or a grace time allows, and AfterCharacterUpdate drops it when it is too old and
 * rearms jumping on the ground.
 */
#include "match/gameplay/player/player_controls.h"

#include "engine/core/console.h"
#include "engine/scene/scene_object.h"
#include "match/net/player_command.h"

#include <cmath>

namespace kovar {
namespace {

/// The identity for a zero, broken or non-finite quaternion.
Quat Sanitized(Quat rotation) {
    // Dividing by a zero or NaN length would carry NaN into the heading and from there into the
    // velocity.
    const float length = glm::length(rotation);
    if (!std::isfinite(length) || length < 1e-6f) {
        return Quat();
    }
    return rotation / length;
}

Vec3 PlanarDirection(Vec3 direction) {
    const Vec3 planar = ProjectOnPlane(direction, Axis::Up);
    return LengthSquared(planar) > 1e-12f ? Normalized(planar) : Vec3();
}

} // namespace

void PlayerControls::Wake() {
    if (!Motor) {
        Motor = GetComponent<CharacterMotor>();
    }
    // Without this link the motor would not ask this component for anything, and the stored inputs
    // would have no effect.
    if (Motor) {
        Motor->Controller = Handle<ICharacterController>(this);
    }
}

void PlayerControls::SetInputs(float moveAxisHorizontal, float moveAxisVertical, Quat cameraRotation, bool jump,
                               bool crouch, bool snipe) {
    // Crouching and sniping combine: 2.16 * 0.5 gives 1.08 metres a second, against 3.25 when
    // sniping upright.
    MaxStableMoveSpeed = (crouch ? CrouchSpeed : RunSpeed) * (snipe ? 0.5f : 1.0f);
    // Clamping keeps diagonals from being faster: (1, 1) has length 1.41 and is cut to 1, while
    // shorter inputs keep their length.
    const Vec3 moveInput = ClampLength(Vec3(moveAxisHorizontal, 0, moveAxisVertical), 1);
    const Quat camera = Sanitized(cameraRotation);
    Vec3 planar = PlanarDirection(camera * Axis::Forward);
    // A camera that looks straight down has no horizontal forward, but its up vector then lies
    // flat and points the way the player faces.
    if (LengthSquared(planar) == 0) {
        planar = PlanarDirection(camera * Axis::Up);
    }
    const Quat heading = LengthSquared(planar) > 0 ? LookRotation(planar, Axis::Up) : Quat();
    _moveInputVector = heading * moveInput;
    _lookInputVector = planar;
    if (jump) {
        jumpRequested = true;
        timeSinceJumpRequested = 0;
    }
}

void PlayerControls::UpdateRotation(Quat& rotation, float /*deltaTime*/) {
    if (LengthSquared(_lookInputVector) > 0) {
        rotation = LookRotation(_lookInputVector, Axis::Up);
    }
}

bool PlayerControls::CanJumpFromGround() const {
    const GroundingReport& grounding = Motor->Grounding();
    return AllowJumpingWhenSliding ? grounding.FoundAnyGround : grounding.IsStableOnGround;
}

void PlayerControls::UpdateVelocity(Vec3& velocity, float deltaTime) {
    const GroundingReport& grounding = Motor->Grounding();
    const Vec3 up = Axis::Up;
    if (grounding.IsStableOnGround) {
        const float speed = glm::length(velocity);
        // Turns the velocity along the slope without changing its length, so a change of slope
        // alone costs no speed.
        velocity = CharacterMotor::GetDirectionTangentToSurface(velocity, grounding.GroundNormal) * speed;
        // The two cross products tilt the input along the ground while keeping its sideways
        // heading. On level ground they give the input back, and with no input the target is zero,
        // which brakes the player.
        const Vec3 inputRight = glm::cross(_moveInputVector, up);
        const Vec3 across = glm::cross(grounding.GroundNormal, inputRight);
        const Vec3 reoriented =
            (LengthSquared(across) > 0 ? Normalized(across) : Vec3()) * glm::length(_moveInputVector);
        const Vec3 target = reoriented * MaxStableMoveSpeed;
        // The exponential makes the approach independent of the step length: at 1/30 second, 1 -
        // exp(-0.5) closes about 39% of the gap, and two half steps close the same.
        velocity = Lerp(velocity, target, 1 - std::exp(-StableMovementSharpness * deltaTime));
    } else {
        if (LengthSquared(_moveInputVector) > 0) {
            Vec3 target = _moveInputVector * MaxAirMoveSpeed;
            if (grounding.FoundAnyGround) {
                // Not up an unstable slope.
                const Vec3 obstruction = glm::cross(glm::cross(up, grounding.GroundNormal), up);
                if (LengthSquared(obstruction) > 0) {
                    target = ProjectOnPlane(target, Normalized(obstruction));
                }
            }
            // Removing the part along gravity lets the player steer in the air without slowing or
            // hastening his fall.
            velocity += ProjectOnPlane(target - velocity, Gravity) * AirAccelerationSpeed * deltaTime;
        }
        velocity += Gravity * deltaTime;
        // In this form the factor stays above zero however long the step, so drag can slow the
        // player but not reverse him.
        velocity *= 1 / (1 + Drag * deltaTime);
    }

    jumpedThisFrame = false;
    timeSinceJumpRequested += deltaTime;
    // Even with a grace of zero, the second test passes if the last step ended where he could
    // jump, because the clock then reads 0. jumpConsumed is what prevents a second jump in the
    // air.
    if (jumpRequested && !jumpConsumed &&
        (CanJumpFromGround() || timeSinceLastAbleToJump <= JumpPostGroundingGraceTime)) {
        const Vec3 direction = grounding.FoundAnyGround && !grounding.IsStableOnGround ? grounding.GroundNormal : up;
        Motor->ForceUnground();
        // The old vertical speed is cancelled first: falling at 5 with JumpSpeed 10 gives -5 + 10
        // + 5, so a jump straight up starts at 10.
        velocity += direction * JumpSpeed - up * glm::dot(velocity, up);
        jumpRequested = false;
        jumpConsumed = true;
        jumpedThisFrame = true;
    }
}

void PlayerControls::AfterCharacterUpdate(float deltaTime) {
    // UpdateVelocity has already added this step to the age. With a grace of zero, a request that
    // could not be met is therefore gone after its own step.
    if (jumpRequested && timeSinceJumpRequested > JumpPreGroundingGraceTime) {
        jumpRequested = false;
    }
    if (CanJumpFromGround()) {
        // The ground can still be reported in the step of the jump itself, and rearming then would
        // allow another jump at once.
        if (!jumpedThisFrame) {
            jumpConsumed = false;
        }
        timeSinceLastAbleToJump = 0;
    } else {
        timeSinceLastAbleToJump += deltaTime;
    }
}

void PlayerControls::Teleport(Vec3 position, float rotationY, bool withReset) {
    SceneObject& root = Object().Root();
    Console::Info("TELEPORTING {} TO ({}, {}, {}) WITH Y ROTATION: {}", root.Name(), position.x, position.y, position.z,
                  rotationY);
    const Quat rotation = AngleAxis(rotationY, Axis::Up);
    root.SetPose(position, rotation);
    // Without a reset only the object moves; the motor's state and any pending jump are left as
    // they were.
    if (!withReset) {
        return;
    }
    if (Motor) {
        Motor->ApplyState({.Position = position,
                           .Rotation = rotation,
                           .Grounding = {.FoundAnyGround = true, .IsStableOnGround = true}});
    }
    jumpRequested = false;
    jumpConsumed = false;
    jumpedThisFrame = false;
    timeSinceJumpRequested = std::numeric_limits<float>::infinity();
    timeSinceLastAbleToJump = 0;
}

// Must cover the same fields as RestoreJumpState, or a step run after a restore could decide a
// jump differently.
void PlayerControls::SaveJumpState(TutorialPlayerCommandResult& result) const {
    result.jumpRequested = jumpRequested;
    result.jumpConsumed = jumpConsumed;
    result.jumpedThisFrame = jumpedThisFrame;
    result.timeSinceJumpRequested = timeSinceJumpRequested;
    result.timeSinceLastAbleToJump = timeSinceLastAbleToJump;
}

void PlayerControls::RestoreJumpState(const TutorialPlayerCommandResult& result) {
    jumpRequested = result.jumpRequested;
    jumpConsumed = result.jumpConsumed;
    jumpedThisFrame = result.jumpedThisFrame;
    timeSinceJumpRequested = result.timeSinceJumpRequested;
    timeSinceLastAbleToJump = result.timeSinceLastAbleToJump;
}

void PlayerSimulation::Wake() {
    if (!motor) {
        motor = GetComponent<CharacterMotor>();
    }
}

// SetInputs must come before this, since the motor's step reads what it stored. The object takes
// the motor's pose only after both phases.
void PlayerSimulation::Simulate(float deltaTime) {
    motor->UpdatePhase1(deltaTime);
    motor->UpdatePhase2(deltaTime);
    Object().SetPose(motor->State().Position, motor->State().Rotation);
}

} // namespace kovar
