/*
 * Turns polled input into commands, and commands into motion and replicated state. Update polls
 * the source into fields, SimulateController packs those fields into one queued command, and
 * ExecuteCommand either restores the motor from a command's result or runs a step and writes the
 * result back. The heading and pitch that the poll builds up reach the simulation and the state
 * only through a command. A respawn comes over the scene's signal bus and sets body, heading and
 * motor together.
 */
#include "match/gameplay/player/player_input_controller.h"

#include "engine/input/input.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/physics/character_motor.h"
#include "engine/scene/time.h"
#include "foundation/config/kovar_config.h"
#include "foundation/signals/scene_signal_bus.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/i_input.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_controls.h"
#include "match/gameplay/player/round_watch.h"
#include "match/gameplay/view/player_auto_vertical_aim.h"
#include "match/gameplay/weapons/weapon_command_steps.h"
#include "match/net/global_events.h"
#include "match/net/player_command.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

// Steps last the network's frame, not the rendered one, so motion does not depend on a peer's
// frame rate.
float StepSeconds() {
    return net::Network::Current().FrameDeltaTime();
}

} // namespace

void PlayerInputController::Wake() {
    BuildUp();
    // Handles assigned beforehand are kept; only empty ones are looked up here.
    if (!motor) {
        motor = GetComponent<CharacterMotor>();
    }
    if (!controls) {
        controls = GetComponent<PlayerControls>();
    }
    if (!simulation) {
        simulation = GetComponent<PlayerSimulation>();
    }
    if (!SignalBus) {
        SignalBus = GetComponent<SceneSignalBus>();
    }
    _lastMovementTimestamp = Time::Now();
    if (SignalBus) {
        SignalBus->Subscribe(this, &PlayerInputController::OnRespawn);
    }
}

void PlayerInputController::OnDestroy() {
    if (SignalBus) {
        SignalBus->UnSubscribeFromAll(this);
    }
}

void PlayerInputController::SetYaw(float yaw) {
    // Queued commands still carry the old heading, and executing them would turn the player back.
    if (const Handle<net::Entity> entity = FindEntity()) {
        entity->ClearInputQueue();
    }
    _yaw = yaw;
}

bool PlayerInputController::CanMove() const {
    return RoundWatch::PlayerCanWalkAndShoot();
}

bool PlayerInputController::HoldsFireBack(const ITutorialPlayerState& state) {
    return state.Planting.Get() || state.Defusing.Get();
}

// With the default delay of 0.5, a target lost at 10.0 keeps this true until just before 10.5.
bool PlayerInputController::ShootAfterLoosingTarget() const {
    return Time::Now() - _fireReleaseTimestamp < _fireDelayAfterLoosingTarget;
}

Vec2 PlayerInputController::RadianToVector2(float radian) {
    return {std::cos(radian), std::sin(radian)};
}

Vec2 PlayerInputController::DegreeToVector2(float degree) {
    return RadianToVector2(degree * 0.017453292f);
}

void PlayerInputController::Update() {
    const Handle<net::Entity> entity = FindEntity();
    if (Input::WentDown(KeyCode::F7) && entity && entity->IsOwner()) {
        State().Money = State().Money.Get() + 16000;
    }
    // PollKeys reads the replicated state, so it must not run before the attach. On peers that do
    // not control the player the polled fields stay as they are.
    if (!_isAttached || !entity || !entity->IsControlled()) {
        return;
    }
    PollKeys(true);
    // Being dead refreshes the timestamp just as moving does, so time spent dead does not count as
    // standing still.
    if (!Approximately(State().MoveX.Get(), 0) || !Approximately(State().MoveZ.Get(), 0) || State().Dead.Get()) {
        _lastMovementTimestamp = Time::Now();
        _lastMovementTimestampSeen = _lastMovementTimestamp;
    }
}

std::string PlayerInputController::LastMovementTimestampView() const {
    return _lastMovementTimestampSeen ? fmt::format("{} сек", *_lastMovementTimestampSeen) : std::string();
}

void PlayerInputController::PollKeys(bool mouse) {
    if (!Input) {
        return;
    }
    const IInput& source = *Input;
    Vec2 move(source.Horizontal, source.Vertical);
    // Input of length 0.1 or less is dropped and the rest is stretched to length 1, so a
    // half-pushed stick walks at full input: (0.3, 0.4) becomes (0.6, 0.8). A value that is not
    // finite counts as no movement.
    move = std::isfinite(move.x) && std::isfinite(move.y) && glm::length(move) > 0.1f ? Normalized(move) : Vec2();
    _horizontal = move.x;
    _vertical = move.y;
    // Jump, reload and weapon switch pass through latches. Crouch, snipe and grenade are plain
    // levels: the latest poll wins, and a press that ends between two commands is not sent.
    _jump.Poll(source.Jump);
    _crouch = source.Crouch;
    _snipe = source.IsSniping;
    _reload.Poll(source.Reload);
    _switchWeapon.Poll(source.SwitchWeapon);
    _grenade = source.ThrowGrenade;
    _grenadeAltitude = source.GrenadeAltitude;

    const bool busy = HoldsFireBack(State());
    if (State().AutoShooting.Get()) {
        const bool haveTarget = autoAim && autoAim->HaveTarget;
        // Only the change from target to no target stamps the time; stamping in every frame
        // without a target would keep automatic fire going for good.
        if (_haveTargetOnPrevFrame && !haveTarget) {
            _fireReleaseTimestamp = Time::Now();
        }
        const Handle<net::Entity> entity = FindEntity();
        const bool mayShoot =
            !kovarConfig || !kovarConfig->OnlyLocalPlayerCanShoot || (entity && EntityUtils::IsLocalPlayer(*entity));
        // In automatic mode the source's own Fire is not read. Without a config every controlled
        // player may shoot.
        _fire = !busy && mayShoot && (haveTarget || ShootAfterLoosingTarget());
        _haveTargetOnPrevFrame = haveTarget;
    } else {
        _fire = !busy && source.Fire;
    }

    if (mouse && std::isfinite(source.Aim.x) && std::isfinite(source.Aim.y)) {
        const float turn = MOUSE_SENSITIVITY * source.Aim.x;
        // Places the turning speed between the two limits. With the defaults, a turn of 2 at a
        // delta of 0.02 gives 0.04, and 0.04 / 0.0833 reads the curve at about 0.48.
        const float speed = Clamp01(InverseLerp(minYawSpeed, maxYawSpeed, std::abs(turn * Time::Delta())));
        const float factor = YawSpeedToSensitivity.Keys().empty() ? 0 : YawSpeedToSensitivity.Evaluate(speed);
        // The remainder keeps its sign, so the yaw stays between -360 and 360: 350 + 20 gives 10,
        // and -350 - 20 gives -10.
        _yaw = std::fmod(_yaw + turn * factor, 360.0f);
        _pitch = Clamp(_pitch - MOUSE_SENSITIVITY * source.Aim.y, -MaxPitch, MaxPitch);
    }
}

void PlayerInputController::SimulateController() {
    TutorialPlayerCommandInput input = TutorialPlayerCommand::Create();
    input.Horizontal = _horizontal;
    input.Vertical = _vertical;
    // Take empties the latch, so each latch is taken once per command; a second call would lose a
    // tap.
    input.Jump = _jump.Take();
    input.Crouch = _crouch;
    input.Snipe = _snipe;
    input.Reload = _reload.Take();
    input.SwitchWeapon = _switchWeapon.Take();
    input.ThrowGrenade = _grenade;
    input.GrenadeAltitude = _grenadeAltitude;
    input.Pitch = _pitch;
    input.YawAngleOffset = autoAim ? autoAim->YawAngleOffset : 0;
    // The sources are compared by address, so once another one is assigned to Input the polled
    // pitch counts again. The null test keeps an unset pointer from matching a missing input.
    if (autoAim && PitchFromAutoAimFor && PitchFromAutoAimFor == Input.get()) {
        // A bot's pitch is the auto-aim's.
        input.Pitch = std::clamp(autoAim->PitchAngle, -MaxPitch, MaxPitch);
    }
    input.Yaw = _yaw;
    input.Fire = _fire;
    input.CameraRotation = AngleAxis(_yaw, Axis::Up);
    GetEntity().QueueInput(input);
}

void PlayerInputController::ExecuteCommand(net::Command& anyCommand, bool resetState) {
    auto& command = anyCommand.As<TutorialPlayerCommand>();
    TutorialPlayerCommandResult& result = command.Result;
    // A dead player takes no step: the result records where the body is, and neither the restore
    // nor the actions below run.
    if (State().Dead.Get()) {
        result.Position = Object().Position();
        result.IsGrounded = true;
        result.JumpFrames = 0;
        result.IsCrouch = false;
        return;
    }
    // Here the result is read, not written: motor and jump state go back to what it holds, and the
    // commands executed next step on from there.
    if (resetState) {
        motor->ApplyState(getPreviousMotorState(command));
        controls->RestoreJumpState(result);
        return;
    }

    const TutorialPlayerCommandInput& input = command.Input;
    const bool canMove = CanMove();
    // When the round forbids walking only the two axes are zeroed; the view, jump, crouch and
    // snipe still reach the controls.
    controls->SetInputs(canMove ? input.Horizontal : 0, canMove ? input.Vertical : 0, input.CameraRotation, input.Jump,
                        input.Crouch, input.Snipe);
    simulation->Simulate(StepSeconds());
    setCurrentState(command, motor->State());

    // Executing a command again repeats its motion only. Without this return, each repeat would
    // run the weapon steps and the jump trigger once more.
    if (!command.IsFirstExecution) {
        return;
    }
    ITutorialPlayerState& state = State();
    // The name input refers to command.Input, so clearing Fire here also clears WantsShoot and
    // what the weapon steps receive. It must come before both.
    if (HoldsFireBack(state)) {
        command.Input.Fire = false; // as the poll would have it, whoever built the command
    }
    AnimatePlayer(command);
    state.Pitch = input.Pitch;
    state.YawAngleOffset = input.YawAngleOffset;
    state.Grounded = motor->Grounding().FoundAnyGround;
    state.WantsShoot = input.Fire;
    if (const Handle<PlayerAccessPoint> access = GetComponent<PlayerAccessPoint>()) {
        ExecuteWeaponCommand(*access, command);
    }
}

void PlayerInputController::AnimatePlayer(const TutorialPlayerCommand& command) {
    const Vec2 direction(command.Input.Horizontal, command.Input.Vertical);
    ITutorialPlayerState& state = State();
    if (glm::length(direction) > 0.1f && CanMove()) {
        // The direction is rounded to a whole degree: (0.6, 0.8) lies at 53.13, becomes 53, and is
        // written as about (0.602, 0.799). Jitter within the same degree leaves the written values
        // unchanged.
        const float degrees = std::nearbyint(std::atan2(direction.y, direction.x) * RadToDeg);
        const Vec2 unit = DegreeToVector2(degrees);
        state.MoveZ = unit.y;
        state.MoveX = unit.x;
    } else {
        state.MoveZ = 0;
        state.MoveX = 0;
    }
    state.Crouch = command.Input.Crouch;
    // The trigger follows the controls' flag rather than the command's Jump, so it must be read
    // after the step.
    if (controls->jumpedThisFrame) {
        state.Jump();
    }
}

// Counterpart of getPreviousMotorState: a motor field copied in only one of the two would be lost
// or stale after a restore. The jump state travels separately, through the controls.
void PlayerInputController::setCurrentState(TutorialPlayerCommand& command, const CharacterMotorState& state) const {
    TutorialPlayerCommandResult& result = command.Result;
    result.Position = state.Position;
    result.Rotation = state.Rotation;
    result.Velocity = state.BaseVelocity;
    result.MustUnground = state.MustUnground;
    result.LastMovementIterationFoundAnyGround = state.LastMovementIterationFoundAnyGround;
    result.FoundAnyGround = state.Grounding.FoundAnyGround;
    result.IsStableOnGround = state.Grounding.IsStableOnGround;
    result.SnappingPrevented = state.Grounding.SnappingPrevented;
    result.GroundNormal = state.Grounding.GroundNormal;
    result.InnerGroundNormal = state.Grounding.InnerGroundNormal;
    result.OuterGroundNormal = state.Grounding.OuterGroundNormal;
    controls->SaveJumpState(result);
}

// Rebuilds the motor's part only; the caller must also call RestoreJumpState, or the jump state
// would belong to a later step than the position.
CharacterMotorState PlayerInputController::getPreviousMotorState(const TutorialPlayerCommand& command) const {
    const TutorialPlayerCommandResult& result = command.Result;
    return {.Position = result.Position,
            .Rotation = result.Rotation,
            .BaseVelocity = result.Velocity,
            .MustUnground = result.MustUnground,
            .LastMovementIterationFoundAnyGround = result.LastMovementIterationFoundAnyGround,
            .Grounding = {.FoundAnyGround = result.FoundAnyGround,
                          .IsStableOnGround = result.IsStableOnGround,
                          .SnappingPrevented = result.SnappingPrevented,
                          .GroundNormal = result.GroundNormal,
                          .InnerGroundNormal = result.InnerGroundNormal,
                          .OuterGroundNormal = result.OuterGroundNormal}};
}

void PlayerInputController::OnRespawn(const RespawnSignal& signal) {
    const Quat facing = AngleAxis(signal.RespawnRotation, Axis::Up);
    Object().SetPose(signal.RespawnPosition, facing);
    // The view turns with the body, so that a player starts the round looking the way his spawn faces.
    SetYaw(std::fmod(signal.RespawnRotation, 360.0f));
    if (simulation && motor) {
        // The step settles the body on the ground.
        simulation->Simulate(StepSeconds());
        CharacterMotorState settled = motor->State();
        // The position comes from the step but the facing from the signal, whatever rotation the
        // step ended with.
        settled.Rotation = facing;
        motor->ApplyState(settled);
    }
}

} // namespace kovar
