#pragma once

#include "foundation/injection/container.h"
#include "support/test_engine.h"

namespace kovar {

struct TestApplicationSetup {
    /// The command line after the program's name. With none it is a client, which starts in the menu.
    std::vector<std::string> Arguments;
    /// JSON to merge over the shipped configuration.
    std::string Config = "{}";
    /// Empty for a new one. Name one to restart with what an earlier application saved.
    std::filesystem::path DataFolder;
    /// Even a client opens no window and no sound device unless this is set.
    bool Windowed = false;
    std::uint64_t Seed = 1;
};

/// The real game on a simulated clock. Nothing has run yet when the constructor returns, so a test can first replace
/// scenes and templates.
///
///     TestApplication game({.Config = R"({"SpawnBots": false})"});
///     ASSERT_TRUE(game.RunStartup());
class TestApplication : public TestEngine {
public:
    explicit TestApplication(const TestApplicationSetup& setup = {});

    /// Runs frames until the start-up lists have completed; false if they do not, or if the game quits. It keeps pace
    /// with real time once they take more than a few frames, so that servers can answer.
    [[nodiscard]] bool RunStartup();

    template <class T>
    Resolved<T> Resolve() {
        MakeCurrent();
        return ContainerHolder::Container().Resolve<T>();
    }
};

} // namespace kovar
