#pragma once

#include "engine/scene/component.h"
#include "engine/scene/per_engine.h"
#include "foundation/startup/task_queue.h"

namespace kovar {

/// The component that covers the screen during the first start-up.
class IPreloader {
public:
    virtual ~IPreloader() = default;

    /// Fades out, and then destroys its object.
    virtual void Hide() = 0;
    /// The start-up has stopped for good. No service, not even the localisation, can be counted on.
    virtual void ShowFailure(const std::string& reason) = 0;
};

/// Starts the game in the menu scene: all three lists on the first visit, and the menu's on each later one.
class MenuInitializer final : public Component {
public:
    /// Raised on every visit of the menu, when it is ready.
    static inline PerEngine<Event<>> OnInitComplete;

    /// Whether a menu start-up has completed in this process: a later visit comes back from a match.
    static bool GameWasOnceInitialized() { return *_gameWasOnceInitialized; }

    Handle<IPreloader> Preloader;
    /// Draws until the menu's own camera has been loaded.
    Handle<Component> TemporaryCamera;

private:
    static inline PerEngine<bool> _gameWasOnceInitialized;

    void Start() override;
    Routine Initialize();
    void AddMenuInitializetionTasks();
    void HandleComplete();
    void HandleFailure(Task& task, const std::exception& error);

    TaskQueue _taskQueue;
};

} // namespace kovar
