#pragma once

#include "engine/core/curve.h"
#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kovar {

class CharacterMotor;
class KovarConfig;
class PlayerAutoVerticalAim;
class PlayerControls;
class PlayerSimulation;
class SceneSignalBus;
struct IInput;
struct RespawnSignal;
struct TutorialPlayerCommand;
struct TutorialPlayerCommandResult;
struct CharacterMotorState;

/// The road from an input source to the replicated player. Each rendered frame it copies the source's values and
/// turns the view; each tick, where this peer controls the player, it packs them into one predicted command; and it
/// executes every command that the network hands it, on the controller and on the server alike: one motor step and,
/// on a command's first execution only, the player's actions.
///
/// A command's result is all that a step leaves behind, so executing the same commands from the same result lands
/// on the same spot. Angles are in degrees.
class PlayerInputController final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    /// Either way.
    static constexpr float MaxPitch = 25;
    static constexpr int EmptyWeaponIdNum = -1;
    static constexpr int EmptyItemIdNum = -1;
    static constexpr const char* DefaultSecondaryWeaponId = "weapon_p250";
    static constexpr const char* DefaultKnifeWeaponId = "weapon_knife";
    static constexpr int DefaultKnifeWeaponItemIdNum = 128;
    static constexpr float MOUSE_SENSITIVITY = 2;

    Handle<CharacterMotor> motor;
    Handle<PlayerControls> controls;
    Handle<PlayerSimulation> simulation;
    Handle<SceneSignalBus> SignalBus;
    /// Its target makes automatic fire, and its angles go into each command.
    Handle<PlayerAutoVerticalAim> autoAim;
    /// While this is the input (a bot's own), the auto-aim, not the input, gives the pitch.
    const IInput* PitchFromAutoAimFor = nullptr;
    /// With OnlyLocalPlayerCanShoot, automatic fire is left to the local human player.
    Dependency<KovarConfig> kovarConfig{this};

    /// Assigned by whoever supplies the input: the HUD, a bot, a replay. Read once a frame; nothing moves without it.
    std::shared_ptr<const IInput> Input;

    /// Turning speeds, in degrees a frame's second, between which the yaw curve is read.
    float minYawSpeed = 0;
    float maxYawSpeed = 0.0833f;
    float minYawCoeff = 0.11f;
    float maxYawCoeff = 0.66f;
    /// Seconds that automatic fire goes on after the target is lost.
    float _fireDelayAfterLoosingTarget = 0.5f;
    /// The yaw's factor by turning speed, 0..1. An empty curve does not turn at all.
    Curve YawSpeedToSensitivity;

    float Yaw() const { return _yaw; }
    /// Drops the commands not yet sent, then takes the heading.
    void SetYaw(float yaw);
    float Pitch() const { return _pitch; }
    /// Whether the round lets players walk; false with no round under way.
    bool CanMove() const;
    /// Whether the trigger stays released whatever the input or a command says: while the player plants or defuses.
    /// The poll and the command's execution both ask, so a client's commands fire no more than its input could.
    static bool HoldsFireBack(const ITutorialPlayerState& state);
    bool ShootAfterLoosingTarget() const;
    float LastMovementTimestamp() const { return _lastMovementTimestamp; }
    void SetLastMovementTimestamp(float timestamp) { _lastMovementTimestamp = timestamp; }
    /// The moment of the last movement that an Update saw, as a debugging view shows it.
    std::string LastMovementTimestampView() const;

    void PollKeys(bool mouse);

    static Vec2 RadianToVector2(float radian);
    static Vec2 DegreeToVector2(float degree);

    void setCurrentState(TutorialPlayerCommand& command, const CharacterMotorState& state) const;
    CharacterMotorState getPreviousMotorState(const TutorialPlayerCommand& command) const;

private:
    void Wake() override;
    void OnDestroy() override;
    void Update() override;
    void Attached() override { _isAttached = true; }
    void Detached() override { _isAttached = false; }
    void SimulateController() override;
    void ExecuteCommand(net::Command& command, bool resetState) override;

    void AnimatePlayer(const TutorialPlayerCommand& command);
    void OnRespawn(const RespawnSignal& signal);

    /// A press that does one thing, read once a frame and sent once a tick. At a high frame rate a tapped key or a
    /// quick click can go down and up between two commands: the next command carries it all the same. At a low one a
    /// frame spans several ticks, and one poll cannot tell a tap from a hold: the first of them carries the press,
    /// and the key counts as held, in every command, once a second poll still finds it down.
    class TickLatch {
    public:
        void Poll(bool down) {
            _pending = _pending || (down && !_down);
            _held = down && _down;
            _down = down;
        }
        /// For a command: pressed since the last one, or held.
        bool Take() { return std::exchange(_pending, false) || _held; }

    private:
        bool _down = false;
        bool _held = false;
        bool _pending = false;
    };

    TickLatch _jump;
    bool _fire = false;
    bool _crouch = false;
    bool _snipe = false;
    TickLatch _reload;
    TickLatch _switchWeapon;
    bool _grenade = false;
    float _horizontal = 0;
    float _vertical = 0;
    float _yaw = 0;
    float _pitch = 0;
    float _grenadeAltitude = 0;
    bool _haveTargetOnPrevFrame = false;
    float _fireReleaseTimestamp = 0;
    float _lastMovementTimestamp = 0;
    /// Formatted only when asked for: bots move in nearly every frame.
    std::optional<float> _lastMovementTimestampSeen;
    bool _isAttached = false;
};

} // namespace kovar
