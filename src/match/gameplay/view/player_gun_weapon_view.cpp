/*
 * Binds a weapon slot to the model that shows it, and turns each shot of the slot into a muzzle
 * flash, tracers, impacts and sounds. Waking hands the slot a pointer to this view, and starting
 * subscribes to the slot's item changes and shots. An item change goes through the customizer,
 * whose resulting model is kept in `view`; without a model no shot is displayed. A shot takes its
 * aim from the fired command or else from the replicated state, then casts one ray per pellet. It
 * also sets the muzzle flags and the shot time, by which Update later stops the flash.
 */
#include "match/gameplay/view/player_gun_weapon_view.h"

#include "engine/audio/audio.h"
#include "engine/core/console.h"
#include "engine/net/entity.h"
#include "engine/render/particle_system.h"
#include "engine/scene/time.h"
#include "foundation/config/kovar_config.h"
#include "foundation/signals/signal_bus.h"
#include "match/connection/net_headless_utils.h"
#include "match/connection/network_utils.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/i_input.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/signals.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/view/weapon_customizer.h"
#include "match/gameplay/view/weapon_view.h"
#include "match/gameplay/weapons/player_hit_memory.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/raycast_utility.h"
#include "match/gameplay/weapons/weapon_log.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"

#include <fmt/format.h>

namespace kovar {
namespace {

// The number printed is the shared counter, which the caller raises just before, so it belongs to
// the hit being displayed. With the shooting log off it returns before any text is formatted.
void LogHit(std::string_view what, Vec2 offset, float pitch, float yawAngleOffset, Vec3 position, const Ray& ray,
            Vec3 point, int serverFrame) {
    if (!WeaponLog::ShootingLogEnabled()) {
        return;
    }
    WeaponLog::Log(fmt::format(
        "{}{}, hit pos: {}, rand offset: ({}, {}) pitch: {} yawAngleOffset: {} pos: {} ray: {} ray dir: {} cmd frame: "
        "{}",
        what, PlayerGunWeaponView::hitNumber, VectorUtils::ToStringFull(point), offset.x, offset.y, pitch,
        yawAngleOffset, VectorUtils::ToStringFull(position), VectorUtils::ToStringFull(ray.Origin),
        VectorUtils::ToStringFull(ray.Direction), serverFrame));
}

} // namespace

void PlayerGunWeaponView::Wake() {
    BuildUp();
    if (_playerWeaponSlot) {
        // Other code reaches the model through the slot: the laser reads `slot->weaponView->view`
        // to find the muzzle.
        _playerWeaponSlot->weaponView = this;
    }
}

void PlayerGunWeaponView::Start() {
    if (_playerWeaponSlot && !_subscribed) {
        _playerWeaponSlot->onWeaponItemChanged.Subscribe(this, &PlayerGunWeaponView::OnWeaponItemChanged);
        _playerWeaponSlot->onFire.Subscribe(this, &PlayerGunWeaponView::OnFire);
        _subscribed = true;
        // An item that the slot had before the subscription raised no signal here, so the model is
        // brought up to date once by hand.
        OnWeaponItemChanged();
    }
}

void PlayerGunWeaponView::Update() {
    if (!ShowsEffects()) {
        LeavePass(ComponentPass::Update); // its flash never plays
        return;
    }
    // The flash of the last shot dies away: it is stopped once, and sleeps when its smoke has gone.
    if (!_muzzleAwake || !view || !view->MuzzleParticleSystem) {
        return;
    }
    // Each shot moves the deadline on. With a delay of 0.2, a shot at 10.0 stops in the first
    // frame after 10.2, but a second shot at 10.1 keeps the flash going until after 10.3.
    if (_muzzlePlaying && Time::Now() - _lastShootTimestamp > _muzzleDisableDelay) {
        _muzzlePlaying = false;
        ShotEffects::StopWithChildren(*view->MuzzleParticleSystem);
    }
    // Asked again every frame after the stop, because smoke already in the air outlives it. Once
    // the flash sleeps, the early return above spares the work until the next shot.
    if (!_muzzlePlaying) {
        _muzzleAwake = !ShotEffects::SleepWhenDone(*view->MuzzleParticleSystem);
    }
}

// Another player's view gets false even if he looks through a scope, since only the local player's
// input is read. A missing slot, entity, controller or input also counts as not sniping.
bool PlayerGunWeaponView::isSniping() const {
    net::Entity* entity = _playerWeaponSlot ? _playerWeaponSlot->PlayerEntity() : nullptr;
    if (!entity || !EntityUtils::IsLocalPlayer(*entity)) {
        return false;
    }
    const Handle<PlayerInputController> controller = entity->GetComponent<PlayerInputController>();
    return controller && controller->Input && controller->Input->IsSniping;
}

void PlayerGunWeaponView::OnDestroy() {
    // A view destroyed before its Start has subscribed to nothing and has nothing to remove.
    if (_playerWeaponSlot && _subscribed) {
        _playerWeaponSlot->onWeaponItemChanged.Unsubscribe(this);
        _playerWeaponSlot->onFire.Unsubscribe(this);
    }
}

void PlayerGunWeaponView::OnWeaponItemChanged() {
    if (!_customizer || !_playerWeaponSlot) {
        return;
    }
    const ItemDef* item = _playerWeaponSlot->weaponItemDef();
    // A slot without an item passes an empty id instead of skipping the call, so that the
    // customizer learns of the removal too. The view is read only afterwards, because this call
    // may change the model.
    _customizer->SetWeaponItem(item ? std::string_view(item->Id) : std::string_view());
    UpdateWeaponView();
}

void PlayerGunWeaponView::UpdateWeaponView() {
    view = _customizer ? _customizer->view : Handle<WeaponView>();
    if (view) {
        // The grip lies on the holder's origin.
        view->Object().SetLocalPosition(view->_pointHandR ? -view->_pointHandR->LocalPosition() : Vec3());
    } else if (_playerWeaponSlot && _playerWeaponSlot->weaponItemDef()) {
        // A slot without an item may well have no model; only an item that has none is reported.
        Console::Error("{} WeaponView is null | weaponItemDef: {}", Object().Root().Name(),
                       _playerWeaponSlot->weaponItemDef()->Id);
    }
}

bool PlayerGunWeaponView::ShowsEffects() {
    // Nobody sees a dedicated server's shots, unless its shooting log compares them with the hits. The weapon finds
    // what they hit by itself, seeding the chance again for each pellet just as the effects would have.
    return !NetHeadlessUtils::IsDedicatedServer() || WeaponLog::ShootingLogEnabled();
}

void PlayerGunWeaponView::OnFire(const TutorialPlayerCommand* command) {
    if (!view || !_playerWeaponSlot || !ShowsEffects()) {
        return;
    }
    net::Entity* entity = _playerWeaponSlot->PlayerEntity();
    // The command holds the aim, the movement and the resulting position of the frame that fired,
    // so the replay does not depend on what the state has become since.
    if (command) {
        const TutorialPlayerCommandInput& input = command->Input;
        DisplayEffects(entity, input.Pitch, input.YawAngleOffset, input.Yaw, command->ServerFrame, input.Horizontal,
                       input.Vertical, input.Crouch, command->Result.Position);
        return;
    }
    const auto state = entity ? entity->SharedState<ITutorialPlayerState>() : nullptr;
    if (!entity || !state) {
        return;
    }
    const SceneObject& root = entity->Object();
    // The state path takes the yaw from the root's rotation, and MoveX and MoveZ take the place of
    // the command's Horizontal and Vertical, which the spread needs.
    DisplayEffects(entity, state->Pitch, state->YawAngleOffset, EulerAngles(root.Rotation()).y,
                   NetworkUtils::ServerFrame(), state->MoveX, state->MoveZ, state->Crouch, root.Position());
}

// Rays start at the shooter's position raised by the slot's shoot height, while tracers start at
// the model's muzzle and end where the ray hit. A pellet that hits nothing leaves no impact, sound
// or tracer, but the flash still plays.
void PlayerGunWeaponView::DisplayEffects(net::Entity* owner, float pitch, float yawAngleOffset, float yaw,
                                         int serverFrame, float horizontal, float vertical, bool crouch,
                                         Vec3 position) {
    const WeaponDef* weapon = _playerWeaponSlot->WeaponDef();
    if (!weapon || !view) {
        return;
    }
    // Without an owner this view's own root counts as the shooter, so the filter below still has a
    // body to leave out.
    const SceneObject* shooterRoot = owner ? &owner->Object().Root() : &Object().Root();
    const Vec3 muzzle = view->_pointMuzzle ? view->_pointMuzzle->Position() : Object().Position();
    const bool videomaking = _kovarConfig && _kovarConfig->VideomakingMode;
    const bool tracers = !view->trailTemplate().empty() && !isSniping();
    for (int pellet = 0; pellet < weapon->ShotgunFractions; ++pellet) {
        // The seed is the server frame plus the pellet's index: a shot at frame 1200 with 3
        // fractions uses 1200, 1201 and 1202. Pellets of one shot so get their own seeds, while a
        // replay of the same frame repeats them. A change of the seed here alone would part the
        // effects from the hits.
        const Vec2 offset = PlayerWeaponSlot::RandomVec2(serverFrame + pellet) *
                            _playerWeaponSlot->CalculateDispersion(horizontal, vertical, crouch);
        // The random x tilts the pitch and the random y adds to the yaw offset; the body's yaw
        // then turns the result around the vertical axis.
        const Quat aim = Euler(0, yaw, 0) * Euler(pitch + offset.x, yawAngleOffset + offset.y, 0);
        const Ray ray{position + Vec3(0, _playerWeaponSlot->ShootHeightVisual(), 0), aim * Axis::Forward};
        // The cast is given the frame before the shot's: for frame 500 it gets 499.
        const std::vector<UniversalRaycastHit> hits =
            RaycastUtility::RaycastAll(ray, _playerWeaponSlot->AllExceptPlayerLayerMask(), serverFrame - 1);
        for (const UniversalRaycastHit& hit : hits) {
            SceneObject* object = hit.Object();
            if (!object) {
                continue;
            }
            const Handle<net::Entity> entity = object->Root().GetComponent<net::Entity>();
            if ((entity && !hit.IsNetHit) || &object->Root() == shooterRoot) {
                continue; // a player counts only through his hitboxes, and never the shooter
            }
            const Handle<PlayerAccessPoint> access = object->Root().GetComponent<PlayerAccessPoint>();
            const bool isPlayer = entity && access;
            const Vec3 point = ray.At(hit.Distance());
            // The impact faces back along the shot.
            const Quat facing = LookRotation(-ray.Direction);
            ++hitNumber;
            if (isPlayer) {
                const bool ours = owner && EntityUtils::IsLocalPlayer(*owner);
                if (access->PlayerHitMemory) {
                    PlayerHitMemory& memory = *access->PlayerHitMemory;
                    // Each pellet overwrites the victim's remembered hit, so after a shot of
                    // several pellets the last one to strike him remains.
                    memory.Hit = {.Direction = ray.Direction, .Position = point, .WeaponDef = weapon};
                    if (ours) {
                        // Only hits by the local player are counted as awaited, and each one
                        // renews the deadline. The deadline is in unscaled time, so a change of
                        // the game's time scale does not move it.
                        ++memory.AwaitedHits;
                        memory.AwaitedUntil = Time::Unscaled() + PlayerHitMemory::AwaitedSeconds;
                    }
                }
                // The shooter's own peer plays no flesh sound here. For other shooters the
                // critical sound is worked out from the distance, the weapon and the frame.
                if (!ours) {
                    const bool critical = PlayerWeaponSlot::IsCriticalHit(hit.Distance(), *weapon, serverFrame);
                    Audio::PlayAt(critical ? "headshot2" : "bhit_flesh-1", point);
                }
                ShotEffects::Spawn(videomaking ? view->impactTemplate() : view->impactEnemyTemplate(), point, facing);
                LogHit("Effect: Hit victim #", offset, pitch, yawAngleOffset, position, ray, point, serverFrame);
                if (ours && _signalBus) {
                    _signalBus->FireSignal(HitEnemySignal{});
                }
            } else {
                Audio::PlayAt("ricochet_0", point);
                ShotEffects::Spawn(view->impactTemplate(), point, facing);
                LogHit("Effect: Hit nothing #", offset, pitch, yawAngleOffset, position, ray, point, serverFrame);
            }
            if (tracers) {
                ShotEffects::SpawnTracer(view->trailTemplate(), muzzle, point);
            }
            // The first accepted hit ends the pellet, so nothing behind it gets an effect. Hits
            // skipped above do not end it.
            break;
        }
    }
    if (view->MuzzleParticleSystem) {
        ShotEffects::PlayWithChildren(*view->MuzzleParticleSystem);
        // Setting both flags at every shot also covers one fired while the last flash's smoke
        // still hangs: Update goes back to waiting for the delay.
        _muzzlePlaying = true;
        _muzzleAwake = true;
    }
    _lastShootTimestamp = Time::Now();
}

} // namespace kovar
