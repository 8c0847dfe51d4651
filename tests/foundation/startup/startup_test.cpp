#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/scenes.h"
#include "foundation/injection/initable_component.h"
#include "foundation/startup/game_init_state.h"
#include "foundation/startup/initializer.h"
#include "foundation/startup/menu_initializer.h"
#include "foundation/startup/startup_lists.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

struct ScriptedTask : Task {
    explicit ScriptedTask(std::function<void(Task&)> script) : Script(std::move(script)) {}
    void Run() override { Script(*this); }

    std::function<void(Task&)> Script;
};

struct NotingDisplay : IDisplay {
    explicit NotingDisplay(std::string& notes) : Notes(notes) {}
    void Resize(int /*width*/, int /*height*/) override {}
    void SetNeverSleeps(bool neverSleeps) override { Notes += neverSleeps ? "awake " : "asleep "; }
    Image CaptureFrame(int /*width*/, int /*height*/) override { return {}; }
    Image CaptureCamera(const Camera& /*camera*/, int /*width*/, int /*height*/,
                        std::span<Renderer* const> /*only*/) override {
        return {};
    }

    std::string& Notes;
};

struct NotingPreloader : Component, IPreloader {
    explicit NotingPreloader(std::string& notes) : Notes(notes) {}
    void Hide() override { Notes += "hide "; }
    void ShowFailure(const std::string& reason) override { Notes += "show:" + reason; }

    std::string& Notes;
};

class Startup : public testing::Test {
protected:
    StartupLists::List ListOf(std::string name) {
        return [this, name](TaskQueue& queue) {
            queue.AddTask<ScriptedTask>([this, name](Task& task) {
                _notes += name + " ";
                task.OnComplete.Raise(task);
            });
        };
    }

    StartupLists::List ListThatWaitsAndThenThrows() {
        return [this](TaskQueue& queue) {
            queue.AddTask<ScriptedTask>([this](Task& task) { _waiting = &task; });
            ListOf("fine")(queue);
            queue.AddTask<ScriptedTask>([](Task&) { throw std::runtime_error("broken"); });
            ListOf("never")(queue);
        };
    }

    void VisitMenu() {
        Scenes::Register("menu", [this](Scene& scene) {
            scene.Add("Initializer").Add<MenuInitializer>().Preloader =
                scene.Add("Preloader").Add<NotingPreloader>(_notes);
        });
        Scenes::Load("menu");
        _engine.RunFrames(3);
    }

    std::string _notes;
    Task* _waiting = nullptr;
    TestEngine _engine;
};

TEST_F(Startup, AQueueAdvancesOncePerTaskAndStopsAtAFailure) {
    TaskQueue queue;
    queue.AddTask<ScriptedTask>([](Task& task) {
        task.OnComplete.Raise(task);
        task.OnComplete.Raise(task);
    });
    queue.AddTask<ScriptedTask>([this](Task& task) { _waiting = &task; });
    ListOf("never")(queue);
    const Subscription failed = queue.OnQueueFailed.Listen([this] { _notes += "failed "; });

    queue.RunQueue();
    _waiting->OnFailed.Raise(*_waiting, std::runtime_error("no"));
    _waiting->OnComplete.Raise(*_waiting);
    EXPECT_EQ(_notes, "failed ");
}

TEST_F(Startup, OnlyTheFirstVisitOfTheMenuRunsAllThreeLists) {
    *StartupLists::Current = {ListOf("common"), ListOf("client"), ListOf("menu")};
    const Subscription done = MenuInitializer::OnInitComplete->Listen(
        [this] { _notes += *GameInitState::InitComplete ? "done " : "early "; });

    NotingDisplay display(_notes);
    EngineService<ScreenState>().Display = &display;

    VisitMenu();
    EXPECT_EQ(std::exchange(_notes, {}), "awake common client menu hide done ");
    VisitMenu();
    EXPECT_EQ(_notes, "awake menu done ");
    EXPECT_FALSE(Scenes::FindObject("Preloader"));
    EngineService<ScreenState>().Display = nullptr;
}

TEST_F(Startup, ATaskThatThrowsIsShownOnThePreloader) {
    *StartupLists::Current = {ListThatWaitsAndThenThrows(), ListOf("client"), ListOf("menu")};
    VisitMenu();

    EXPECT_THROW(_waiting->OnComplete.Raise(*_waiting), std::runtime_error);
    EXPECT_EQ(_notes, "fine show:broken");
    EXPECT_EQ(Logged("could not start: broken"), 1);
    EXPECT_FALSE(*GameInitState::InitComplete);
}

TEST_F(Startup, ATaskThatThrowsEndsAHeadlessProcess) {
    StartupLists::Current->Common = ListThatWaitsAndThenThrows();
    Spawn<Initializer>();

    EXPECT_THROW(_waiting->OnComplete.Raise(*_waiting), std::runtime_error);
    EXPECT_EQ(Logged("could not start: broken"), 1);
    EXPECT_EQ(_engine.ExitCode(), 1);
}

TEST_F(Startup, AnInitableComponentThatStartsTooEarlyWaitsToBeTold) {
    struct Probe : InitableComponent {
        void SafeStart() override { Calls += 's'; }
        void SafeUpdate() override { Calls += 'u'; }
        std::string Calls;
    };
    Probe& early = Spawn<Probe>();
    _engine.RunFrames();
    *GameInitState::InitComplete = true;
    Probe& late = Spawn<Probe>();
    _engine.RunFrames();
    EXPECT_EQ(early.Calls, "");

    InitableComponent::Initialize(early.Object(), true);
    InitableComponent::Initialize(late.Object(), true);
    _engine.RunFrames();
    EXPECT_EQ(early.Calls, "su");
    EXPECT_EQ(late.Calls, "suu");
}

} // namespace
} // namespace kovar
