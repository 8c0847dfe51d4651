/*
 * Steps trigger volumes through a small physics scene and checks who is told about entering,
 * staying and leaving. AddVolume builds a box trigger carrying the component under test, and
 * walkers are moved in and out by setting their position between counted frames. Recorder
 * components and event handlers collect what was reported, and the expectations read that
 * afterwards. The last test runs no frames and only compares local poses after a restore.
 */
#include "engine/physics/rigid_body.h"
#include "match/gameplay/round/shopping_zone.h"
#include "match/gameplay/round/transform_saver.h"
#include "match/gameplay/round/trigger.h"
#include "match/gameplay/round/trigger_listener.h"
#include "support/playground.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

using playground::Walker;

// Keeps only the last value it was told, so a test sees the state after its frames, not how often
// it was set.
class Standing final : public Component, public ITriggerUser {
public:
    bool InPlace() const override { return _inPlace; }
    void SetInPlace(bool inPlace) override { _inPlace = inPlace; }

private:
    bool _inPlace = false;
};

class Zone final : public Trigger<Standing> {};

class Shopper final : public Component, public ITriggerUserExtended {
public:
    void OnEnter(TriggerExtended&) override { Heard += '['; }
    void OnStay(TriggerExtended&) override { Heard += '.'; }
    void OnLeave(TriggerExtended&) override { Heard += ']'; }

    // One character per call, in order: "[.." is an enter followed by two stays, so order and
    // count can be checked together.
    std::string Heard;
};

// T is added last, so the trigger collider is already on the object when the component arrives.
template <class T>
T& AddVolume(Vec3 center, Vec3 size) {
    SceneObject& object = SceneObject::Create("Volume");
    object.SetPosition(center);
    object.Add<BoxCollider>(size).SetTrigger(true);
    return object.Add<T>();
}

class ZonesTest : public testing::Test {
protected:
    ZonesTest() { playground::AddFloor(); }

    TestEngine _engine;
};

TEST_F(ZonesTest, AUserStaysInPlaceThroughOneFrameWithoutAReportButNotTwo) {
    // The grace is counted in frames, not seconds: the same counts must hold at about 33, 17 and 7
    // ms a frame.
    for (const double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        _engine.FrameSeconds = 1 / fps;
        Zone& zone = AddVolume<Zone>({0, 1, 0}, Vec3(4));
        Walker& walker = Walker::Add({});
        // Found below the root of the collider, and a zone of another kind inside the volume is no user.
        Standing& user = walker.Object().AddChild("Model").Add<Standing>();
        Standing& otherZone = AddVolume<Standing>({0, 1, 0}, Vec3(1));
        _engine.RunFrames(1);
        EXPECT_TRUE(user.InPlace());
        _engine.RunFrames(100);
        EXPECT_TRUE(user.InPlace());
        EXPECT_FALSE(otherZone.InPlace());

        // Reads the flag before moving the walker back, so the result belongs to the absence. No
        // frame has run since the return, which is why the caller runs one before looking again.
        const auto awayFor = [&](int frames) {
            walker.Object().SetPosition({20, 0, 0});
            _engine.RunFrames(frames);
            const bool inPlace = user.InPlace();
            walker.Object().SetPosition({});
            return inPlace;
        };
        EXPECT_TRUE(awayFor(1));
        _engine.RunFrames(1);
        EXPECT_TRUE(user.InPlace());
        EXPECT_FALSE(awayFor(2));
        _engine.RunFrames(1);
        EXPECT_TRUE(user.InPlace());

        // Only the component goes, not the volume's object. The user is still standing there and
        // must lose the flag all the same.
        Destroy(Handle<Component>(&zone));
        _engine.RunFrames(1);
        EXPECT_FALSE(user.InPlace());
        for (SceneObject* object : {&walker.Object(), &otherZone.Object()}) {
            kovar::Destroy(*object);
        }
        _engine.RunFrames(1);
    }
}

TEST_F(ZonesTest, AnExtendedZoneTellsOnlyTheCollidersOwnObjectAndHearsTriggersToo) {
    ShoppingZone& zone = AddVolume<ShoppingZone>({0, 1, 0}, Vec3(4));
    Walker& walker = Walker::Add({});
    Shopper& shopper = walker.Object().Add<Shopper>();
    Shopper& onAChild = walker.Object().AddChild("Model").Add<Shopper>();
    Shopper& trigger = AddVolume<Shopper>({0, 1, 0}, Vec3(1));
    _engine.RunFrames(3);
    // Only the start is compared, as the number of stays is left open. On an empty string substr
    // gives "", so a missing report fails the expectation without throwing.
    EXPECT_EQ(shopper.Heard.substr(0, 2), "[.");
    EXPECT_EQ(trigger.Heard.substr(0, 2), "[.");
    EXPECT_EQ(onAChild.Heard, "");

    walker.Object().SetPosition({20, 0, 0});
    shopper.Heard.clear();
    _engine.RunFrames(5);
    EXPECT_EQ(shopper.Heard.back(), ']');
    EXPECT_EQ(std::ranges::count(shopper.Heard, ']'), 1);

    Destroy(Handle<Component>(&zone));
    // Clearing after the Destroy call means that the ']' expected below has to come from a later
    // frame, not from the call itself.
    trigger.Heard.clear();
    _engine.RunFrames(2);
    // The zone goes at the end of its last frame, and says goodbye to whoever is still inside.
    EXPECT_EQ(trigger.Heard, ".]");
}

TEST_F(ZonesTest, AListenerHearsTheDispatchersOfItsSubTagsComeAndGo) {
    TriggerListener& listener = AddVolume<TriggerListener>({0, 1, 0}, Vec3(8));
    listener._subTags = {SubTag::Footsteps};
    std::vector<std::string> heard;
    listener.onEnterTrigger.Subscribe(&listener,
                                      [&](TriggerDispatcher& each) { heard.push_back("+" + each.owner()->Name()); });
    listener.onExitTrigger.Subscribe(&listener,
                                     [&](TriggerDispatcher& each) { heard.push_back("-" + each.owner()->Name()); });
    const auto addDispatcher = [](std::string name, SubTag tag) -> SceneObject& {
        Walker& walker = Walker::Add({});
        walker.Object().SetName(std::move(name));
        walker.Object().Add<TriggerDispatcher>()._subtag = tag;
        return walker.Object();
    };
    SceneObject& steps = addDispatcher("Steps", SubTag::Footsteps);
    // Starts inside the volume too and never leaves, so only its tag can keep it out of the list.
    addDispatcher("Shot", SubTag::Shot);
    _engine.RunFrames(2);
    steps.SetPosition({30, 0, 0});
    _engine.RunFrames(2);
    // Comparing the whole list also rules out repeats: a second "+Steps" while standing inside
    // would fail.
    EXPECT_EQ(heard, (std::vector<std::string>{"+Steps", "-Steps"}));
}

TEST_F(ZonesTest, ASaverPutsBackTheLocalPosesButLeavesTheRootBoneAndWhatPhysicsMoves) {
    SceneObject& model = SceneObject::Create("Model");
    SceneObject& arm = model.AddChild("Arm");
    arm.SetLocalPosition({1, 0, 0});
    // Has the same parent as the arm, so depth in the hierarchy cannot be what sets the two apart.
    SceneObject& rootBone = model.AddChild("Root");
    SceneObject& limb = arm.AddChild("Limb");
    limb.Add<SphereCollider>(0.1f);
    limb.Add<RigidBody>();
    // The poses are taken on adding, so the children must already be in place: the arm is saved at
    // (1, 0, 0), moved to (5, 5, 5) and put back.
    const TransformSaver& saver = model.Add<TransformSaver>();
    for (SceneObject* object : {&arm, &rootBone, &limb}) {
        object->SetLocalPosition({5, 5, 5});
        object->SetLocalRotation(Euler(0, 90, 0));
    }
    saver.Restore();
    EXPECT_EQ(arm.LocalPosition(), Vec3(1, 0, 0));
    // Compared as an angle, since rounding or a flipped sign of all four components can differ for
    // the same rotation.
    EXPECT_NEAR(Angle(arm.LocalRotation(), Quat()), 0, 1e-3f);
    EXPECT_EQ(rootBone.LocalPosition(), Vec3(5, 5, 5));
    EXPECT_EQ(limb.LocalPosition(), Vec3(5, 5, 5));
}

} // namespace
} // namespace kovar
