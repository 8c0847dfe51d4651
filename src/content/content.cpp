#include "content/content.h"

#include "content/definitions/definitions_container.h"
#include "content/maps/map_scene.h"
#include "content/match/match_templates.h"
#include "content/match/round_sounds.h"
#include "content/match/test_shooting.h"
#include "content/scenes/startup_scenes.h"
#include "content/screens/framework_screens.h"
#include "content/screens/loading_screens.h"
#include "content/screens/menu_screens.h"

namespace kovar {

void RegisterContent() {
    // Scenes and maps
    RegisterStartupScenes();
    RegisterTestShooting();
    RegisterMapScenes();

    // Entities
    RegisterMatchTemplates();

    // Models and effects

    // Sounds
    RegisterRoundSounds();

    // Screens
    RegisterFrameworkScreens();
    RegisterLoadingScreens();
    RegisterMenuScreens();

    // Data assets
    RegisterDefinitionsTemplate();
}

} // namespace kovar
