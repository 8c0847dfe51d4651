/*
 * Builds the real game inside a test engine and carries it through its start-up. The platform for
 * the base engine and the later start of the application both come from one parse rule over the
 * same arguments, so the two agree on the command line.
 */
#include "support/test_application.h"

#include "app/application.h"
#include "foundation/startup/game_init_state.h"
#include "support/windowed_engine.h"

namespace kovar {
namespace {

constexpr double UnhurriedStartupSeconds = 0.25;

Options OptionsOf(const TestApplicationSetup& setup) {
    std::vector<std::string> arguments = setup.Arguments;
    arguments.insert(arguments.begin(), "kovar");
    return Options::Parse(std::move(arguments));
}

Platform PlatformOf(const TestApplicationSetup& setup) {
    Platform platform = Application::PlatformFor(OptionsOf(setup));
    // The setup's own choice replaces whatever the command line led to, so a client stays headless
    // too unless Windowed is set.
    platform.IsHeadless = !setup.Windowed;
    platform.DataFolder = setup.DataFolder;
    return platform;
}

} // namespace

TestApplication::TestApplication(const TestApplicationSetup& setup) : TestEngine(PlatformOf(setup), setup.Seed) {
    if (setup.Windowed) {
        DrawOffScreen();
    }
    Application::Start(OptionsOf(setup), setup.Config);
}

bool TestApplication::RunStartup() {
    const auto ended = [this] { return *GameInitState::InitComplete || ExitCode(); };
    // A quit also ends either wait, so the exit code is looked at last to turn that case into
    // false.
    return (RunUntil(ended, UnhurriedStartupSeconds) || RunInRealTimeUntil(ended)) && !ExitCode();
}

} // namespace kovar
