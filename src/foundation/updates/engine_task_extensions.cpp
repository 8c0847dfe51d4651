/*
 * Polls shared futures once a frame and runs the callbacks of those that are ready. CaptureContext
 * creates one Context per engine, whose constructor subscribes to the input phase; Callback queues
 * a future in it, and ProcessTask calls get, where an exception stored by the work surfaces and is
 * logged. CaptureContext has to come first, or Callback logs an error and drops what it was given.
 */
#include "foundation/updates/engine_task_extensions.h"

#include "engine/scene/engine.h"
#include "foundation/logging/named_logger.h"

namespace kovar::EngineTaskExtensions {
namespace {

constexpr NamedLogger Logger("EngineTaskExtensions");

struct Context : Tracked {
    struct Continuation {
        std::shared_future<void> Task;
        std::function<void()> Callback;
    };

    Context() { Engine::Current().On(FramePhase::Input).Subscribe(this, &Context::RunFinished); }

    void RunFinished() {
        // The list is swapped out first, so a callback that queues more work appends to a fresh
        // vector and does not disturb this loop.
        for (Continuation& next : std::exchange(Waiting, {})) {
            // A zero wait only asks for the state. Testing for timeout lets a deferred future
            // through, whose work then runs inside get.
            if (next.Task.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
                Waiting.push_back(std::move(next));
            } else {
                ProcessTask(next.Task, next.Callback);
            }
        }
    }

    std::vector<Continuation> Waiting;
};

const PerEngine<std::optional<Context>> Captured;

} // namespace

void CaptureContext() {
    if (!Captured->has_value()) {
        Captured->emplace();
    }
}

void Callback(std::shared_future<void> task, std::function<void()> callback) {
    if (std::optional<Context>& context = *Captured) {
        context->Waiting.push_back({std::move(task), std::move(callback)});
    } else {
        Logger.Error("SynchronizationContext not found.");
    }
}

bool ProcessTask(const std::shared_future<void>& task, const std::function<void()>& callback) {
    try {
        task.get();
        if (callback) {
            callback();
        }
        return true;
    } catch (const std::exception& error) {
        Logger.Error(error.what());
        return false;
    }
}

} // namespace kovar::EngineTaskExtensions
