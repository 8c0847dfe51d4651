#include "content/scenes/startup_scenes.h"

#include "engine/scene/platform.h"
#include "engine/scene/scenes.h"
#include "foundation/logging/configure_log_behaviour.h"
#include "foundation/startup/initializer.h"
#include "foundation/startup/menu_initializer.h"
#include "match/net/net_scenes.h"
#include "metaclient/reachability/internet_reachability.h"
#include "ui/tools/user_profile_viewer.h"

namespace kovar {
namespace {

void BuildHeadlessBoot(Scene& scene) {
    scene.Add("Logging").Add<ConfigureLogBehaviour>();
    scene.Add("Initializer").Add<Initializer>();
}

void BuildMainMenu(Scene& scene) {
    scene.Add("Logging").Add<ConfigureLogBehaviour>();
    scene.Add("Reachability").Add<InternetReachabilityInit>();
    scene.Add("MenuInitializer").Add<MenuInitializer>();
    if (Platform::Current().IsEditor) {
        scene.Add("ProfileViewer").Add<UserProfileViewer>();
    }
}

} // namespace

void RegisterStartupScenes() {
    Scenes::Register(std::string(HeadlessBootScene), BuildHeadlessBoot);
    Scenes::Register(std::string(NetScenes::MainMenu), BuildMainMenu);
    Scenes::Register(std::string(NetScenes::BackgroundSceneMenu), [](Scene&) {});
}

} // namespace kovar
