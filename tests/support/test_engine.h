#pragma once

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "support/folders.h"
#include "support/log_watch.h"

namespace kovar {

namespace detail {
/// A base of TestEngine, so that these outlive the Engine.
struct TestEngineSurroundings {
    SimulatedClock Clock;
    TemporaryFolder Folder;
};
} // namespace detail

/// An empty engine on a simulated clock, headless unless `platform` says otherwise. Folders that `platform` leaves
/// empty become the shipped assets and a data folder of the engine's own. Its secret is its seed, so that a match
/// plays the same way twice.
class TestEngine : public detail::TestEngineSurroundings, public Engine {
public:
    explicit TestEngine(Platform platform = {}, std::uint64_t seed = 1);

    double FrameSeconds = 1.0 / 60;

    void RunFrames(int count = 1);
    void RunSeconds(double seconds);
    /// Runs frames until `done`; false if `timeout` simulated seconds pass first.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, double timeout = 10);
    /// The same for work on real sockets or threads: simulated time keeps pace with real time.
    [[nodiscard]] bool RunInRealTimeUntil(const std::function<bool()>& done, double timeout = 20);
};

/// A component alone on a new object, woken after `fill` has set its fields.
template <class T>
T& Spawn(const std::function<void(T&)>& fill = {}) {
    T* component = nullptr;
    Instantiate([&](SceneObject& root) {
        component = &root.Add<T>();
        if (fill) {
            fill(*component);
        }
    });
    return *component;
}

} // namespace kovar
