/*
 * Makes the game's scenes, templates, models, sounds and screens known to the current engine in
 * one call. The work sits in the register functions, which are grouped here by kind of content. A
 * new group of content needs its own call in this list before the engine can find it.
 */
#include "content/content.h"

#include "content/definitions/definitions_container.h"
#include "content/maps/map_scene.h"
#include "content/match/match_templates.h"
#include "content/match/round_sounds.h"
#include "content/match/test_shooting.h"
#include "content/models/character_models.h"
#include "content/models/weapon_models.h"
#include "content/scenes/reward_scene.h"
#include "content/scenes/startup_scenes.h"
#include "content/screens/chat_screens.h"
#include "content/screens/collection_screens.h"
#include "content/screens/framework_screens.h"
#include "content/screens/hud_screen.h"
#include "content/screens/ladder_screens.h"
#include "content/screens/loading_screens.h"
#include "content/screens/lootbox_screens.h"
#include "content/screens/match_screens.h"
#include "content/screens/menu_screens.h"
#include "content/screens/reward_screens.h"
#include "content/screens/round_screens.h"
#include "content/screens/spectator_screens.h"
#include "content/sounds/fight_sounds.h"
#include "content/sounds/menu_music.h"
#include "content/tools/dev_scenes.h"
#include "match/gameplay/view/shot_effects.h"

namespace kovar {

// Application::Start calls this before it picks the first scene, because FirstScene throws for a
// name that is not registered. Scenes dropped from here would therefore be refused by -scene.
void RegisterContent() {
    // Scenes and maps
    RegisterStartupScenes();
    RegisterTestShooting();
    RegisterMapScenes();
    RegisterDevScenes();
    RegisterRewardScene();

    // Entities
    RegisterMatchTemplates();

    // Models and effects
    RegisterCharacterModels();
    RegisterWeaponModels();
    // Declared with the match code and not with the content, but registered here so that one call
    // covers both.
    ShotEffects::RegisterTemplates();

    // Sounds
    RegisterRoundSounds();
    RegisterFightSounds();
    RegisterMenuMusic();

    // Screens
    RegisterFrameworkScreens();
    RegisterHudScreen();
    RegisterSpectatorScreens();
    RegisterLoadingScreens();
    RegisterMatchScreens();
    RegisterMenuScreens();
    RegisterChatScreens();
    RegisterRoundScreens();
    RegisterRewardScreens();
    RegisterLootboxScreens();
    RegisterCollectionScreens();
    RegisterLadderScreens();

    // Data assets
    RegisterDefinitionsTemplate();
}

} // namespace kovar
