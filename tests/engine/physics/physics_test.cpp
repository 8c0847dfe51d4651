/*
 * Builds small scenes out of colliders, bodies and joints, then checks ray and overlap queries,
 * trigger and collision messages, and the motion of rigid bodies. Each test runs in the engine its
 * fixture owns; queries are asked at once, while messages and motion need frames to be run first.
 * A component that writes down what it hears lets a test compare the order of messages with a
 * short string. Expected numbers follow from the sizes and places of the shapes, within a small
 * tolerance.
 */
#include "engine/physics/contact_handlers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "support/playground.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar::playground {
namespace {

constexpr Layer Other{3};

class PhysicsTest : public testing::Test {
protected:
    TestEngine _engine;
};

SphereCollider& AddBall(Vec3 position, float radius) {
    SceneObject& object = SceneObject::Create("Ball");
    object.SetPosition(position);
    return object.Add<SphereCollider>(radius);
}

// Writes trigger messages down in the order they come, so "[.." means one enter followed by two
// stays. Collisions are kept as copies, so a test can read them after the frame that reported
// them.
struct Witness final : Component, ITriggerHandler, ICollisionHandler {
    void OnTriggerEnter(Collider&) override { Heard += '['; }
    void OnTriggerStay(Collider&) override { Heard += '.'; }
    void OnTriggerExit(Collider&) override { Heard += ']'; }
    void OnCollisionEnter(const Collision& collision) override { Collisions.push_back(collision); }
    void OnCollisionExit(const Collision&) override { ++Partings; }

    std::string Heard;
    std::vector<Collision> Collisions;
    int Partings = 0;
};

TEST_F(PhysicsTest, CastsHitEveryKindOfColliderInOrderButNoTriggerAndNothingTheyStartIn) {
    // This box and the ball after it hold the origin, where the casts below begin, so neither may
    // be reported.
    AddBox({}, Vec3(1));
    AddBall({}, 0.7f);
    AddBall({0, 0, 2}, 0.5f).SetTrigger(true);
    const std::vector<Vec3> corners{{-1, -1, 12}, {1, -1, 12}, {1, 1, 12}, {-1, 1, 12}};
    SceneObject::Create("Mesh").Add<MeshCollider>(corners, std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    AddRamp({0, -1, 9}, {2, 2, 2});
    Walker::Add({0, -1, 8});
    AddBox({0, 0, 6}, Vec3(1), Euler(0, 45, 0)).Object().SetLocalScale(Vec3(2));
    AddBall({0, 0, 4}, 0.5f).Object().SetLayer(Other);

    // The ball at 4 is met at 4 - 0.5. The cube is scaled to a side of 2 and turned 45 degrees, so
    // it shows an edge half a diagonal, the root of 2, before its centre at 6. The ramp climbs
    // from y -1 at z 9 to y 1 at z 11 and so meets the ray at 10.
    const std::vector<float> expected{3.5f, 6 - std::sqrt(2.0f), 7.6f, 10, 12};
    // The direction is 5 long on purpose: distances must come out in world units, not in multiples
    // of the direction.
    const std::vector<RaycastHit> hits = Physics::RaycastAll({{}, {0, 0, 5}});
    ASSERT_EQ(hits.size(), expected.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].Distance, expected[i], 1e-3f);
    }
    EXPECT_LT(Angle(hits[3].Normal, Vec3(0, 1, -1)), 0.1f);

    std::array<RaycastHit, 2> nearest;
    // The buffer holds two of the five hits, and those must be the nearest two, in order.
    ASSERT_EQ(Physics::RaycastNonAlloc({}, nearest), 2);
    EXPECT_TRUE(nearest[0].Collider == hits[0].Collider && nearest[1].Collider == hits[1].Collider);
    // The mask leaves out the ball on the other layer, so the turned cube behind it becomes the
    // first hit.
    EXPECT_TRUE(Physics::Raycast({}, 20, Layer::Default)->Collider == hits[1].Collider);
    // The sphere stops when its surface touches: 4 - 0.5 - 0.25 = 3.25.
    EXPECT_NEAR(Physics::SphereCast({}, 0.25f)->Distance, 3.25f, 1e-3f);
    const auto pastTheFirstTwo = [&](const Collider& collider) {
        return &collider != hits[0].Collider.Get() && &collider != hits[1].Collider.Get();
    };
    const std::optional<RaycastHit> third = Physics::RaycastFirst({}, 20, LayerMask::All(), pastTheFirstTwo);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->Collider == hits[2].Collider);
    EXPECT_EQ(third->Distance, hits[2].Distance);
    // The third hit lies at 7.6, beyond a reach of 7, and the filter refuses the two nearer ones.
    EXPECT_FALSE(Physics::RaycastFirst({}, 7, LayerMask::All(), pastTheFirstTwo));
    EXPECT_TRUE(Physics::RaycastAny({}) && Physics::RaycastAny({}, 20, Other));
    EXPECT_FALSE(Physics::RaycastAny({}, 3.4f) || Physics::RaycastAny({}, 20, Layer{4}));
    EXPECT_FALSE(Physics::Linecast({}, {0, 0, 3.4f}));
    // A line without length and a ray whose direction is not a number both count as a miss.
    EXPECT_FALSE(Physics::Linecast({}, {}));
    EXPECT_FALSE(Physics::Raycast({{}, Vec3(NAN)}));
    // Only the ball at the origin counts: 1.4 + 0.7 is more than the 2 between the centres. The
    // box there reaches 0.5 and the ball at 4 also 0.5, which makes 1.9, just too little, and the
    // trigger in the middle is not reported.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 1.4f).size(), 1);
}

// No frame is run here, so each query has to take in moves, new sizes and deactivation by itself,
// also when they were made on the parent of the collider.
TEST_F(PhysicsTest, QueriesSeeWhatChangedEarlierInTheFrame) {
    SceneObject& parent = SceneObject::Create("Parent");
    BoxCollider& box = parent.AddChild("Box").Add<BoxCollider>();
    for (const float z : {5.0f, 9.0f}) {
        parent.SetPosition({0, 0, z});
        EXPECT_NEAR(Physics::Raycast({}).value().Distance, z - 0.5f, 1e-4f);
    }
    box.SetSize(Vec3(4));
    // The box still stands at 9 and is now 4 deep: 9 - 2 = 7.
    EXPECT_NEAR(Physics::Raycast({}).value().Distance, 7, 1e-4f);
    parent.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({}));
}

TEST_F(PhysicsTest, TriggersReportRestingAndTeleportedCollidersInEveryRenderedFrame) {
    _engine.FrameSeconds = 1.0 / 144;
    AddFloor();
    BoxCollider& zone = AddBox({}, Vec3(4));
    zone.SetTrigger(true);
    Witness& witness = zone.Object().Add<Witness>();
    // Takes the string and leaves an empty one, so each expectation sees only the messages of its
    // own frames.
    const auto heardIn = [&](int frames) {
        _engine.RunFrames(frames);
        return std::exchange(witness.Heard, {});
    };
    SceneObject& guest = Walker::Add({}).Object();
    EXPECT_EQ(heardIn(3), "[...");
    // A round walker 0.4 wide from its axis stands 0.42 from the zone's corner at (2, 2), so it is
    // outside, though its bounding box still reaches to 1.9 and overlaps.
    guest.SetPosition({2.3f, 0, 2.3f});
    EXPECT_EQ(heardIn(2), "]");
    zone.SetSize(Vec3(1000));
    EXPECT_EQ(heardIn(1), "[.");
    // Ignoring a pair that already overlaps must end the overlap with an exit, not just silence
    // it.
    Physics::IgnoreCollision(zone, *guest.GetComponent<Collider>());
    EXPECT_EQ(heardIn(1), "]");

    // The guest is ignored by now, so what the witness hears next comes from a trigger meeting a
    // trigger.
    BoxCollider& otherTrigger = AddBox({}, Vec3(1));
    otherTrigger.SetTrigger(true);
    otherTrigger.Object().SetLayer(Other);
    EXPECT_EQ(heardIn(1), "[.");
    Physics::IgnoreLayerCollision(Other, Layer::Default);
    EXPECT_EQ(heardIn(1), "]");
    // Back on the default layer the pair is no longer an ignored one, so the overlap begins anew.
    otherTrigger.Object().SetLayer(Layer::Default);
    EXPECT_EQ(heardIn(1), "[.");
}

TEST_F(PhysicsTest, AListenerAddedAfterAnotherComponentWentHears) {
    struct Bystander final : Component {};
    BoxCollider& zone = AddBox({}, Vec3(4));
    zone.SetTrigger(true);
    Walker::Add({});
    Destroy(zone.Object().Add<Bystander>());
    _engine.RunFrames(1);
    // The walker has been in the zone for a frame already, yet the late witness gets an enter of
    // its own before the stays.
    Witness& witness = zone.Object().Add<Witness>();
    _engine.RunFrames(2);
    EXPECT_EQ(witness.Heard, "[..");
}

TEST_F(PhysicsTest, ABlastReportsBeforeTheEndOfItsOwnFrame) {
    SphereCollider& blast = AddBall({}, 10);
    blast.SetTrigger(true);
    Witness& witness = blast.Object().Add<Witness>();
    blast.Object().SetActive(false);
    std::string heard;
    Walker::Add({}).StartRoutine([&]() -> Routine {
        co_await WaitSeconds{0.1f};
        blast.Object().SetActive(true);
        co_await EndOfFrame{};
        // Copied at the end of the very frame that switched the blast on, because the later frames
        // would add more stays.
        heard = witness.Heard;
    });
    _engine.RunSeconds(0.2);
    EXPECT_EQ(heard, "[.");
}

TEST_F(PhysicsTest, AFastGrenadeBouncesOffAThinWallAndComesToRestOnTheFloor) {
    AddFloor();
    const BoxCollider& wall = AddBox({30, 5, 5}, {40, 10, 0.05f});
    SceneObject& grenade = AddBall({30, 1, 0}, 0.08f).Object();
    Witness& witness = grenade.Add<Witness>();
    RigidBody& body = grenade.Add<RigidBody>();
    // In a frame of 1/144 s the grenade covers 0.28, more than the wall's 0.05 and its own width
    // of 0.16 together, so it could pass the wall between two positions without ever touching it.
    body.Detection = CollisionDetection::Continuous;
    body.Bounciness = 0.3f;
    body.RollingFriction = 0.02f;
    body.SetVelocity({0, 0, 40});

    _engine.FrameSeconds = 1.0 / 144;
    _engine.RunFrames(4);
    // Twelve frames in all take it about 3.3 forward, still short of the wall at 5, so each of
    // these eight must show the same even advance.
    for (int frame = 0; frame < 8; ++frame) {
        const float before = grenade.Position().z;
        _engine.RunFrames();
        EXPECT_NEAR(grenade.Position().z - before, 40.0f / 144, 0.01f);
    }
    ASSERT_TRUE(_engine.RunUntil([&] { return !witness.Collisions.empty(); }));
    EXPECT_TRUE(witness.Collisions[0].Other == &wall);
    EXPECT_LT(witness.Collisions[0].Normal.z, -0.99f);
    // The bounce gives back 0.3 of the speed: 40 becomes 12, the other way.
    EXPECT_NEAR(body.Velocity().z, -12, 2.5f);

    _engine.RunSeconds(15);
    // Compared exactly: the body must come to a full stop, not merely roll very slowly.
    EXPECT_EQ(body.Velocity(), Vec3(0));
    EXPECT_NEAR(grenade.Position().y, 0.08f, 0.02f);
    EXPECT_GT(witness.Partings, 0);
}

TEST_F(PhysicsTest, ABodyObeysItsSwitchesAndFallsWhenItsSupportGoes) {
    AddFloor();
    BoxCollider& table = AddBox({0, 0.5f, 0}, Vec3(1));
    SceneObject& crate = AddBox({0, 3, 0}, Vec3(0.4f)).Object();
    RigidBody& body = crate.Add<RigidBody>();
    body.SetKinematic(true);
    _engine.RunSeconds(1);
    EXPECT_EQ(crate.Position().y, 3);
    body.SetKinematic(false);
    _engine.RunSeconds(5);
    // The table's top is at 1 and half the crate is 0.2.
    EXPECT_NEAR(crate.Position().y, 1.2f, 0.02f);
    // The crate has been lying still, so losing its support must set it moving again.
    Destroy(table.Object());
    _engine.RunSeconds(2);
    EXPECT_NEAR(crate.Position().y, 0.2f, 0.02f);

    body.UseGravity = false;
    crate.SetPosition({0, 5, 0});
    // The push is 0.2 above the centre. With a mass of 1 it gives a speed of 0.1, hence 0.1 of
    // travel in the second, and also a spin about x.
    body.AddImpulseAtPosition({0, 0, 0.1f}, {0, 5.2f, 0});
    _engine.RunSeconds(1);
    EXPECT_LT(glm::distance(crate.Position(), Vec3(0, 5, 0.1f)), 0.02f);
    EXPECT_GT(body.AngularVelocity().x, 0.5f);
}

// Gives the bend as a signed angle, so a limb slightly past its straight pose reads as about -2
// rather than 358.
float BendOf(const SceneObject& limb) {
    return DeltaAngle(0, EulerAngles(limb.LocalRotation()).x);
}

/// Drops a chain of limbs, each the child of the last, which bend one way only. Returns the limbs.
std::vector<SceneObject*> DropLimbs(TestEngine& engine) {
    AddFloor();
    std::vector<SceneObject*> limbs;
    // The limbs are used right after this call, so it relies on the builder having run before
    // Instantiate returns.
    Instantiate([&](SceneObject& root) {
        root.SetPose({20, 2.2f, 0}, Euler(0, 70, 0));
        for (SceneObject* parent = &root; limbs.size() < 4; parent = limbs.back()) {
            SceneObject& limb = *limbs.emplace_back(&parent->AddChild("Limb"));
            limb.SetLocalPosition({0, -0.4f, 0});
            // The capsule hangs below the limb's origin, which puts the joint at its upper end.
            limb.Add<CapsuleCollider>(0.08f, 0.4f, Vec3(0, -0.2f, 0));
            limb.Add<RigidBody>().Mass = 5;
            Joint& joint = limb.Add<Joint>();
            // The root has no body, so the first limb is tied to nothing and the whole chain
            // falls. The caller therefore leaves that limb out of its checks.
            joint.ConnectedBody = parent->GetComponent<RigidBody>();
            joint.MinAngles = {};
            joint.MaxAngles = {50, 0, 0};
        }
    });
    limbs[1]->GetComponent<RigidBody>()->AddImpulse(limbs[1]->Forward() * 20.0f);
    float widestBend = 0;
    for (int frame = 0; frame < 360; ++frame) {
        engine.RunFrames();
        widestBend = std::max(widestBend, BendOf(*limbs[2]));
    }
    // The push must drive the limb to its limit; while it is in motion some overshoot is allowed.
    EXPECT_NEAR(widestBend, 50, 15);
    return limbs;
}

TEST_F(PhysicsTest, JointedLimbsHoldTogetherWithinTheirLimitsAndFallTheSameWayTwice) {
    const std::vector<SceneObject*> limbs = DropLimbs(_engine);
    for (const SceneObject* limb : std::span(limbs).subspan(1)) {
        EXPECT_LT(glm::distance(limb->LocalPosition(), Vec3(0, -0.4f, 0)), 0.02f);
        EXPECT_NEAR(limb->Position().y, 0.2f, 0.2f);
        // Runs from -3 to 53, which is the allowed 0 to 50 with 3 degrees of slack at either end.
        EXPECT_NEAR(BendOf(*limb), 25, 28);
    }

    TestEngine second;
    // Equal to the last bit, since the simulation must depend on nothing but the scene. The first
    // scene is still read here, so its engine has to live on beside the second.
    EXPECT_EQ(DropLimbs(second).back()->Position(), limbs.back()->Position());
}

} // namespace
} // namespace kovar::playground
