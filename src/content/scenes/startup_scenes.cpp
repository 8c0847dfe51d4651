#include "content/scenes/startup_scenes.h"

#include "content/scenes/menu_background.h"
#include "content/screens/menu_screens.h"
#include "engine/scene/platform.h"
#include "engine/scene/scenes.h"
#include "engine/services/agones_sdk.h"
#include "foundation/logging/configure_log_behaviour.h"
#include "foundation/startup/initializer.h"
#include "foundation/startup/menu_initializer.h"
#include "match/connection/agones_integration.h"
#include "match/connection/master/master_server_connection.h"
#include "match/connection/net_headless_utils.h"
#include "match/net/net_scenes.h"
#include "metaclient/reachability/internet_reachability.h"
#include "ui/menu/loading_screen.h"
#include "ui/tools/user_profile_viewer.h"

namespace kovar {
namespace {

void BuildHeadlessBoot(Scene& scene) {
    scene.Add("Logging").Add<ConfigureLogBehaviour>();
    scene.Add("Initializer").Add<Initializer>();
    scene.Add("MasterServerConnection").Add<NetMasterServerConnection>();
    SceneObject& agones = scene.Add("Agones");
    agones.Add<AgonesSdk>();
    agones.Add<AgonesIntegration>();
    agones.MakePersistent();
}

void BuildMainMenu(Scene& scene) {
    scene.Add("Logging").Add<ConfigureLogBehaviour>();
    scene.Add("Reachability").Add<InternetReachabilityInit>();
    // A headless process, a bot client among them, loads no profile, also when it comes back from a match.
    if (!NetHeadlessUtils::IsHeadlessMode()) {
        auto& initializer = scene.Add("MenuInitializer").Add<MenuInitializer>();
        // The way back from a match is covered by the level loading screen, which fades out over the menu. A
        // preloader in front of it would flash the logo for a frame and then uncover that fade half done, its hint
        // over the menu.
        if (!MenuInitializer::GameWasOnceInitialized()) {
            initializer.Preloader = &AddPreloader(scene);
        }
    }
    if (Platform::Current().IsEditor) {
        scene.Add("ProfileViewer").Add<UserProfileViewer>();
    }
}

} // namespace

void RegisterStartupScenes() {
    Scenes::Register(std::string(HeadlessBootScene), BuildHeadlessBoot);
    Scenes::Register(std::string(NetScenes::MainMenu), BuildMainMenu);
    RegisterMenuBackground();
    // The debug start menu, drawn by the networking starter; started on its own it runs the common start-up.
    Scenes::Register(std::string(NetScenes::NetPro), [](Scene& scene) {
        scene.Add("Logging").Add<ConfigureLogBehaviour>();
        scene.Add("Initializer").Add<Initializer>();
    });
}

} // namespace kovar
