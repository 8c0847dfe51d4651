#include "content/content.h"

#include "content/definitions/definitions_container.h"
#include "content/maps/map_scene.h"
#include "content/scenes/startup_scenes.h"
#include "content/screens/framework_screens.h"

namespace kovar {

void RegisterContent() {
    // Scenes and maps
    RegisterStartupScenes();
    RegisterMapScenes();

    // Entities

    // Models and effects

    // Sounds

    // Screens
    RegisterFrameworkScreens();

    // Data assets
    RegisterDefinitionsTemplate();
}

} // namespace kovar
