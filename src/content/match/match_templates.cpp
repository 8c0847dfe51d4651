/*
 * Assembles the player object and registers the match's templates and shared assets under their
 * paths. BuildPlayer serves people and bots alike: it adds the common components, gathers them in
 * a PlayerAccessPoint, and passes that through the Add functions, which read from it and add to
 * it. RegisterMatchTemplates binds the bot flag for each of the two player templates and also sets
 * which physics layers the bots' hearing may touch.
 */
#include "content/match/match_templates.h"

#include "content/match/aim_presets.h"
#include "content/match/bot_parts.h"
#include "content/match/round_templates.h"
#include "content/match/view_parts.h"
#include "content/match/weapon_parts.h"
#include "content/screens/hud_screen.h"
#include "engine/net/entity.h"
#include "engine/net/hitbox.h"
#include "engine/physics/character_motor.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/resources.h"
#include "foundation/layers.h"
#include "foundation/signals/scene_signal_bus.h"
#include "match/bots/replay_inspector.h"
#include "match/bots/replay_player.h"
#include "match/connection/player_reservation_slot_controller.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_controls.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/player/player_hitboxes.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_profile_controller.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/shopping_zone.h"
#include "match/gameplay/view/character_animation_set.h"
#include "match/gameplay/view/player_aim_helper.h"
#include "match/gameplay/view/player_auto_vertical_aim.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/net/net_templates.h"
#include "ui/framework/world/widget_3d_spawner.h"
#include "ui/match/input_source_switcher.h"
#include "ui/match/player_healthbar.h"
#include "ui/match/player_shop_user.h"
#include "ui/match/player_weapon_hud_controller.h"

namespace kovar {
namespace {

constexpr float CapsuleRadius = 0.35f;
constexpr float CapsuleHeight = 1.8f;

// Both boxes are children of the root, so they can be placed apart from the capsule. Apply runs
// once Body and Head are both set.
void AddHitboxes(SceneObject& root) {
    root.Add<net::HitboxBody>();
    auto& hitboxes = root.Add<PlayerHitboxes>();
    hitboxes.Body = root.AddChild("Body").Add<net::Hitbox>();
    hitboxes.Head = root.AddChild("Head").Add<net::Hitbox>();
    hitboxes.Apply(false);
}

// Shared by the two aim helpers, which get the same weapon kit and the same auto-aim. The lookup
// needs AddAimParts to have run on this root.
void AddAimHelper(PlayerAimHelperBase& helper, SceneObject& root, const PlayerAccessPoint& access) {
    helper._playerWeaponKit = access.PlayerWeaponKit;
    helper.playerAutoVerticalAim = root.GetComponent<PlayerAutoVerticalAim>();
}

} // namespace

// The order of the steps is part of the design, since later ones look up components or read access
// fields that earlier ones set. When adding a part, place it after everything it reads and before
// everything that looks it up.
void BuildPlayer(SceneObject& root, bool isBot) {
    // Before any child, which takes its parent's layer.
    root.SetLayer(Layers::Player);
    root.Add<net::Entity>().Visual = root.AddChild("Visual");
    // The capsule's centre is raised by half its height, 0.9 metres, so that the root's origin
    // lies at the feet. The eye and chest points in AddMapParts are measured from there too.
    root.Add<CapsuleCollider>(CapsuleRadius, CapsuleHeight, Axis::Up * (CapsuleHeight / 2));
    auto& motor = root.Add<CharacterMotor>();
    motor.MaxStableSlopeAngle = 50;
    motor.MaxStepHeight = 0.32f;
    auto& bus = root.Add<SceneSignalBus>();

    auto& controls = root.Add<PlayerControls>();
    controls.Motor = motor;
    auto& simulation = root.Add<PlayerSimulation>();
    simulation.motor = motor;

    auto& entity = root.Add<PlayerEntity>();
    auto& staticAccess = root.Add<PlayerStaticAccess>();
    root.Add<PlayerRegistry>();
    root.Add<PlayerReservationSlotController>();
    auto& input = root.Add<PlayerInputController>();
    // The controls, the simulation and the input controller all share the one motor on this root.
    input.motor = motor;
    input.controls = controls;
    input.simulation = simulation;
    input.SignalBus = bus;
    // Flat at one half: the HUD doubles the mouse's sideways travel, so at the default sensitivity a pixel turns the
    // view as far sideways as up or down.
    input.YawSpeedToSensitivity = Curve::Linear({{.Time = 0, .Value = 0.5f}, {.Time = 1, .Value = 0.5f}});
    root.Add<PlayerProfileController>();
    if (!isBot) {
        // Idle unless a developer plays a recording.
        auto& replay = root.Add<ReplayPlayer>();
        replay._playerInputController = input;
        replay._playerMotor = controls;
        auto& inspector = root.Add<ReplayInspector>();
        inspector.playerInputController = input;
        inspector.replayPlayer = replay;
    }
    AddHitboxes(root);

    // From here on the access point is how the parts find each other. Its entity, signal bus and
    // input controller are set before the first Add function runs, because those functions read
    // them.
    auto& access = root.Add<PlayerAccessPoint>();
    access.PlayerEntity = entity;
    access.PlayerStaticAccess = staticAccess;
    access.SceneSignalBus = bus;
    access.PlayerInputController = input;
    entity.AccessPoint = access;
    AddRoundParts(root, access);
    staticAccess.accessPoint = access;
    AddWeaponParts(root, access);
    // Needs the weapon kit in the access point, and puts the auto-aim on the root for the bot's
    // debug part and the aim helpers further down.
    AddAimParts(root, access);
    AddMapParts(root);
    auto& labels = root.Add<Widget3dSpawner>();
    labels.Target = root;
    labels.Prototype = BuildHealthbarWidget;
    root.Add<PlayerHealthbarController>()._widget3DSpawner = labels;
    AddBombTaskIcon(root, BombTaskVisibility::Modes::BombProtect);
    if (isBot) {
        AddBotParts(root, access);
    } else {
        root.Add<PlayerWeaponHudController>();
        root.Add<PlayerToHudConnector>();
        root.Add<PlayerShopUser>();
        root.Add<ShoppingZoneVisitor>();
        auto& switcher = root.Add<InputSourceSwitcher>();
        switcher.playerInputController = input;
        // The ReplayPlayer was added in the earlier branch for people; both branches test the same
        // flag, so the lookup finds it.
        switcher.replayPlayer = root.GetComponent<ReplayPlayer>();
        AddAimHelper(root.Add<PlayerAimHelper>(), root, access);
        AddAimHelper(root.Add<PlayerAimHelperVertical>(), root, access);
    }
    // Runs for both kinds of player, after their own parts are in place. The bot's skin has to
    // wait for it, which is why the flag is tested once more below.
    AddViewParts(root, access, isBot);
    if (isBot) {
        AddBotCharacterSkin(root, access);
    }
}

void RegisterMatchTemplates() {
    RegisterAimHelperPresets();
    Resources::AddAsset<PlayerAnimationSets>("Singleton/PlayerAnimationSets", CharacterAnimationSets);
    // The ears and the noises meet each other alone, not every body and zone within their reach.
    for (int index = 0; index < LayerCount; ++index) {
        const Layer layer{static_cast<std::uint8_t>(index)};
        // The last argument is true to ignore a pair. For Default both calls ignore; for Sounds
        // the first call keeps the pair with Hearing, while the second makes Sounds ignore itself.
        // Both calls give the same answer for the Hearing and Sounds pair, so their order doesn't
        // matter. As the loop covers LayerCount, a newly added layer is ignored by both without
        // further work.
        Physics::IgnoreLayerCollision(Layers::Hearing, layer, layer != Layers::Sounds);
        Physics::IgnoreLayerCollision(Layers::Sounds, layer, layer != Layers::Hearing);
    }
    using namespace NetTemplates;
    // A template's builder takes only the root, so the lambda fixes the second argument: the bot
    // flag here, the flash flag for the grenades. Builders that need no such choice are passed
    // directly.
    Resources::AddTemplate(TutorialPlayer.Path, [](SceneObject& root) { BuildPlayer(root, false); });
    Resources::AddTemplate(BotPlayer.Path, [](SceneObject& root) { BuildPlayer(root, true); });
    Resources::AddTemplate(Grenade.Path, [](SceneObject& root) { BuildGrenade(root, false); });
    Resources::AddTemplate(FlashGrenade.Path, [](SceneObject& root) { BuildGrenade(root, true); });
    Resources::AddTemplate(BombTemplate.Path, BuildPlantedBomb);
    Resources::AddTemplate(PickableBomb.Path, BuildDroppedBomb);
    Resources::AddTemplate(GameModeBombDefuse.Path, BuildRoundController);
}

} // namespace kovar
