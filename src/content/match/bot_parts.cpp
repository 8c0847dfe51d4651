/*
 * Adds groups of components to a player's root object and wires them to each other and to the
 * shared PlayerAccessPoint. The functions only assemble: they look up what is already on the root
 * and store references, so the order in which BuildPlayer calls them matters. AddAimParts comes
 * before AddBotParts, which looks up the auto-aim, and the bot's character skin comes last.
 */
#include "content/match/bot_parts.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "foundation/layers.h"
#include "match/bots/bot_ai.h"
#include "match/bots/bot_aim.h"
#include "match/bots/bot_debug.h"
#include "match/bots/bot_hear.h"
#include "match/bots/bot_input.h"
#include "match/bots/bot_move.h"
#include "match/bots/bot_respawner.h"
#include "match/bots/bot_state.h"
#include "match/bots/bot_vision.h"
#include "match/bots/bot_weapons_buyer.h"
#include "match/bots/player_map_registry.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/trigger_listener.h"
#include "match/gameplay/view/player_auto_vertical_aim.h"
#include "match/gameplay/view/player_character.h"
#include "match/gameplay/view/player_visibility_tester.h"
#include "match/gameplay/weapons/player_flashbang_controller.h"

namespace kovar {
namespace {

/// Metres within which a bot hears footsteps and shots.
constexpr float HearingRadius = 15;

} // namespace

// Expects the capsule, the auto-aim and the access point's entity, input, damage controller,
// weapon kit and signal bus to be in place. It replaces the yaw curve BuildPlayer has set, a flat
// 0.5, with a flat 2, so it must run after that. Within it, BotInput comes first, then BotState,
// which the senses, movement and brain share.
void AddBotParts(SceneObject& root, PlayerAccessPoint& access) {
    auto& input = root.Add<BotInput>();
    input._playerInputController = access.PlayerInputController;
    // A bot's turn comes from its own controller, which asks for little at a time: it needs no damping.
    access.PlayerInputController->YawSpeedToSensitivity =
        Curve::Linear({{.Time = 0, .Value = 2}, {.Time = 1, .Value = 2}});

    auto& state = root.Add<BotState>();
    state._entity = access.PlayerEntity;
    state._input = input;

    root.Add<BotVision>()._state = state;
    SceneObject& ears = root.AddChild("Hearing");
    // A child starts on its parent's layer, here the player's. RegisterMatchTemplates lets the
    // Hearing layer meet Sounds alone, and the sphere gets that filter only once it has been moved
    // there.
    ears.SetLayer(Layers::Hearing);
    ears.Add<SphereCollider>(HearingRadius).SetTrigger(true);
    auto& listener = ears.Add<TriggerListener>();
    listener._subTags = {SubTag::Shot, SubTag::Footsteps};
    auto& hear = root.Add<BotHear>();
    hear._state = state;
    hear._triggerListener = listener;
    auto& move = root.Add<BotMove>();
    move._state = state;
    // This only stores a function. The agent goes on the leader object the function is given, not
    // on the bot's root.
    move._navMeshAgentTemplate = [](SceneObject& leader) {
        // The mesh is eroded by the capsule's radius; the leader has arrived half a metre from the end.
        auto& agent = leader.Add<NavMeshAgent>();
        agent.StoppingDistance = 0.5f;
    };
    root.Add<BotAim>()._state = state;

    auto& brain = root.Add<BotAI>();
    brain._collider = root.GetComponent<CapsuleCollider>();
    brain._state = state;
    brain.damageController = access.PlayerDamageController;

    auto& respawner = root.Add<BotRespawner>();
    respawner._state = state;
    respawner._sceneSignalBus = access.SceneSignalBus;

    root.Add<BotWeaponsBuyer>().playerWeaponKit = access.PlayerWeaponKit;
    auto& skins = root.Add<BotPlayerWeaponSkin>();
    skins._playerEntity = access.PlayerEntity;
    skins._playerWeaponKit = access.PlayerWeaponKit;

    auto& debug = root.Add<BotDebug>();
    debug._playerAutoVerticalAim = root.GetComponent<PlayerAutoVerticalAim>();
    debug._botState = state;
    debug._botAi = brain;
}

// Looks up the PlayerCharacter once, so a character added to the root afterwards would not be
// picked up. BuildPlayer therefore calls this after AddViewParts.
void AddBotCharacterSkin(SceneObject& root, PlayerAccessPoint& access) {
    auto& skin = root.Add<BotPlayerCharacterSkin>();
    skin._playerEntity = access.PlayerEntity;
    skin._playerCharacter = root.GetComponent<PlayerCharacter>();
    skin._sceneSignalBus = access.SceneSignalBus;
}

void AddMapParts(SceneObject& root) {
    auto& registry = root.Add<PlayerMapRegistry>();
    // The player layer is not in the mask; only the world's Default and Terrain layers are.
    registry.visionMask = LayerMask{Layers::Default, Layers::Terrain};
    SceneObject& eyes = root.AddChild("CheckVisibilityFrom");
    eyes.SetLocalPosition({0, 1.6f, 0});
    SceneObject& chest = root.AddChild("CheckVisibilityTo");
    chest.SetLocalPosition({0, 1.2f, 0});
    registry.checkVisibilityFrom = eyes;
    registry.checkVisibilityTo = chest;
    registry.lastPositionTemplate = [](SceneObject& marker) { marker.Add<LastPositionMapRegistry>().fadingTime = 5; };
}

// Fills in both directions: it reads the weapon kit from the access point, and writes the
// visibility tester there and the auto-aim into the input controller. It has to follow
// AddWeaponParts and precede whatever looks up PlayerAutoVerticalAim.
void AddAimParts(SceneObject& root, PlayerAccessPoint& access) {
    auto& tester = root.Add<PlayerVisibilityTester>();
    access.PlayerVisibilityTester = tester;
    auto& aim = root.Add<PlayerAutoVerticalAim>();
    aim._playerRegistry = root.GetComponent<PlayerRegistry>();
    aim._playerWeaponKit = access.PlayerWeaponKit;
    aim._flashbangController = root.GetComponent<PlayerFlashbangController>();
    access.PlayerInputController->autoAim = aim;
}

} // namespace kovar
