#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"
#include "foundation/injection/dependency.h"
#include "match/gameplay/weapons/raycast_utility.h"
#include "match/gameplay/weapons/server_frames.h"
#include "sharedlogic/definitions/def_dict.h"

#include <optional>

namespace kovar {

class IUserAnalytics;
class KovarConfig;
class PlayerWeaponView;
class SignalBus;
struct CameraWigglePresetDef;
struct ItemDef;
struct TutorialPlayerCommand;
struct WeaponDef;
struct WeaponSlot;
enum class WeaponType;
namespace net {
class Entity;
}

/// One weapon place of a player, the primary or the secondary, bound to its replicated WeaponSlot. It decides in
/// server frames whether a pull of the trigger fires, so that the controlling client's prediction, the server and the
/// proxies that replay a player's shots all come to the same shots. Every window below is closed: from S for D frames
/// is S..S + D, both included. Frame fields hold ServerFrames::Never until something happens.
///
/// The owner and the controller fire from commands, with the command's clock frame, and keep the clip; a proxy fires
/// while the replicated WantsShoot holds, with the current frame, and only reads the clip. For a player whom a client
/// controls, the frames of the owner's and the controller's windows are his count of commands (see Now).
class PlayerWeaponSlot : public Component, public Injectable {
public:
    PlayerWeaponSlot();
    ~PlayerWeaponSlot() override;

    /// Every shot; the command that fired it, null on a proxy.
    Event<const TutorialPlayerCommand*> onFire;
    Event<> onReloadStart;
    Event<> onEquipStart;
    Event<> onWeaponDefChanged;
    Event<> onWeaponItemChanged;
    /// The clip was written.
    Event<> onAmmoChanged;

    // Template data.
    WeaponType SlotType{};
    /// Where the aiming aids and the laser sight measure from.
    Handle<SceneObject> FireSourcePoint;
    /// What shows the slot's weapon; set by the view when it is made.
    Handle<PlayerWeaponView> weaponView;

    int BurstStartTimestamp = ServerFrames::Never;
    /// The last frame of the pause between bursts.
    int BurstPauseEndTimestamp = ServerFrames::Never;
    int LastShotFrame = ServerFrames::Never;
    /// A value of 1 or more is a pending reload.
    int ReloadingStartFrame = ServerFrames::Never;
    int EquippingStartFrame = ServerFrames::Never;
    /// On a peer that runs the player's commands, the clock frame of the one run last.
    int CommandFrame = ServerFrames::Never;
    bool Shooting = false;
    bool BurstInProgress = false;
    int ShotsInCurrentBurst = 0;

    /// Binds the slot to its replicated object and clears the firing state.
    void InitData(WeaponSlot* weaponDto);
    WeaponSlot* WeaponDto() const { return _weaponDto; }

    /// One attempt to shoot at `serverFrame`; true when it fired. Bursts are counted unless `ignoreBurst`.
    bool TryFireWeapon(int serverFrame, const TutorialPlayerCommand* command, bool ignoreBurst);
    /// The trigger was released. A pause between bursts goes on.
    void StopFire();
    bool TryReload(int serverFrame) { return TryStartReload(serverFrame); }
    bool TryStartReload(int serverFrame);
    /// Every rendered frame, with the current server frame, on every peer but those of IsTimedByCommands.
    void CheckEndReload(int serverFrame);
    void TryEquip(int serverFrame);
    void StopEquip(int serverFrame);

    /// For the controller or the owner of a slot with a weapon; they announce the clip even when it stays the same.
    void SetAmmo(int ammoInClip);
    void FillAmmo();
    void UpdateWeaponId(bool isFillAmmo);
    /// After the item id changed: finds the skin item again.
    void UpdateWeaponItem();
    /// Follows the replicated item id to its weapon; cheap when it has not changed.
    void CheckWeaponDef();
    void CheckInit();
    /// Forgets the pull, the reload and the equip. The pause between bursts stays.
    void ClearFiringState();

    /// On the owner, right after a command fired: what each pellet hit, and the damage.
    virtual void ServerSideHitDetectionWithLagCompensation(const TutorialPlayerCommand& command, net::Entity& entity);

    const kovar::WeaponDef* WeaponDef();
    int WeaponId();
    bool isEmpty();
    const ItemDef* weaponItemDef() const { return _weaponItemDef; }
    int AmmoInClip() const;
    int ShotsPerBurst();
    int FireInterval();
    int BurstStartDelayDurationInFrames();
    int FramesBetweenBurst();
    int ReloadingDurationInFrames();
    int EquippingDurationInFrames();
    bool IsReloadingStarted() const { return ReloadingStartFrame >= 0; }
    const CameraWigglePresetDef* cameraWigglePresetDef();
    /// 0.75 crouching, else 1.4, from the replicated state.
    float ShootHeightVisual() const;
    static float GetShootHeight(bool crouching) { return crouching ? 0.75f : 1.4f; }

    bool EquippingInProgress(int frame);
    bool ReloadingInProgress(int frame);
    bool BurstStartDelayInProgress(int frame);
    bool InBurstPause(int frame) const { return BurstPauseEndTimestamp >= frame; }

    /// The command's crouch alone decides; movement does not widen it.
    float CalculateDispersion(float horizontal, float vertical, bool crouch);
    /// Reseeds the engine's global generator with `seed` and draws the spread sample from it. Every peer that draws
    /// for the same seed gets the same sample.
    static Vec2 RandomVec2(int seed);
    /// One draw of a fresh generator seeded with the frame: every pellet of a shot shares it.
    static bool IsCriticalHit(float hitDistance, const kovar::WeaponDef& weapon, int serverFrame);
    /// The same for any seed.
    static bool IsCriticalDraw(float hitDistance, const kovar::WeaponDef& weapon, std::uint64_t seed);
    /// What the owner seeds a shot's critical roll with. A player whom this peer controls rolls by the command's
    /// frame, as every peer does for the effects. A client could pick its frames for their roll, so the roll of its
    /// shot mixes in a secret of this server's.
    static std::uint64_t CriticalSeed(const TutorialPlayerCommand& command, const net::Entity& shooter);
    /// Of the damage of one pellet, halves to even. A weapon whose critical hit would pass 255 deals 255.
    static int PelletDamage(const kovar::WeaponDef& weapon, float distance, bool critical);

    LayerMask AllExceptPlayerLayerMask() const { return _allExceptPlayerLayerMask; }
    /// This peer writes the slot: it owns or controls the player. A slot outside any entity counts as the owner's.
    bool IsControllerOrOwner() const;
    /// Null outside an entity.
    net::Entity* PlayerEntity() const;
    /// On the owner of a player whom a client controls and on that client, the windows go by his count of commands:
    /// the command cycle ends the reload, and callbacks between commands start the equip at the last one's count.
    bool IsTimedByCommands() const;
    /// The frame of the windows now: the last command's count where IsTimedByCommands, else the server frame.
    int Now() const;

private:
    void Wake() override;
    void Update() override;
    void WriteAmmo(int ammoInClip);
    std::string ShooterName() const;
    void LogRefusal(bool error, std::string_view reason, int frame);
    bool ExpandedLogs() const;

    Dependency<SignalBus> _signalBus{this};
    Dependency<DefList<kovar::ItemDef>> _itemDefs{this};
    Dependency<DefDict<CameraWigglePresetDef>> _cameraWigglePresetDefDict{this};
    Dependency<IUserAnalytics> userAnalytics{this};
    Dependency<kovar::KovarConfig> KovarConfig{this};

    WeaponSlot* _weaponDto = nullptr;
    int _weaponId = -1;
    /// The item that _weaponId was found for.
    std::optional<int> _checkedItemId;
    const kovar::WeaponDef* _weaponDef = nullptr;
    const ItemDef* _weaponItemDef = nullptr;
    LayerMask _allExceptPlayerLayerMask;
    bool _inited = false;
    /// Kept for its memory: what a pellet of the server's shot passed through.
    std::vector<UniversalRaycastHit> _hits;
};

} // namespace kovar
