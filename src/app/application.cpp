/*
 * Puts the game into an engine that the caller has already made: checks the assets folder, builds
 * the configuration, registers the content and the start-up lists, and picks the first scene.
 * Start keeps a fixed order, since checking the scene's name needs the registered content. The
 * checks throw, so bad input ends the start before a window opens.
 */
#include "app/application.h"

#include "app/startup.h"
#include "content/content.h"
#include "content/scenes/startup_scenes.h"
#include "engine/io/files.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "engine/window/window.h"
#include "foundation/config/kovar_config.h"
#include "match/net/net_scenes.h"

#include <fmt/format.h>

namespace kovar::Application {
namespace {

void CheckAssetsFolder() {
    const std::filesystem::path& folder = Platform::Current().AssetsFolder;
    if (!std::filesystem::is_directory(folder)) {
        throw FileError(fmt::format("The assets folder is missing: {}", folder.string()));
    }
}

// Both config.json and the -config file pass through here, so that a parse failure names the file
// it came from.
void MergeFile(KovarConfig& config, const std::filesystem::path& path) {
    try {
        config.MergeWith(Files::Read(path));
    } catch (const SerializationError& error) {
        throw FileError(fmt::format("{} is not a valid configuration: {}", path.string(), error.what()));
    }
}

/// Read now and not when it is first resolved, so that a bad file stops the program before a window opens.
void AddConfigAsset(const Options& options, std::string_view settings) {
    // Three layers in rising priority: config.json, the -config file, then `settings`.
    KovarConfig config;
    MergeFile(config, Assets::PathOf("config.json"));
    if (options.ConfigFile) {
        MergeFile(config, *options.ConfigFile);
    }
    config.MergeWith(settings);
    // The lambda holds its own copy, because the local `config` is gone once this function
    // returns. Each call hands out a fresh object.
    Resources::AddAsset<KovarConfig>("Singleton/KovarConfig",
                                     [config] { return std::make_shared<KovarConfig>(config); });
}

std::string FirstScene(const Options& options) {
    // Without -scene, a headless start gets HeadlessBootScene and any other start the main menu.
    std::string name = options.Scene.value_or(std::string(options.Headless ? HeadlessBootScene : NetScenes::MainMenu));
    if (!Scenes::IsRegistered(name)) {
        throw std::invalid_argument(fmt::format("There is no scene named \"{}\"", name));
    }
    return name;
}

void OpenGameWindow() {
    try {
        OpenWindow("Kovar");
    } catch (const NoDisplayError& error) {
        throw NoDisplayError(fmt::format("{}. To run a server without one, add -batchmode -nographics", error.what()));
    }
}

} // namespace

Platform PlatformFor(const Options& options) {
    Platform platform;
    platform.Arguments = options.Arguments;
    platform.IsHeadless = options.Headless;
    platform.IsMobile = options.Touch;
    platform.IsEditor = options.Editor;
    return platform;
}

void Start(const Options& options, std::string_view settings) {
    CheckAssetsFolder();
    AddConfigAsset(options, settings);
    RegisterContent();
    InstallStartupLists();
    Scenes::Load(FirstScene(options));

    // Last, so that a wrong option does not flash a window.
    if (!Platform::Current().IsHeadless) {
        OpenGameWindow();
    }
}

} // namespace kovar::Application
