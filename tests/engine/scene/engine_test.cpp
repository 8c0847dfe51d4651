/*
 * Checks the frame loop, object lifetimes and scene loading, largely by reading back a text trace.
 * Probes append their callbacks to one string that the fixture owns, frames are run by hand, and
 * Take hands over the string and empties it, so an expectation covers what happened since the
 * previous Take. A probe's name, such as "a.", tells whose callback it was. MoveCounter keeps
 * numbers instead, for moves and for leaving the update pass. The last two tests run several
 * engines side by side.
 */
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

/// Writes down its callbacks.
class Probe : public Component {
public:
    Probe(std::string& trace, std::string name, int order = 0) : _trace(trace), _name(std::move(name)), _order(order) {}

    Event<> Updated;

private:
    void Note(std::string_view callback) { _trace += fmt::format("{}{} ", _name, callback); }

    int ExecutionOrder() const override { return _order; }
    void Wake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void PhysicsStep() override { Note("step"); }
    void Update() override {
        // Noted before the event is raised: what a subscriber adds comes behind it, and the entry
        // is there even if the subscriber throws.
        Note("update");
        Updated.Raise();
    }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationQuit() override { Note("quit"); }

    std::string& _trace;
    std::string _name;
    int _order;
};

/// Counts the moves of its object, and can take itself off the update pass.
class MoveCounter : public Component {
public:
    int Moves = 0;
    int Updates = 0;
    bool LeaveUpdates = false;

private:
    void OnMoved() override { ++Moves; }
    void Update() override {
        ++Updates;
        if (LeaveUpdates) {
            LeavePass(ComponentPass::Update);
        }
    }
};

struct EngineTest : testing::Test {
    EngineTest() { engine.FrameSeconds = 0.001; } // no physics step unless a test wants one

    std::string Take() { return std::exchange(trace, ""); }
    Probe& AddProbe(std::string name, int order = 0) {
        return SceneObject::Create(name).Add<Probe>(trace, name, order);
    }

    // Declared ahead of the engine and so destroyed after it, because probes hold a reference to
    // this string and may still write to it while the engine goes down.
    std::string trace;
    TestEngine engine;
};

TEST_F(EngineTest, AFrameRunsInItsDocumentedOrder) {
    Probe& probe = AddProbe("");
    const std::array names{"INPUT",     "UI",     "NET",   "STEP", "PHYSICS", "TWEENS",
                           "ANIMATION", "LAYOUT", "AUDIO", "DRAW", "END"};
    for (size_t phase = 0; phase < names.size(); ++phase) {
        // The position in names is the value of the phase. It is captured by copy since the loop
        // variable is gone by the time the frame runs.
        engine.On(static_cast<FramePhase>(phase)).Subscribe(&probe, [&, phase] { (trace += names[phase]) += " "; });
    }
    probe.StartRoutine([&]() -> Routine {
        trace += "first ";
        co_await NextFrame{};
        trace += "routine ";
        co_await EndOfFrame{};
        trace += "drawn ";
    });
    // Destruction waits for the end of the frame, so the probe still lives through the whole of
    // it, and its disable and destroy close the trace.
    Destroy(probe.Object());
    EXPECT_EQ(Take(), "wake enable first ");

    // Long enough for two physics steps, so step and STEP appear twice, in turn, before the one
    // PHYSICS.
    engine.FrameSeconds = 0.041;
    engine.RunFrames();
    EXPECT_EQ(Take(),
              "start INPUT UI NET step STEP step STEP PHYSICS update routine TWEENS ANIMATION late LAYOUT AUDIO "
              "DRAW drawn END disable destroy ");
}

TEST_F(EngineTest, AnObjectActivatedDuringAPassWaitsForTheNextFramesPass) {
    Probe& b = AddProbe("b.");
    Probe& a = AddProbe("a.", -1);
    a.Updated.Subscribe(&a, [&] {
        b.Object().SetActive(false);
        b.Object().SetActive(true);
        AddProbe("c.", -2);
        a.Updated.Clear();
    });
    Take();
    engine.RunFrames();
    // a runs first with order -1. Switching b off and on costs it this frame's update although its
    // turn had not come yet, and c, at -2, is too late as well. Both are in time for the late
    // pass, ahead of which c is started.
    EXPECT_EQ(Take(), "a.start b.start a.update b.disable b.enable c.wake c.enable c.start c.late a.late b.late ");
    engine.RunFrames();
    EXPECT_EQ(Take(), "c.update a.update b.update c.late a.late b.late ");
}

TEST_F(EngineTest, ComponentsThatJoinLaterTakeTheirPlaceBehindThoseOfTheSameOrder) {
    AddProbe("a.");
    AddProbe("b.", 1);
    engine.RunFrames();
    Probe& d = AddProbe("d.", 1);
    AddProbe("e.");
    d.Object().SetActive(false);
    AddProbe("f.", -1);
    d.Object().SetActive(true);
    Take();
    engine.RunFrames();
    // Starts are sorted by order too: f (-1), e (0), d (1). Among equals the newcomer goes last,
    // so e follows a and d follows b.
    EXPECT_EQ(Take(),
              "f.start e.start d.start f.update a.update e.update b.update d.update f.late a.late e.late b.late "
              "d.late ");
}

TEST_F(EngineTest, ComponentsThatLeaveAPassAreDroppedAndTheRestKeepTheirOrder) {
    Probe& a = AddProbe("a.");
    Probe& b = AddProbe("b.");
    AddProbe("c.");
    MoveCounter& leaver = SceneObject::Create("Leaver").Add<MoveCounter>();
    engine.RunFrames();
    leaver.LeaveUpdates = true;
    a.Updated.Subscribe(&a, [&] {
        b.SetEnabled(false);
        a.Updated.Clear();
    });
    Take();
    engine.RunFrames(3);
    EXPECT_EQ(Take(), "a.update b.disable c.update a.late c.late a.update c.update a.late c.late a.update c.update "
                      "a.late c.late ");
    // One update came before LeaveUpdates was set and one is the call that left; the remaining two
    // frames add none.
    EXPECT_EQ(leaver.Updates, 2);

    // Back on, it lines up behind those that stayed; the one that left stays off the pass even when switched.
    b.SetEnabled(true);
    leaver.SetEnabled(false);
    leaver.SetEnabled(true);
    Take();
    engine.RunFrames();
    EXPECT_EQ(Take(), "a.update c.update b.update a.late c.late b.late ");
    EXPECT_EQ(leaver.Updates, 2);
}

TEST_F(EngineTest, MovesReachTheComponentsThatListenAsTheyComeAndGo) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = parent.AddChild("Child");
    AddProbe("quiet.").Object().SetParent(&child); // listens to no moves
    const auto move = [&](float x) {
        parent.SetPosition({x, 0, 0});
        (void)child.Position(); // read, so that the next move is heard again
    };
    move(1);
    MoveCounter& first = child.Add<MoveCounter>();
    move(2);
    MoveCounter& second = child.Add<MoveCounter>();
    move(3);
    // first was there for the moves to 2 and 3, second just for the one to 3.
    EXPECT_EQ(first.Moves, 2);
    EXPECT_EQ(second.Moves, 1);

    Destroy(Handle<Component>(&first));
    engine.RunFrames();
    parent.SetPosition({4, 0, 0});
    parent.SetPosition({5, 0, 0}); // unread since the last move: the child is not told twice
    EXPECT_EQ(second.Moves, 2);
    EXPECT_EQ(child.Position(), Vec3(5, 0, 0));
}

TEST_F(EngineTest, ALookupFollowsTheComponentsAsTheyComeAndGo) {
    SceneObject& object = SceneObject::Create("Object");
    // Asked before there is one to find: a lookup that remembered its miss would fail once the
    // counter is added.
    EXPECT_FALSE(object.GetComponent<MoveCounter>());
    Probe& probe = object.Add<Probe>(trace, "");
    // A base class matches as well, and the component added first is the one returned.
    EXPECT_EQ(object.GetComponent<Component>().Get(), &probe);
    EXPECT_FALSE(object.GetComponent<MoveCounter>());
    MoveCounter& first = object.Add<MoveCounter>();
    EXPECT_EQ(object.GetComponent<MoveCounter>().Get(), &first);
    EXPECT_EQ(object.GetComponent<Probe>().Get(), &probe);
    EXPECT_EQ(object.GetComponent<Component>().Get(), &probe);

    MoveCounter& second = object.Add<MoveCounter>();
    Destroy(Handle<Component>(&first));
    EXPECT_EQ(object.GetComponent<MoveCounter>().Get(), &first); // until the end of the frame
    engine.RunFrames();
    EXPECT_EQ(object.GetComponent<MoveCounter>().Get(), &second);
    Destroy(Handle<Component>(&probe));
    engine.RunFrames();
    EXPECT_EQ(object.GetComponent<Component>().Get(), &second);
    EXPECT_FALSE(object.GetComponent<Probe>());
}

TEST_F(EngineTest, NothingInATemplateWakesUntilItIsBuilt) {
    SceneObject& root = Instantiate([&](SceneObject& object) {
        object.Add<Probe>(trace, "root.");
        Instantiate([&](SceneObject& nested) { nested.Add<Probe>(trace, "nested.").SetEnabled(false); }, &object);
        SceneObject& off = object.AddChild("Off");
        off.SetActive(false);
        off.Add<Probe>(trace, "off.");
        EXPECT_EQ(trace, "");
    });
    // A disabled component still wakes, without an enable, while one in an inactive object does
    // not wake, so "off." is missing here.
    EXPECT_EQ(Take(), "root.wake root.enable nested.wake ");

    Destroy(root);
    engine.RunFrames();
    EXPECT_THAT(Take(), testing::EndsWith("root.disable root.destroy nested.destroy "));
}

TEST_F(EngineTest, AHandleGoesNullAtTheEndOfTheFrameOfDestruction) {
    const Handle<Probe> probe = AddProbe("");
    const Handle<SceneObject> child = probe->Object().AddChild("Child");
    int laterCalls = 0;
    probe->Updated.Subscribe(probe.Get(), [&] { Destroy(probe->Object()); });
    const Subscription later = probe->Updated.Listen([&] { laterCalls += probe && child; });

    engine.RunFrames(2);
    // Counts the one call made after Destroy in the same frame, when both handles still held. The
    // second frame has no probe left to raise the event.
    EXPECT_EQ(laterCalls, 1);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(child);
    EXPECT_THROW(probe->Object(), NullHandleError);
}

TEST_F(EngineTest, AnExceptionIsLoggedAndTheFrameGoesOn) {
    Probe& a = AddProbe("a.");
    AddProbe("b.");
    a.Updated.Subscribe(&a, [] { throw std::runtime_error("boom"); });
    engine.RunFrames();
    // The throw leaves a's own Update, yet b is still updated and a keeps its late update.
    EXPECT_THAT(Take(), testing::EndsWith("a.update b.update a.late b.late "));
    EXPECT_EQ(Logged("boom"), 1);
}

TEST_F(EngineTest, AQuitFinishesItsFrameAndTheFirstCodeWins) {
    Probe& probe = AddProbe("");
    probe.Updated.Subscribe(&probe, [&] {
        engine.Quit(3);
        engine.Quit(0);
    });
    EXPECT_EQ(engine.Run(), 3);
    EXPECT_EQ(Take(), "wake enable start update late quit ");
}

TEST_F(EngineTest, ASingleLoadSparesOnlyPersistentObjects) {
    Scenes::Register("one", [&](Scene& scene) {
        scene.Add("Kept").MakePersistent();
        scene.Add("Gone").Add<Probe>(trace, "one.");
    });
    Scenes::Register("extra", [](Scene& scene) { scene.Add("Extra").AddChild("Leaf").SetTag("leaf"); });
    Scenes::Register("two", [](Scene&) {});

    Scenes::Load("one");
    const SceneLoad extra = Scenes::Load("extra", LoadMode::Additive);
    EXPECT_FALSE(extra.IsDone());
    engine.RunFrames();
    EXPECT_TRUE(extra.IsDone());
    EXPECT_EQ(Scenes::Active().Name(), "one");
    EXPECT_THAT(Scenes::FindObjectsWithTag("leaf"), testing::ElementsAre(Scenes::FindObject("/Extra/Leaf")));

    Take();
    // Loading is put off to the next frame, and the builder is looked up then: registering "two"
    // again after this call still replaces what gets built.
    Scenes::Load("two");
    Scenes::Register("two", [&](Scene& scene) { scene.Add("New").Add<Probe>(trace, "two."); }); // the one that builds
    engine.RunFrames();
    // The old scene is torn down before the new one is built, and the new object starts and
    // updates in that same frame.
    EXPECT_EQ(Take(), "one.disable one.destroy two.wake two.enable two.start two.update two.late ");
    EXPECT_TRUE(Scenes::FindObject("Kept"));
    // A single load also drops scenes that were added to the active one.
    EXPECT_FALSE(Scenes::Find("extra"));
}

TEST_F(EngineTest, ReparentingKeepsTheWorldPose) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetPose({1, 0, 0}, Euler(0, 90, 0));
    parent.SetLocalScale(Vec3(2));
    SceneObject& child = SceneObject::Create("Child");
    child.SetPosition({5, 0, 0});
    child.SetParent(&parent);
    // The offset of 4 along the world's x lies on the parent's local z after the quarter turn, and
    // the scale of 2 halves it to 2.
    EXPECT_LT(glm::distance(child.LocalPosition(), Vec3(0, 0, 2)), 1e-5f);
    EXPECT_EQ(child.Scale(), Vec3(1));

    const auto version = child.PoseVersion();
    parent.SetPosition({0, 1, 0});
    EXPECT_LT(glm::distance(child.Position(), Vec3(4, 1, 0)), 1e-5f);
    EXPECT_NE(child.PoseVersion(), version);
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

TEST_F(EngineTest, EachEngineHasItsOwnStatics) {
    static const PerEngine<int> value{7};
    *value = 1;
    {
        const TestEngine other;
        EXPECT_EQ(*value, 7);
    }
    // The other engine became current when it was made, so this one must be made current again
    // before its value can be read.
    engine.MakeCurrent();
    EXPECT_EQ(*value, 1);
}

TEST(EngineSecret, IsNotTheSeedsToGive) {
    // What the seeded generator gives is seen by every player, so two engines of one seed must not share a secret.
    SimulatedClock clock;
    const Engine first({}, clock, 7);
    const Engine second({}, clock, 7);
    EXPECT_NE(first.Secret(), second.Secret());
}

} // namespace
} // namespace kovar
