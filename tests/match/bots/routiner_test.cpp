/*
 * Tests steps that update once a frame until a condition or a deadline ends them, whose handler
 * then runs. Most cases go through one helper, which sets a step up, runs it in an engine of its
 * own and reports the updates, the handlers and whether the routine is over. Handlers append short
 * tags to a string, so the string tells both which ran and how often. The last test chains a step
 * to another and checks that the source's condition ends both.
 */
#include "match/bots/routiner.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace kovar {
namespace {

// Does nothing itself; it is the component on which the routines are started.
class Holder final : public Component {};

/// Runs a step's routine for `seconds` and tells what happened: updates counted, and the handlers that ran.
struct StepRun {
    int Updates = 0;
    std::string Handled;
    bool Ended = false;
};

// The conditions are added before the routine starts, so they hold from its first check. An engine
// of its own keeps the time and routines of one run out of the next.
StepRun RunStep(const std::function<void(Routiner&, StepRun&)>& setUp, double seconds) {
    TestEngine engine;
    Holder& holder = SceneObject::Create("Holder").Add<Holder>();
    StepRun run;
    auto step = std::make_shared<Routiner>();
    step->OnUpdate([&run] { ++run.Updates; });
    setUp(*step, run);
    const RoutineHandle handle = holder.StartRoutine(Routiner::Update(step));
    engine.RunSeconds(seconds);
    run.Ended = !handle.IsRunning();
    return run;
}

TEST(RoutinerTest, ConditionsAndDeadlinesEndAStepAsTheyShould) {
    struct Case {
        const char* Name;
        std::function<void(Routiner&, StepRun&)> SetUp;
        double Seconds;
        bool Ended;
        const char* Handled;
    };
    // Makes a handler that adds its tag to the run. It refers to the run itself, so the tag lands
    // in the result that is returned.
    const auto note = [](StepRun& run, const char* what) { return [&run, what] { run.Handled += what; }; };
    const Case cases[] = {
        {"no exit runs for ever", [](Routiner&, StepRun&) {}, 1, false, ""},
        {"a deadline of 0 waits a frame",
         [&](Routiner& step, StepRun& run) { step.BreakAfterSeconds(0, note(run, "a")); }, 0.05, true, "a"},
        {"the earlier deadline wins",
         [&](Routiner& step, StepRun& run) {
             // The run of 2 seconds goes past both deadlines, so a lone "a" shows that the second
             // was dropped, not that it was still to come.
             step.BreakAfterSeconds(0.5f, note(run, "a"));
             step.BreakAfterSeconds(0.8f, note(run, "b"));
         },
         2, true, "a"},
        {"a later deadline is dropped with its handler",
         [&](Routiner& step, StepRun& run) {
             // The same two deadlines added the other way round: the shorter one has to replace
             // the one already set.
             step.BreakAfterSeconds(0.8f, note(run, "b"));
             step.BreakAfterSeconds(0.5f, note(run, "a"));
         },
         2, true, "a"},
        {"a predicate wins over a deadline",
         [&](Routiner& step, StepRun& run) {
             // Both are due at the first check, so only the order of precedence decides which
             // handler runs.
             step.BreakAfterSeconds(0, note(run, "t"));
             step.BreakOn([] { return true; }, note(run, "p"));
         },
         1, true, "p"},
        {"the first predicate added wins",
         [&](Routiner& step, StepRun& run) {
             // The two keys differ so that both conditions are kept. With one key the second would
             // be dropped on adding, and the order would go untested.
             step.BreakOn([] { return true; }, note(run, "1"), &typeid(int));
             step.BreakOn([] { return true; }, note(run, "2"), &typeid(long));
         },
         1, true, "1"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        const StepRun run = RunStep(each.SetUp, each.Seconds);
        EXPECT_EQ(run.Ended, each.Ended);
        EXPECT_EQ(run.Handled, each.Handled);
    }
}

TEST(RoutinerTest, AStepThatEndsAtOnceNeverUpdatesAndAKeyIsKeptOnce) {
    int checks = 0;
    const StepRun run = RunStep(
        [&](Routiner& step, StepRun& result) {
            // The two conditions share one counter and one key. Kept once, the predicate is asked
            // once a frame and is true at the third call, after two updates. If both were kept,
            // the first frame would use up two calls and the break would come after one update.
            const auto predicate = [&checks] { return ++checks > 2; };
            step.BreakOn(predicate, [&result] { result.Handled += "x"; }, &checks);
            step.BreakOn(predicate, [&result] { result.Handled += "y"; }, &checks);
        },
        1);
    // One condition, checked once a frame: two frames of updates, then the break.
    EXPECT_EQ(run.Handled, "x");
    EXPECT_EQ(run.Updates, 2);
    const StepRun atOnce = RunStep([](Routiner& step, StepRun&) { step.BreakOn([] { return true; }); }, 1);
    EXPECT_TRUE(atOnce.Ended);
    // Conditions are looked at before the update, so one that is true from the start leaves no
    // update at all.
    EXPECT_EQ(atOnce.Updates, 0);
}

TEST(RoutinerTest, AChainedStepEndsWithItsSourceAndRunsTheSourcesHandler) {
    TestEngine engine;
    Holder& holder = SceneObject::Create("Holder").Add<Holder>();
    bool enemy = false;
    std::string handled;
    int sourceUpdates = 0;
    int childUpdates = 0;
    auto decision = std::make_shared<Routiner>();
    decision->OnUpdate([&] { ++sourceUpdates; });
    decision->BreakOn([&] { return enemy; }, [&] { handled += "attack"; });
    // The step is built on the decision, and only the step is started; the decision's updates and
    // conditions run through it.
    auto step = std::make_shared<Routiner>(decision);
    step->OnUpdate([&] { ++childUpdates; });
    // Far beyond the time this test runs, so "timeout" among the handlers would mean that the
    // wrong exit was taken.
    step->BreakAfterSeconds(10, [&] { handled += "timeout"; });
    const RoutineHandle handle = holder.StartRoutine(Routiner::Update(step));
    engine.RunSeconds(0.5);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(sourceUpdates, childUpdates);
    EXPECT_GT(childUpdates, 10);
    enemy = true;
    engine.RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(handled, "attack");
    // The break reaches both ends of the chain, so neither still counts as going on.
    EXPECT_TRUE(decision->isBreaked());
    EXPECT_TRUE(step->isBreaked());
}

} // namespace
} // namespace kovar
