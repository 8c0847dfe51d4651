/*
 * Starts the game with start-up lists cut down to the user profile, and runs frames until it is
 * there. The constructor replaces the lists before any frame is run here, and plants a preloader
 * in the main menu that writes a failure's reason into Failure. Load watches both the init flag
 * and that text, so a failed start-up ends the wait at once instead of using up the patience.
 */
#include "support/profile_client.h"

#include "engine/scene/scenes.h"
#include "foundation/startup/game_init_state.h"
#include "foundation/startup/menu_initializer.h"
#include "foundation/startup/startup_lists.h"
#include "foundation/startup/task_create_instance_from_di.h"
#include "match/net/net_scenes.h"
#include "metaclient/backend/request_queue_event_processor.h"
#include "metaclient/commands/command_processor.h"
#include "metaclient/commands/task_init_user_profile.h"
#include "sharedlogic/modules/money_module.h"
#include "support/stand_in_backend.h"

#include <thread>

namespace kovar {
namespace {

// Writes through a reference to the client's Failure, so the client has to outlive it.
class SilentPreloader final : public Component, public IPreloader {
public:
    explicit SilentPreloader(std::string& failure) : _failure(failure) {}

    void Hide() override {}
    void ShowFailure(const std::string& reason) override { _failure = reason; }

private:
    std::string& _failure;
};

} // namespace

ProfileClient::ProfileClient(const TestApplicationSetup& setup, StandInBackend* backend) : TestApplication(setup) {
    StartupLists::Current->ClientOnly = [](TaskQueue& queue) {
        queue.AddTask<TaskCreateInstanceFromDI<RequestQueueEventProcessor>>();
        queue.AddTask<TaskInitUserProfile>();
    };
    // An empty list rather than none: the menu stage still runs, with nothing to do.
    StartupLists::Current->Menu = [](TaskQueue&) {};
    // The menu's load has already been requested, so its scene is the shipped one; it gains a preloader that listens.
    _menuLoaded = Scenes::Loaded().Listen([this](Scene& scene, LoadMode /*mode*/) {
        if (scene.Name() != NetScenes::MainMenu) {
            return;
        }
        for (const Handle<MenuInitializer>& initializer : Scenes::FindComponents<MenuInitializer>()) {
            initializer->Preloader = scene.Add("Preloader").Add<SilentPreloader>(Failure);
        }
    });
    if (backend) {
        backend->ServeIn(*this);
    }
}

bool ProfileClient::Load() {
    const bool loaded = Await([this] { return *GameInitState::InitComplete || !Failure.empty(); }) && Failure.empty();
    // These frames run after a failure too; the result has been settled before them.
    RunFrames(2);
    return loaded;
}

bool ProfileClient::Await(const std::function<bool()>& done) {
    // Slow enough that an answer on a busy machine does not look like a time-out.
    constexpr auto pause = std::chrono::milliseconds(4);
    constexpr double patience = 200;
    return RunUntil(
        [&] {
            // The condition is asked twice a frame, here and for the result, so it should be cheap
            // and free of side effects. Once it holds, no time is slept away.
            std::this_thread::sleep_for(done() ? std::chrono::milliseconds(0) : pause);
            return done();
        },
        patience);
}

CommandProcessor& ProfileClient::Processor() {
    return *Resolve<CommandProcessor>();
}

ISharedLogic& ProfileClient::Logic() {
    return *Resolve<ISharedLogic>();
}

int ProfileClient::Tokens() {
    return Resolve<MoneyModule>()->Tokens();
}

} // namespace kovar
