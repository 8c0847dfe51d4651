/*
 * Defines what one simulation step of a player takes in and what it leaves behind. A command
 * bundles an input, filled by the caller, with a result that holds the movement state after the
 * step. Input and result expose their members through Fields, which hands each one by name and by
 * reference to a visitor, so one method can serve for reading as well as writing. The input and
 * the command share one type constant, which keeps their ids equal.
 */
#pragma once

#include "engine/net/command.h"

namespace kovar {

inline constexpr net::CommandType TutorialPlayerCommandType{
    .Id = 1, .Name = "TutorialPlayerCommand", .SmoothFrames = 30};

// A new input has the buttons up and the angles and axes at 0, so a caller sets only what is in
// use this tick. A member added here must also be named in Fields, or visitors will not see it.
struct TutorialPlayerCommandInput final : net::CommandInput {
    bool Jump = false;
    float Yaw = 0;
    float Pitch = 0;
    bool Fire = false;
    float Horizontal = 0;
    float Vertical = 0;
    bool Crouch = false;
    bool Snipe = false;
    float YawAngleOffset = 0;
    bool Reload = false;
    bool SwitchWeapon = false;
    bool ThrowGrenade = false;
    bool GrenadeTargeting = false;
    float GrenadeAltitude = 0;
    Quat CameraRotation;

    void Fields(net::FieldVisitor& field) override {
        field("Jump", Jump);
        field("Yaw", Yaw);
        field("Pitch", Pitch);
        field("Fire", Fire);
        // The movement axes and GrenadeAltitude are declared with a range of -1 to 1, so whoever
        // fills the input should stay within it. Yaw and Pitch are declared without a range.
        field("Horizontal", Horizontal, {-1, 1, 10});
        field("Vertical", Vertical, {-1, 1, 10});
        field("Crouch", Crouch);
        field("Snipe", Snipe);
        field("YawAngleOffset", YawAngleOffset);
        field("Reload", Reload);
        field("SwitchWeapon", SwitchWeapon);
        field("ThrowGrenade", ThrowGrenade);
        field("GrenadeTargeting", GrenadeTargeting);
        field("GrenadeAltitude", GrenadeAltitude, {-1, 1, 100});
        field("CameraRotation", CameraRotation);
    }

    // Takes the id from the same constant that TutorialPlayerCommand::GetType returns, so an input
    // and its command cannot disagree.
    int CommandTypeId() const override { return TutorialPlayerCommandType.Id; }
};

/// All that the motor and the jump logic remember from one step to the next.
struct TutorialPlayerCommandResult final : net::FieldList {
    int JumpFrames = 0;
    bool IsCrouch = false;
    bool IsGrounded = false;
    Vec3 Position;
    Quat Rotation;
    Vec3 Velocity;
    bool LastMovementIterationFoundAnyGround = false;
    bool MustUnground = false;
    bool FoundAnyGround = false;
    bool IsStableOnGround = false;
    bool SnappingPrevented = false;
    Vec3 GroundNormal;
    Vec3 InnerGroundNormal;
    Vec3 OuterGroundNormal;
    bool jumpRequested = false;
    bool jumpConsumed = false;
    bool jumpedThisFrame = false;
    float timeSinceJumpRequested = 0;
    float timeSinceLastAbleToJump = 0;

    // Names each member above. One left out would keep its value on this object but stay unknown
    // to any visitor, so a step resumed from visited fields would start without it.
    void Fields(net::FieldVisitor& field) override {
        field("JumpFrames", JumpFrames);
        field("IsCrouch", IsCrouch);
        field("IsGrounded", IsGrounded);
        field("Position", Position);
        field("Rotation", Rotation);
        field("Velocity", Velocity);
        field("LastMovementIterationFoundAnyGround", LastMovementIterationFoundAnyGround);
        field("MustUnground", MustUnground);
        field("FoundAnyGround", FoundAnyGround);
        field("IsStableOnGround", IsStableOnGround);
        field("SnappingPrevented", SnappingPrevented);
        field("GroundNormal", GroundNormal);
        field("InnerGroundNormal", InnerGroundNormal);
        field("OuterGroundNormal", OuterGroundNormal);
        field("jumpRequested", jumpRequested);
        field("jumpConsumed", jumpConsumed);
        field("jumpedThisFrame", jumpedThisFrame);
        // The one field here that is declared as allowed to be infinite; the other float,
        // timeSinceLastAbleToJump, gets no such permission.
        field("timeSinceJumpRequested", timeSinceJumpRequested, net::Infinity::Allowed);
        field("timeSinceLastAbleToJump", timeSinceLastAbleToJump);
    }
};

/// Never written, read or sent: it only has the result's fields.
using TutorialPlayerCommandLocalResult = TutorialPlayerCommandResult;

// The command's parts and their interfaces are one type each.
using ITutorialPlayerCommandInput = TutorialPlayerCommandInput;
using ITutorialPlayerCommandResult = TutorialPlayerCommandResult;
using ITutorialPlayerCommandLocalResult = TutorialPlayerCommandLocalResult;

/// One tick of a player's or a bot's life.
struct TutorialPlayerCommand final : net::Command {
    /// An input to fill and give to Entity::QueueInput.
    static TutorialPlayerCommandInput Create() { return {}; }

    TutorialPlayerCommandInput Input;
    TutorialPlayerCommandResult Result;
    /// Never leaves this peer.
    TutorialPlayerCommandLocalResult LocalResult;

    const net::CommandType& GetType() const override { return TutorialPlayerCommandType; }
    // This and ResultFields return the command's own members, so a visitor changes the command in
    // place and the reference is good only while the command lives.
    net::FieldList& InputFields() override { return Input; }
    net::FieldList& ResultFields() override { return Result; }
    // Assigning a new object resets each member to its default, later additions included. Input
    // and LocalResult are left alone.
    void ClearResult() override { Result = TutorialPlayerCommandResult(); }
};

} // namespace kovar
