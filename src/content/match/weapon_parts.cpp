/*
 * Puts the weapon, grenade, blinding, damage and pick-up parts on a player, and builds the
 * grenades he throws. AddWeaponParts creates the slots first, gathers them in one weapon kit and
 * hands that kit to the parts that depend on it. It reads the player entity from the access point,
 * which must therefore be set beforehand, and writes the damage controller, the hit memory and the
 * kit back at the end. AddViewParts reads the kit and the hit memory from there, so it has to run
 * later.
 */
#include "content/match/weapon_parts.h"

#include "content/models/weapon_models.h"
#include "engine/net/entity.h"
#include "engine/net/hitbox.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/platform.h"
#include "foundation/layers.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/view/match_sounds.h"
#include "match/gameplay/view/player_gun_weapon_view.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/view/weapon_customizer.h"
#include "match/gameplay/weapons/flash_grenade.h"
#include "match/gameplay/weapons/grenade.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/gameplay/weapons/player_flashbang_controller.h"
#include "match/gameplay/weapons/player_grenade_kit.h"
#include "match/gameplay/weapons/player_hit_memory.h"
#include "match/gameplay/weapons/player_ragdoll_controller.h"
#include "match/gameplay/weapons/player_weapon_drop.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/user_player_weapon_skin.h"
#include "sharedlogic/definitions/weapon_def.h"

namespace kovar {
namespace {

constexpr float GrenadeRadius = 0.08f;
// Used by the explosive grenade alone; a flashbang gets no blast zone here.
constexpr float BlastRadius = 5;
constexpr float EyesHeight = 1.62f;
/// How near a dead player's weapon must be to be picked up: the two zones touch within twice this.
constexpr float PickUpRadius = 0.75f;

// Adds a trigger sphere on a child of its own at about waist height, and returns the collider so
// that the caller can reach the child through it and add the component that uses the zone.
Collider& AddZone(SceneObject& root, const char* name) {
    SceneObject& zone = root.AddChild(name);
    zone.SetLocalPosition(Vec3(0, 0.9f, 0));
    auto& trigger = zone.Add<SphereCollider>(PickUpRadius);
    trigger.SetTrigger(true);
    return trigger;
}

// Builds one gun slot on its own child. AddViewParts finds the slots by the names "PrimaryWeapon"
// and "SecondaryWeapon", so a renamed slot would not be connected to the character's hands.
PlayerWeaponSlot& AddSlot(SceneObject& root, const char* name, WeaponType type) {
    SceneObject& holder = root.AddChild(name);
    holder.SetLocalPosition(Vec3(0, 1.4f, 0.3f));
    auto& slot = holder.Add<PlayerWeaponSlot>();
    slot.SlotType = type;
    // Shots start at the holder itself, 1.4 m up and 0.3 m ahead of the root.
    slot.FireSourcePoint = holder;
    auto& sounds = holder.Add<WeaponSounds>();
    sounds.weapon = slot;
    sounds.singleVoiceSoundGroup = holder.Add<SingleVoiceSoundGroup>();
    sounds.sequenceSoundGroup = holder.Add<SequenceSoundGroup>();
    // The model of the slot's skin, and its shots as this peer sees them.
    auto& view = holder.Add<PlayerGunWeaponView>();
    view._playerWeaponSlot = slot;
    // The customizer's container is not set here: AddViewParts points it at the rig's weapon
    // holder once the character exists.
    view._customizer = holder.AddChild("Model").Add<WeaponCustomizer>();
    return slot;
}

} // namespace

void AddWeaponParts(SceneObject& root, PlayerAccessPoint& access) {
    auto& damage = root.Add<PlayerDamageController>();
    auto& hitMemory = root.Add<PlayerHitMemory>();
    PlayerWeaponSlot& primary = AddSlot(root, "PrimaryWeapon", WeaponType::Primary);
    PlayerWeaponSlot& secondary = AddSlot(root, "SecondaryWeapon", WeaponType::Secondary);
    auto& kit = root.Add<PlayerWeaponKit>();
    kit.PrimarySlot = primary;
    kit.SecondarySlot = secondary;

    SceneObject& launchPoint = root.AddChild("GrenadeLaunchPoint");
    launchPoint.SetLocalPosition(Vec3(0, 1.5f, 0.5f));
    auto& grenades = root.Add<PlayerGrenadeKit>();
    grenades.lauchPoint = launchPoint;
    // A child of the launch point, so it turns along with it.
    grenades.lauchVector = launchPoint.AddChild("Direction");
    // The aiming curve, under the hand's turn but not its pitch: the curve itself rises at the throw's angle.
    SceneObject& curve = launchPoint.AddChild("GrenadeCurve");
    auto& line = curve.Add<LineRenderer>();
    line.StartWidth = 0.05f;
    line.EndWidth = 0.08f;
    line.StartColor = Color::Hex(0xFFC233, 0.95f);
    line.EndColor = Color::Hex(0xFFC233, 0.35f);
    grenades.lineRenderer = line;
    // Hidden until the curve is wanted; the kit already holds the line.
    curve.SetActive(false);

    SceneObject& eyes = root.AddChild("Eyes");
    eyes.SetLocalPosition(Vec3(0, EyesHeight, 0));
    root.Add<PlayerFlashbangController>().eyesPoint = eyes;

    // The drop and pick zones share one spot and one size, so a player's own two zones overlap at
    // all times. The picker is given his own drop so that it can tell it from another player's.
    Collider& dropZone = AddZone(root, "DropZone");
    auto& drop = dropZone.Object().Add<PlayerWeaponDrop>();
    drop.weaponKit = kit;
    drop.trigger = dropZone;
    auto& picker = AddZone(root, "PickZone").Object().Add<PlayerWeaponPicker>();
    picker.weaponKit = kit;
    picker.ownWeaponDrop = drop;

    auto& skins = root.Add<UserPlayerWeaponSkin>();
    skins._playerEntity = access.PlayerEntity;
    skins._playerWeaponKit = kit;
    // Decided when the player is built: outside the editor the component is not there at all.
    if (Platform::Current().IsEditor) {
        root.Add<PlayerDebugWeaponSwitching>()._playerWeaponKit = kit;
    }
    // The hitbox body must already be on the root when this runs. The model handler and the hit
    // memory are filled in later by AddViewParts.
    root.Add<PlayerRagdollController>().netHitboxBody = root.GetComponent<net::HitboxBody>();

    access.PlayerDamageController = damage;
    access.PlayerHitMemory = hitMemory;
    access.PlayerWeaponKit = kit;
}

// Both kinds share the physical body and then part ways: the flashbang returns early, and only the
// explosive one goes on to get a blast trigger and a damage curve.
void BuildGrenade(SceneObject& root, bool flash) {
    root.Add<net::Entity>().Visual = root.AddChild("Visual");
    root.Add<SphereCollider>(GrenadeRadius);
    auto& body = root.Add<RigidBody>();
    body.Mass = 0.4f;
    body.Bounciness = 0.3f;
    body.RollingFriction = 0.02f;
    // At 0.08 m in radius, a fast grenade could pass through a thin wall between two physics steps
    // if it were tested only where each step ends.
    body.Detection = CollisionDetection::Continuous;
    // It flies past the players, who are not in its way.
    body.CollidesWith = LayerMask::All().Without(Layers::Player);
    if (flash) {
        SceneObject& model = root.AddChild("Model");
        AddGrenadeModel(model, true);
        auto& flashbang = root.Add<FlashGrenade>();
        flashbang.visual = model;
        flashbang.explosionEffect = ShotEffects::FlashBurst;
        return;
    }
    // The 5 m trigger has a child to itself, apart from the solid 0.08 m sphere on the root that
    // bounces off the world.
    SceneObject& blast = root.AddChild("Blast");
    auto& trigger = blast.Add<SphereCollider>(BlastRadius);
    trigger.SetTrigger(true);
    auto& grenade = root.Add<Grenade>();
    grenade.ExplosionEffect = ShotEffects::Explosion;
    grenade.Visual = root.AddChild("Model");
    AddGrenadeModel(*grenade.Visual, false);
    // With a reach of 5 m, the curve below gives 0.6 of the damage at 2.5 m.
    grenade.BlastTrigger = trigger;
    // Full at the centre, a fifth at the edge.
    grenade.DamageCurve = Curve::Linear({{.Time = 0, .Value = 1}, {.Time = 1, .Value = 0.2f}});
}

} // namespace kovar
