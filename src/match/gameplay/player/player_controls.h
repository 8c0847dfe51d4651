#pragma once

#include "engine/physics/character_motor.h"

#include <limits>

namespace kovar {

struct TutorialPlayerCommandResult;

/// Tells the player's motor, step by step, where the player turns and how fast it moves, from the input of one
/// command. Between steps it remembers only the two input vectors, which each step rewrites, and the five jump
/// fields, which travel in the command's result. Speeds are in metres a second.
class PlayerControls final : public Component, public ICharacterController {
public:
    static constexpr float RunSpeed = 6.5f;
    static constexpr float CrouchSpeed = 2.16f;

    float MaxStableMoveSpeed = 10;
    /// A second, exponential.
    float StableMovementSharpness = 15;
    /// The facing follows the camera at once, so this has no effect.
    float OrientationSharpness = 10;
    float MaxAirMoveSpeed = 10;
    float AirAccelerationSpeed = 5;
    /// A second.
    float Drag = 0.1f;
    bool AllowJumpingWhenSliding = false;
    float JumpSpeed = 10;
    float JumpPreGroundingGraceTime = 0;
    float JumpPostGroundingGraceTime = 0;
    Vec3 Gravity{0, -30, 0};
    Handle<SceneObject> MeshRoot;

    bool jumpRequested = false;
    bool jumpConsumed = false;
    bool jumpedThisFrame = false;
    float timeSinceJumpRequested = std::numeric_limits<float>::infinity();
    float timeSinceLastAbleToJump = 0;

    Handle<CharacterMotor> Motor;

    /// Once before each step. A zero or broken camera rotation reads as the identity.
    void SetInputs(float moveAxisHorizontal, float moveAxisVertical, Quat cameraRotation, bool jump, bool crouch,
                   bool snipe);
    void AddVelocity(Vec3 /*velocity*/) {}

    /// Puts the player's root at `position`, turned `rotationY` degrees about the vertical. With `withReset` the motor
    /// also starts from there at rest, on the ground and out of any jump.
    void Teleport(Vec3 position, float rotationY, bool withReset);

    void SaveJumpState(TutorialPlayerCommandResult& result) const;
    void RestoreJumpState(const TutorialPlayerCommandResult& result);

    Vec3 MoveInputVector() const { return _moveInputVector; }

private:
    void Wake() override;
    void UpdateRotation(Quat& rotation, float deltaTime) override;
    void UpdateVelocity(Vec3& velocity, float deltaTime) override;
    void AfterCharacterUpdate(float deltaTime) override;

    bool CanJumpFromGround() const;

    Vec3 _moveInputVector;
    Vec3 _lookInputVector;
};

/// Runs one motor step for one executed command, from the player object's pose, and puts the object where the
/// motor ends.
class PlayerSimulation final : public Component {
public:
    enum class CharacterSystemInterpolationMethod { None, Engine, Custom };

    Handle<CharacterMotor> motor;

    void Simulate(float deltaTime);
    void PerformFullSimulation(float deltaTime) { Simulate(deltaTime); }

private:
    void Wake() override;
};

} // namespace kovar
