#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class KovarConfig;
class PlayerWeaponSlot;
class SignalBus;
class WeaponCustomizer;
class WeaponView;
struct TutorialPlayerCommand;

namespace net {
class Entity;
}

/// What a player's weapon slot shows: the model of its item.
class PlayerWeaponView : public Component {
public:
    /// The model shown now, or none.
    Handle<WeaponView> view;

    /// Shows one shot of the slot, from where and how the shooter aimed at that server frame.
    virtual void DisplayEffects(net::Entity* owner, float pitch, float yawAngleOffset, float yaw, int serverFrame,
                                float horizontal, float vertical, bool crouch, Vec3 position) = 0;
};

/// Shows the model of a weapon slot's skin item, and replays every shot of the slot on this peer: the same spread
/// and rays as the owner's hit detection, with the model's muzzle flash, a tracer to the first hit, an impact and its
/// sound. The owner and the controller replay the command that fired, so that their effects land where the hits
/// land; another peer replays the replicated state at its own server frame. The effects damage nothing.
class PlayerGunWeaponView final : public PlayerWeaponView, public Injectable {
public:
    // Template data.
    Handle<PlayerWeaponSlot> _playerWeaponSlot;
    Handle<WeaponCustomizer> _customizer;
    /// Seconds after the last shot at which the muzzle flash stops.
    float _muzzleDisableDelay = 0.2f;

    WeaponCustomizer* Customizer() const { return _customizer.Get(); }
    /// The local player looks through his scope: his own tracers would hide the target.
    bool isSniping() const;

    void OnWeaponItemChanged();
    void OnFire(const TutorialPlayerCommand* command);
    void UpdateWeaponView();
    void DisplayEffects(net::Entity* owner, float pitch, float yawAngleOffset, float yaw, int serverFrame,
                        float horizontal, float vertical, bool crouch, Vec3 position) override;

    /// Displayed hits in this process, for the log.
    static inline int hitNumber = 0;

private:
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// Whether this process shows the shots' effects.
    static bool ShowsEffects();

    Dependency<SignalBus> _signalBus{this};
    Dependency<KovarConfig> _kovarConfig{this};
    /// Game time of the last displayed shot.
    float _lastShootTimestamp = 0;
    bool _muzzlePlaying = false;
    bool _muzzleAwake = false;
    bool _subscribed = false;
};

} // namespace kovar
