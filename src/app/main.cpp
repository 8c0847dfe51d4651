/*
 * Parses the arguments, describes this machine as a Platform, builds the engine on the system
 * clock, starts the game in it and returns the engine's exit code. A std::exception thrown on the
 * way becomes one line on stderr and a failing exit code.
 */
#include "app/application.h"
#include "engine/scene/engine.h"

#include <fmt/core.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace kovar {
namespace {

namespace fs = std::filesystem;

// A signal can interrupt the program anywhere, so the handler only sets this flag; the listener in
// Run acts on it during a frame.
std::atomic<bool> quitWasSignalled;

void CatchSignals() {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int) { quitWasSignalled = true; });
    }
    std::signal(SIGPIPE, SIG_IGN); // a peer that hangs up is an error to handle, not the end
}

/// The first of the variables that is set and not empty.
std::string Environment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (const char* value = std::getenv(name); value && *value) {
            return value;
        }
    }
    return {};
}

/// Beside the program when it is installed; two folders up when it is in build/<preset>.
fs::path FindAssetsFolder() {
    const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    // For /src/build/debug/kovar the two parents lead to /src, giving /src/assets. It is taken
    // only if no installed folder exists; with neither, the installed path is returned and
    // Application::Start reports it as missing.
    const fs::path inCheckout = programFolder.parent_path().parent_path() / "assets";
    const fs::path installed = programFolder / "assets";
    return !fs::exists(installed) && fs::exists(inCheckout) ? inCheckout : installed;
}

fs::path FindDataFolder() {
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask.
    if (const fs::path chosen = Environment({"XDG_DATA_HOME"}); chosen.is_absolute()) {
        return chosen / "kovar";
    }
    return fs::path(Environment({"HOME"})) / ".local/share/kovar";
}

Platform ThisPlatform(const Options& options) {
    Platform platform = Application::PlatformFor(options);
    platform.Version = KOVAR_VERSION;
    platform.AssetsFolder = FindAssetsFolder();
    platform.DataFolder = FindDataFolder();
    // Keeps five characters, as std::size counts the terminator too: "de_DE.UTF-8" becomes
    // "de_DE", and "C" stays as it is.
    platform.SystemLocale = Environment({"LC_ALL", "LC_MESSAGES", "LANG"}).substr(0, std::size("en_US") - 1);
#ifndef NDEBUG
    platform.IsDebugBuild = true;
#endif
    return platform;
}

int Run(const Options& options) {
    if (options.Help) {
        fmt::print("{}", Options::Usage());
        return EXIT_SUCCESS;
    }
    CatchSignals();
    SystemClock clock;
    Engine engine(ThisPlatform(options), clock, static_cast<std::uint64_t>(clock.UtcNow()));
    Application::Start(options);
    // Declared after the engine, so it is destroyed before it.
    const Subscription quitOnSignal = engine.On(FramePhase::Input).Listen([&] {
        if (quitWasSignalled) {
            engine.Quit();
        }
    });
    return engine.Run();
}

} // namespace
} // namespace kovar

int main(int argc, char** argv) {
    try {
        return kovar::Run(kovar::Options::Parse({argv, argv + argc}));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kovar: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
