/*
 * Keeps the timing and ammunition of one weapon slot and turns its shots into damage. The weapon
 * follows from the item id in the WeaponSlot given to InitData, and CheckWeaponDef refreshes it
 * when that id changes. Equipping, reloading and the first-shot delay are start frames compared
 * with the frame a caller passes in, so those frames have to come from one clock, the one Now
 * reads. A reload is the exception in that it stays pending until CheckEndReload fills the clip.
 */
#include "match/gameplay/weapons/player_weapon_slot.h"

#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/scene/engine.h"
#include "foundation/config/kovar_config.h"
#include "foundation/helpers/math_utils.h"
#include "foundation/layers.h"
#include "foundation/signals/signal_bus.h"
#include "match/connection/network_utils.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/signals.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/gameplay/weapons/raycast_utility.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/gameplay/weapons/weapon_log.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/camera_defs.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "social/analytics/i_user_analytics.h"

#include <fmt/format.h>

#include <algorithm>

namespace kovar {
namespace {

int FramesPerSecond() {
    return net::Network::Current().FramesPerSecond();
}

} // namespace

PlayerWeaponSlot::PlayerWeaponSlot() = default;
PlayerWeaponSlot::~PlayerWeaponSlot() = default;

void PlayerWeaponSlot::Wake() {
    CheckInit();
    _allExceptPlayerLayerMask = LayerMask::All().Without(Layers::Player);
}

void PlayerWeaponSlot::CheckInit() {
    if (!_inited) {
        _inited = true;
        BuildUp();
    }
}

void PlayerWeaponSlot::Update() {
    // A slot timed by commands is left out: its reload began on a command frame, and the server's
    // frame could end it at another moment.
    if (_weaponDto && net::Network::Current().IsRunning() && !IsTimedByCommands()) {
        CheckEndReload(NetworkUtils::ServerFrame());
    }
}

// True where a peer either owns or controls the player, but not both: on the owner of a player
// controlled elsewhere, and on the peer that controls it without owning it. A peer that is both or
// neither goes by the server's frame.
bool PlayerWeaponSlot::IsTimedByCommands() const {
    const net::Entity* entity = PlayerEntity();
    return entity && entity->IsControlled() && entity->IsOwner() != entity->HasControl();
}

int PlayerWeaponSlot::Now() const {
    return IsTimedByCommands() ? CommandFrame : NetworkUtils::ServerFrame();
}

net::Entity* PlayerWeaponSlot::PlayerEntity() const {
    const Handle<net::Entity> entity = Object().Root().GetComponent<net::Entity>();
    return entity ? entity.Get() : nullptr;
}

// A slot whose root has no network entity counts as writable.
bool PlayerWeaponSlot::IsControllerOrOwner() const {
    const net::Entity* entity = PlayerEntity();
    return !entity || entity->IsControllerOrOwner();
}

void PlayerWeaponSlot::InitData(WeaponSlot* weaponDto) {
    _weaponDto = weaponDto;
    ClearFiringState();
}

void PlayerWeaponSlot::UpdateWeaponId(bool /*isFillAmmo*/) {
    ClearFiringState();
}

void PlayerWeaponSlot::ClearFiringState() {
    ShotsInCurrentBurst = 0;
    Shooting = false;
    BurstInProgress = false;
    BurstStartTimestamp = ServerFrames::Never;
    LastShotFrame = ServerFrames::Never;
    ReloadingStartFrame = ServerFrames::Never;
    EquippingStartFrame = ServerFrames::Never;
}

void PlayerWeaponSlot::CheckWeaponDef() {
    // Asked many times a frame. An item's weapon stays what it was found to be, so only an item not found yet (before
    // the definitions are there) is looked up again.
    const int itemId = _weaponDto ? _weaponDto->ItemId.Get() : -1;
    if (itemId == _checkedItemId) {
        return;
    }
    const int weaponId = _weaponDto ? WeaponSlotUtils::WeaponIdOfItem(itemId) : -1;
    // An id below 1 is remembered as an empty slot. If item 40 yields no weapon, std::nullopt is
    // stored, which equals no id, so the next call searches again.
    _checkedItemId = itemId < 1 || weaponId != -1 ? std::optional(itemId) : std::nullopt;
    // Another skin of the same weapon changes the id but raises nothing. The fields are set before
    // the event, so a listener that asks for WeaponDef gets the new one and does not set the event
    // off again.
    if (weaponId != _weaponId) {
        _weaponId = weaponId;
        _weaponDef = WeaponDefHelper::GetWeaponDef(weaponId);
        onWeaponDefChanged.Raise();
    }
}

// A query that can raise onWeaponDefChanged, and so can the getters that go through it.
const WeaponDef* PlayerWeaponSlot::WeaponDef() {
    CheckWeaponDef();
    return _weaponDef;
}

int PlayerWeaponSlot::WeaponId() {
    const kovar::WeaponDef* weapon = WeaponDef();
    return weapon ? weapon->IdNumber : -1;
}

bool PlayerWeaponSlot::isEmpty() {
    return WeaponDef() == nullptr;
}

int PlayerWeaponSlot::AmmoInClip() const {
    return _weaponDto ? _weaponDto->AmmoInClip.Get() : 0;
}

int PlayerWeaponSlot::ShotsPerBurst() {
    const kovar::WeaponDef* weapon = WeaponDef();
    return weapon ? weapon->ShotsPerBurst : 0;
}

int PlayerWeaponSlot::FireInterval() {
    const kovar::WeaponDef* weapon = WeaponDef();
    if (!weapon) {
        return 0;
    }
    const float shotsPerSecond = static_cast<float>(weapon->BulletsPerMinute) / 60.0f;
    // 600 bullets a minute are 10 a second, which at 60 frames a second makes one shot every 6
    // frames.
    return RoundToInt(static_cast<float>(FramesPerSecond()) / shotsPerSecond);
}

int PlayerWeaponSlot::BurstStartDelayDurationInFrames() {
    const kovar::WeaponDef* weapon = WeaponDef();
    return weapon ? ServerFrames::FromSeconds(weapon->FirstShootDelay, FramesPerSecond()) : 0;
}

int PlayerWeaponSlot::FramesBetweenBurst() {
    const kovar::WeaponDef* weapon = WeaponDef();
    return weapon ? ServerFrames::FromSeconds(weapon->DelayBetweenBursts, FramesPerSecond()) : 0;
}

int PlayerWeaponSlot::ReloadingDurationInFrames() {
    const kovar::WeaponDef* weapon = WeaponDef();
    return weapon ? ServerFrames::FromSeconds(weapon->ReloadTime, FramesPerSecond()) : 0;
}

int PlayerWeaponSlot::EquippingDurationInFrames() {
    const kovar::WeaponDef* weapon = WeaponDef();
    return weapon ? ServerFrames::FromSeconds(weapon->EquipTime, FramesPerSecond()) : 0;
}

const CameraWigglePresetDef* PlayerWeaponSlot::cameraWigglePresetDef() {
    const kovar::WeaponDef* weapon = WeaponDef();
    return weapon && _cameraWigglePresetDefDict ? _cameraWigglePresetDefDict->Find(weapon->CameraWigglePresetId)
                                                : nullptr;
}

float PlayerWeaponSlot::ShootHeightVisual() const {
    const net::Entity* entity = PlayerEntity();
    const auto state = entity ? entity->SharedState<ITutorialPlayerState>() : nullptr;
    return GetShootHeight(state && state->Crouch);
}

bool PlayerWeaponSlot::EquippingInProgress(int frame) {
    return ServerFrames::InWindow(frame, EquippingStartFrame, EquippingDurationInFrames());
}

bool PlayerWeaponSlot::ReloadingInProgress(int frame) {
    return ServerFrames::InWindow(frame, ReloadingStartFrame, ReloadingDurationInFrames());
}

bool PlayerWeaponSlot::BurstStartDelayInProgress(int frame) {
    return ServerFrames::InWindow(frame, BurstStartTimestamp, BurstStartDelayDurationInFrames());
}

bool PlayerWeaponSlot::ExpandedLogs() const {
    return KovarConfig && KovarConfig->ExpandedShootingLogs;
}

std::string PlayerWeaponSlot::ShooterName() const {
    return Object().Root().Name();
}

void PlayerWeaponSlot::LogRefusal(bool error, std::string_view reason, int frame) {
    if (!ExpandedLogs() || !_weaponDef) {
        return;
    }
    const std::string text =
        fmt::format("Cannot fire {} of {} on frame {} due to {}", _weaponDef->Id, ShooterName(), frame, reason);
    Console::Write(error ? LogType::Error : LogType::Warning, text);
}

bool PlayerWeaponSlot::TryFireWeapon(int serverFrame, const TutorialPlayerCommand* command, bool ignoreBurst) {
    const int f = serverFrame;
    if (!Shooting) {
        // Even a pull that begins with a refusal starts its first-shot delay here.
        BurstStartTimestamp = f;
        Shooting = true;
    }
    // LogRefusal and the checks below read _weaponDef directly, so it has to be brought up to date
    // here.
    CheckWeaponDef();
    if (!_weaponDto || AmmoInClip() == 0 || !_weaponDef) {
        LogRefusal(false, "AMMO is 0", f);
        return false;
    }
    if (EquippingInProgress(f)) {
        LogRefusal(false, "EQUIPPING is still in progress", f);
        return false;
    }
    if (ReloadingInProgress(f)) {
        LogRefusal(false, "RELOADING is still in progress", f);
        return false;
    }
    if (BurstStartDelayInProgress(f)) {
        return false;
    }
    if (InBurstPause(f)) {
        LogRefusal(true, "BURST PAUSE", f);
        return false;
    }
    if (ServerFrames::Before(f, LastShotFrame, FireInterval())) {
        return false;
    }
    // Counted only after the time checks, so calls made while waiting use up no shot. With three
    // shots to a burst, the fourth call to get here is refused, resets the count and starts the
    // pause: on frame 118, with 20 frames between bursts, BurstPauseEndTimestamp becomes 138.
    if (!ignoreBurst) {
        ShotsInCurrentBurst += 1;
        if (ShotsInCurrentBurst > ShotsPerBurst()) {
            ShotsInCurrentBurst = 0;
            BurstInProgress = false;
            BurstPauseEndTimestamp = f + FramesBetweenBurst();
            return false;
        }
    }
    LastShotFrame = f;
    BurstInProgress = true;
    // Listeners run before the round is taken: with 12 in the clip they still read 12, and 11 is
    // written afterwards. Peers that neither own nor control the player raise the event too, but
    // leave the clip alone.
    onFire.Raise(command);
    if (IsControllerOrOwner()) {
        WriteAmmo(AmmoInClip() - 1);
        if (_signalBus) {
            _signalBus->FireSignal(ShootSignal{});
        }
        if (AmmoInClip() == 0) {
            // Not written to ReloadStartFrame: every peer that keeps a clip starts this reload by itself.
            TryStartReload(f);
        }
    }
    return true;
}

// Ends the trigger pull, so the next one waits out the first-shot delay again.
// BurstPauseEndTimestamp is kept, and letting go therefore does not shorten a pause.
void PlayerWeaponSlot::StopFire() {
    ShotsInCurrentBurst = 0;
    Shooting = false;
    BurstInProgress = false;
}

bool PlayerWeaponSlot::TryStartReload(int serverFrame) {
    const kovar::WeaponDef* weapon = WeaponDef();
    // A start frame above 0 means a pending reload, even once its time has run out, until
    // CheckEndReload or ClearFiringState resets it. A repeated call therefore cannot move the
    // start.
    if (!weapon || AmmoInClip() == weapon->ClipCapacity || ReloadingStartFrame > 0) {
        return false;
    }
    BurstInProgress = false;
    ReloadingStartFrame = serverFrame;
    if (ExpandedLogs()) {
        Console::Error("RELOAD {} of {} has STARTED on frame {}", weapon->Id, ShooterName(), serverFrame);
    }
    onReloadStart.Raise();
    return true;
}

void PlayerWeaponSlot::CheckEndReload(int serverFrame) {
    if (ReloadingStartFrame < 1 || ReloadingInProgress(serverFrame)) {
        return;
    }
    const kovar::WeaponDef* weapon = WeaponDef();
    const int missing = weapon ? weapon->ClipCapacity - AmmoInClip() : 0;
    if (missing == 0) {
        // A full clip keeps the reload pending until a shot makes room.
        return;
    }
    // Reset before the clip is written, so listeners to onAmmoChanged already find the reload
    // over. Only the controller or owner adds the rounds: with 12 of 30 left, 18 are missing and
    // 30 is written.
    ReloadingStartFrame = ServerFrames::Never;
    if (IsControllerOrOwner() && weapon) {
        if (ExpandedLogs()) {
            Console::Error("RELOAD {} of {} has FINISHED on frame {}", weapon->Id, ShooterName(), serverFrame);
        }
        WriteAmmo(AmmoInClip() + missing);
    }
}

// A call during an equip keeps the first start frame; to begin again, StopEquip has to come first.
void PlayerWeaponSlot::TryEquip(int serverFrame) {
    if (!isEmpty() && !EquippingInProgress(serverFrame)) {
        BurstInProgress = false;
        EquippingStartFrame = serverFrame;
        onEquipStart.Raise();
    }
}

void PlayerWeaponSlot::StopEquip(int serverFrame) {
    if (!isEmpty() && EquippingInProgress(serverFrame)) {
        EquippingStartFrame = ServerFrames::Never;
    }
}

// Leaves the question of who may write to its callers, which check IsControllerOrOwner first.
// Unlike SetAmmo, it raises no event for an unchanged count.
void PlayerWeaponSlot::WriteAmmo(int ammoInClip) {
    if (_weaponDto && AmmoInClip() != ammoInClip) {
        _weaponDto->AmmoInClip = ammoInClip;
        onAmmoChanged.Raise();
    }
}

void PlayerWeaponSlot::SetAmmo(int ammoInClip) {
    // Without a _weaponDto the item id reads as -1 and the slot as empty, which is what the
    // dereference below relies on.
    if (!isEmpty() && IsControllerOrOwner()) {
        _weaponDto->AmmoInClip = ammoInClip;
        onAmmoChanged.Raise();
    }
}

void PlayerWeaponSlot::FillAmmo() {
    if (const kovar::WeaponDef* weapon = WeaponDef()) {
        SetAmmo(weapon->ClipCapacity);
    }
}

// The item definition is not refreshed by queries as the weapon is, so this has to be called after
// each item change. A negative id or a missing list gives no item; an id absent from the list
// gives none either and logs an error.
void PlayerWeaponSlot::UpdateWeaponItem() {
    const ItemDef* item = nullptr;
    const int itemId = _weaponDto ? _weaponDto->ItemId.Get() : -1;
    if (itemId >= 0 && _itemDefs) {
        for (const ItemDef& candidate : *_itemDefs) {
            if (candidate.IdNumber == itemId) {
                item = &candidate;
                break;
            }
        }
        if (!item) {
            Console::Error("Can't find item def with IdNumber {}", itemId);
        }
    }
    if (item != _weaponItemDef) {
        _weaponItemDef = item;
        onWeaponItemChanged.Raise();
    }
}

// Movement does not count, and the first-in-burst coefficient applies to each shot. A coefficient
// of 0.5 and a standing angle of 4 give 2.
float PlayerWeaponSlot::CalculateDispersion(float /*horizontal*/, float /*vertical*/, bool crouch) {
    const kovar::WeaponDef* weapon = WeaponDef();
    if (!weapon) {
        return 0;
    }
    return weapon->DispersionCoeffForFirstInBurst *
           (crouch ? weapon->DispersionAngleCrouch : weapon->DispersionAngleStand);
}

// The same seed gives the same offset, so peers that use the same frame get the same spread. The
// radius has to be drawn before the angle, or each seed would give another point. Seeding resets
// the shared generator, and whoever draws from it next continues this sequence.
Vec2 PlayerWeaponSlot::RandomVec2(int seed) {
    Random& random = GlobalRandom();
    random.Seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
    const float radius = random.Value();
    const float angle = random.Range(-180, 180);
    // The constant lifts every shot a little to one side: the weapons are made to pull.
    return MathUtils::PointOnCircle(radius, angle) + Vec2(0, 0.75f);
}

// Uses the frame alone as seed, as CriticalSeed does for a shooter with control, so for such a
// shooter both give the same answer.
bool PlayerWeaponSlot::IsCriticalHit(float hitDistance, const kovar::WeaponDef& weapon, int serverFrame) {
    return IsCriticalDraw(hitDistance, weapon, static_cast<std::uint64_t>(static_cast<std::int64_t>(serverFrame)));
}

bool PlayerWeaponSlot::IsCriticalDraw(float hitDistance, const kovar::WeaponDef& weapon, std::uint64_t seed) {
    const float chance =
        hitDistance < weapon.DamageReductionDistance ? weapon.CritChanceShortDistance : weapon.CritChanceLongDistance;
    Random random(seed);
    // The upper 53 bits fill a double's precision and give a value from 0 up to, but not
    // including, 1. With the strict comparison below, a chance of 0 never succeeds and a chance of
    // 1 always does.
    const double draw = static_cast<double>(random.NextBits() >> 11) * 0x1.0p-53;
    return draw < static_cast<double>(chance);
}

std::uint64_t PlayerWeaponSlot::CriticalSeed(const TutorialPlayerCommand& command, const net::Entity& shooter) {
    const auto frame = static_cast<std::uint64_t>(static_cast<std::int64_t>(command.ServerFrame));
    if (shooter.HasControl()) {
        return frame;
    }
    // The clock frame never repeats from one shot to the next, and neither it nor the secret is the client's to pick.
    const auto clock = static_cast<std::uint64_t>(static_cast<std::uint32_t>(command.ClockFrame));
    // The clock takes the upper 32 bits and the entity id the lower: clock 5 and id 7 give
    // 0x0000000500000007 before the secret is mixed in.
    const std::uint64_t mixed = Engine::Current().Secret() ^ (clock << 32 | (shooter.Id().Value & 0xFFFFFFFF));
    return Random(mixed).NextBits();
}

// Rounds once, after both factors. With damage 30, a reduction of 0.5 and a critical factor of 2,
// a far hit does 15 and a far critical one 30; a hit at exactly DamageReductionDistance is far.
// The upper bound fits the uint8_t passed to ApplyDamage, where 300 would arrive as 44.
int PlayerWeaponSlot::PelletDamage(const kovar::WeaponDef& weapon, float distance, bool critical) {
    const float damage = static_cast<float>(weapon.Damage);
    const float base = distance < weapon.DamageReductionDistance ? damage : weapon.DamageReductionCoeff * damage;
    const int rounded = RoundToInt(base * (critical ? weapon.CritDamageCoeff : 1.0f));
    return Clamp(rounded, 0, 255);
}

void PlayerWeaponSlot::ServerSideHitDetectionWithLagCompensation(const TutorialPlayerCommand& command,
                                                                 net::Entity& entity) {
    const TutorialPlayerCommandInput& input = command.Input;
    SceneObject& shooterRoot = entity.Object().Root();
    for (int pellet = 0;; ++pellet) {
        // Asked anew for each pellet, so the loop ends if the slot has become empty in the
        // meantime.
        const kovar::WeaponDef* weapon = WeaponDef();
        if (!weapon || pellet >= weapon->ShotgunFractions) {
            return;
        }
        const float dispersion = CalculateDispersion(input.Horizontal, input.Vertical, input.Crouch);
        // Each pellet has its own seed: on frame 100, three pellets use 100, 101 and 102. offset.y
        // goes into the yaw, so at a dispersion of 2 the 0.75 added in RandomVec2 turns the shot
        // by 1.5.
        const Vec2 offset = RandomVec2(command.ServerFrame + pellet) * dispersion;
        const Quat aim = Euler(0, input.Yaw, 0) * Euler(input.Pitch + offset.x, input.YawAngleOffset + offset.y, 0);
        // Starts at the position the command resulted in and at the height of its own crouch flag,
        // not at where the entity stands now.
        const Ray ray{command.Result.Position + Vec3(0, GetShootHeight(input.Crouch), 0), aim * Axis::Forward};

        RaycastUtility::RaycastAll(ray, _allExceptPlayerLayerMask, command.ServerFrame - 1, _hits);
        // The first hit that is not the shooter decides the pellet, so the order of _hits matters.
        // An object without a damage controller, such as a wall, stops it.
        for (const UniversalRaycastHit& hit : _hits) {
            SceneObject* object = hit.Object();
            if (!object || &object->Root() == &shooterRoot) {
                continue;
            }
            const Handle<PlayerAccessPoint> access = object->Root().GetComponent<PlayerAccessPoint>();
            const Handle<PlayerDamageController> victim = access ? access->PlayerDamageController : nullptr;
            if (!victim) {
                if (WeaponLog::ShootingLogEnabled()) {
                    WeaponLog::Log(fmt::format(
                        "Hit nothing cmd frame: {}, hit pos: {}, rand offset: ({}, {}) pitch: {} yawAngleOffset: {}",
                        command.ServerFrame, VectorUtils::ToString(ray.At(hit.Distance())), offset.x, offset.y,
                        input.Pitch, input.YawAngleOffset));
                }
                break;
            }
            // The seed holds no pellet number, so the pellets of one command share one draw: those
            // in the same range band are critical together or not at all.
            const bool critical = IsCriticalDraw(hit.Distance(), *weapon, CriticalSeed(command, entity));
            const int damage = PelletDamage(*weapon, hit.Distance(), critical);
            bool killed = false;
            victim->ApplyDamage(static_cast<std::uint8_t>(damage), killed, &entity, weapon->IdNumber, critical);
            if (WeaponLog::ShootingLogEnabled()) {
                WeaponLog::Log(fmt::format(
                    "Hit victim cmd frame: {} hit pos: {}, rand offset: ({}, {}) pitch: {} "
                    "yawAngleOffset: {} pos: {} ray: {} ray dir: {}",
                    command.ServerFrame, VectorUtils::ToStringFull(ray.At(hit.Distance())), offset.x, offset.y,
                    input.Pitch, input.YawAngleOffset, VectorUtils::ToStringFull(command.Result.Position),
                    VectorUtils::ToStringFull(ray.Origin), VectorUtils::ToStringFull(ray.Direction)));
            }
            if (killed) {
                PlayerDamageController::ApplyKillCredit(entity, victim->GetEntity(), weapon->KillReward);
            }
            if (EntityUtils::IsLocalPlayer(entity) && userAnalytics) {
                userAnalytics->OnUserDealsDamage(damage);
                if (killed) {
                    userAnalytics->OnUserDealsKill();
                }
            }
            // A pellet harms one victim at most and does not go on to hits further down the list.
            break;
        }
    }
}

} // namespace kovar
