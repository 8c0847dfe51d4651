/*
 * Sets up physics scenery and a walking character for tests. Pieces are built through Place, which
 * creates and poses an object before its collider is added, and AddYard strews them about from a
 * seeded generator. Walker is the controller of its own motor: Step stores a command and runs the
 * motor's two phases, and the motor asks the walker back for rotation and velocity, which are
 * worked out from that command.
 */
#include "support/playground.h"

#include "engine/core/random.h"

namespace kovar::playground {
namespace {

SceneObject& Place(Vec3 position, Quat rotation) {
    SceneObject& object = SceneObject::Create("Prop");
    object.SetPose(position, rotation);
    return object;
}

void AddProp(int kind, Vec3 at, Random& random) {
    const float yaw = random.Chance(0.5f) ? 0 : random.Range(0, 360);
    const float size = random.Range(0.6f, 2);
    switch (kind) {
    case 0: AddRamp(at, {2, size, random.Range(0.8f, 4)}, yaw); break;
    case 1: AddStairs(at, {2, random.Range(0.15f, 0.3f), random.Range(0.3f, 0.5f)}, 4); break;
    case 2: AddBox(at + Axis::Up * 1.5f, {size * 3, 3, 0.1f}, Euler(0, yaw, 0)); break;
    case 3: AddBox(at + Axis::Up * size, {2, 0.3f, 2}, Euler(random.Range(-60, 60), yaw, 0)); break;
    // Kinds 4 and 5 both end here, so crates come up twice in each round of six.
    default: AddBox(at + Axis::Up * (size / 2), Vec3(size), Euler(0, yaw, 0));
    }
}

} // namespace

BoxCollider& AddBox(Vec3 center, Vec3 size, Quat rotation) {
    return Place(center, rotation).Add<BoxCollider>(size);
}

BoxCollider& AddFloor(float width) {
    return AddBox({0, -0.5f, 0}, {width, 1, width});
}

ConvexCollider& AddRamp(Vec3 foot, Vec3 size, float yaw) {
    std::vector<Vec3> points;
    for (const float x : {-size.x / 2, size.x / 2}) {
        // Three corners per side make a wedge: foot, far bottom, far top. With the sizes AddProp
        // draws, slopes run from about 9 degrees (0.6 over 4) to 68 (2 over 0.8).
        points.insert(points.end(), {{x, 0, 0}, {x, 0, size.z}, {x, size.y, size.z}});
    }
    return Place(foot, Euler(0, yaw, 0)).Add<ConvexCollider>(points);
}

void AddStairs(Vec3 foot, Vec3 step, int count) {
    for (int i = 1; i <= count; ++i) {
        // Each step is a solid block from the foot's height to its own top. With a step height of
        // 0.2 the third is 0.6 tall and centred at 0.3.
        const float height = step.y * static_cast<float>(i);
        AddBox(foot + Vec3(0, height / 2, step.z * (static_cast<float>(i) - 0.5f)), {step.x, height, step.z});
    }
}

void AddYard(float width, int props, std::uint64_t seed) {
    constexpr float Clearing = 5;
    AddFloor(width);
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        AddBox(Euler(0, yaw, 0) * Vec3(0, 6, width / 2), {width, 12, 0.2f}, Euler(0, yaw, 0));
    }
    Random random(seed);
    const float reach = width / 2 - 2;
    // A point too near the middle is drawn again without counting. The width must therefore exceed
    // about 11.1, or even the corners of the reach lie within the clearing and the loop does not
    // end.
    for (int placed = 0; placed < props;) {
        const Vec3 at{random.Range(-reach, reach), 0, random.Range(-reach, reach)};
        if (glm::length(at) > Clearing) {
            AddProp(placed++ % 6, at, random);
        }
    }
}

Walker& Walker::Add(Vec3 position) {
    SceneObject& object = Place(position, {});
    object.Add<CapsuleCollider>(Radius, Height, Axis::Up * (Height / 2));
    Walker& walker = object.Add<Walker>();
    walker.Motor = object.Add<CharacterMotor>();
    walker.Motor->Controller = walker;
    return walker;
}

void Walker::Step(Command command, int times) {
    // The command holds for all the steps, its jump included.
    _command = command;
    for (int i = 0; i < times; ++i) {
        Motor->UpdatePhase1(StepSeconds);
        Motor->UpdatePhase2(StepSeconds);
        Object().SetPose(Motor->State().Position, Motor->State().Rotation);
    }
}

Walker::Command Walker::Wander(Random& random) const {
    const bool turns = random.Chance(0.04f);
    return {turns ? Euler(0, random.Range(0, 360), 0) * Axis::Forward : _command.Move, random.Chance(0.02f)};
}

void Walker::UpdateRotation(Quat& rotation, float) {
    rotation = LookRotation(_command.Move);
}

void Walker::UpdateVelocity(Vec3& velocity, float deltaTime) {
    const GroundingReport& ground = Motor->Grounding();
    if (!ground.IsStableOnGround) {
        Vec3 target = _command.Move * 10.0f;
        if (ground.FoundAnyGround) {
            // Takes out the part of the target that runs into or away from a slope too steep to
            // stand on, leaving movement along it.
            target = ProjectOnPlane(target, Normalized(ProjectOnPlane(ground.GroundNormal, Axis::Up)));
        }
        // Steering acts on the horizontal part alone, so it does not slow a fall.
        velocity += (ProjectOnPlane(target - velocity, Axis::Up) * 5.0f - Axis::Up * 30.0f) * deltaTime;
        return;
    }
    const auto along = [&](Vec3 vector) {
        return CharacterMotor::GetDirectionTangentToSurface(vector, ground.GroundNormal) * glm::length(vector);
    };
    // The exponential makes the approach independent of the step length; at 1/30 s it covers about
    // 39% of the gap.
    velocity = Lerp(along(velocity), along(_command.Move) * 6.5f, 1 - std::exp(-15 * deltaTime));
    if (_command.Jump) {
        Motor->ForceUnground();
        // Gravity takes 1 off per step of 1/30 s, so the rise is (10 + 9 + ... + 1) / 30, about
        // 1.83.
        velocity.y = 10;
    }
}

} // namespace kovar::playground
