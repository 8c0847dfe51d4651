/*
 * Checks three toolkit pieces through what they leave behind: a group's lookups, a target's pose,
 * and the string of names a trigger detector's listener collects. The group test needs no engine.
 * The other two keep a TestEngine alive for their scene objects and run its frames between steps.
 */
#include "foundation/toolkit/group.h"
#include "foundation/toolkit/transform_replicator.h"
#include "foundation/toolkit/trigger_detector.h"
#include "support/playground.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

struct Member : IGroupItem {
    explicit Member(std::string id) : Record(*this, std::move(id)) {}
    GroupItem& GetGroupItem() override { return Record; }

    GroupItem Record;
};

struct Stranger : Member {};

TEST(GroupTest, ItemsRenameThemselvesMoveAndLeave) {
    Group first;
    Group second;
    Member a("a");
    Member twin("a");
    // Both members carry the id "a". When the twin removes itself, the first must stay, so leaving
    // goes by item and not by id.
    first.AddItem(&a);
    first.AddItem(&twin);
    twin.Record.RemoveFromGroup();
    a.Record.SetId("b");
    EXPECT_EQ(first.GetItems<Member>(), std::vector{&a});
    EXPECT_TRUE(first.Contains("b") && !first.Contains("a"));
    EXPECT_THROW(first.GetItem<Stranger>("b"), std::bad_cast);

    // Joining the second group takes the item out of the first with no explicit removal.
    second.AddItem(&a);
    EXPECT_FALSE(first.HasItems());
    EXPECT_EQ(second.RemoveItem("a"), nullptr);
    EXPECT_EQ(second.RemoveAllItems<Member>(), std::vector{&a});
    // A rename after leaving must not bring the item back into its old group.
    a.Record.SetId("c");
    EXPECT_FALSE(second.HasItems());
}

TEST(TransformReplicatorTest, CopiesTheAxesThatAreNotFrozenAtOnceAndInEveryFrame) {
    TestEngine engine;
    SceneObject& source = SceneObject::Create("Source");
    SceneObject& target = SceneObject::Create("Target");
    source.SetPose({1, 2, 3}, Euler(10, 20, 30));
    auto& replicator = Spawn<TransformReplicator>();
    replicator.FreezePosition.Y = true;
    replicator.SetSource(source);
    replicator.SetTarget(target);
    // No frame has run yet, so the setters alone did the copy. Y stays at the target's own 0.
    EXPECT_EQ(target.Position(), Vec3(1, 0, 3));
    EXPECT_EQ(target.Rotation(), source.Rotation());

    // Frozen only after the first copy, so the target keeps the 20 it already has and ends at (40,
    // 20, 60).
    replicator.FreezeRotation.Y = true;
    source.SetRotation(Euler(40, 50, 60));
    engine.RunFrames();
    EXPECT_LT(Angle(target.Rotation(), Euler(40, 20, 60)), 0.1f);
}

TEST(TriggerDetectorTest, EveryEnterGetsExactlyOneExit) {
    TestEngine engine;
    BoxCollider& zone = playground::AddBox({}, Vec3(4));
    zone.SetTrigger(true);
    auto& detector = zone.Object().Add<TriggerDetector>();
    std::string exits;
    const Subscription listening = detector.onTriggerExit.Listen(
        [&](const Handle<Collider>& collider) { exits += collider ? collider->Object().Name() : "?"; });
    std::vector<SceneObject*> guests;
    for (const char* name : {"a", "b", "c", "d"}) {
        guests.emplace_back(&SceneObject::Create(name))->Add<SphereCollider>();
    }
    engine.RunFrames();
    Destroy(guests[0]);
    engine.RunSeconds(0.1);
    guests[1]->SetActive(false);
    engine.RunSeconds(0.1);
    detector.SetEnabled(false);
    engine.RunSeconds(0.1);
    // The destroyed guest's handle is empty by the time of its exit, hence "?". Disabling the
    // detector sends out those still inside, d before c.
    EXPECT_EQ(exits, "?bdc");
}

} // namespace
} // namespace kovar
