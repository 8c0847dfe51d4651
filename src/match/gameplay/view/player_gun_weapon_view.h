#pragma once

#include "engine/scene/component.h"

namespace kovar {

class PlayerWeaponSlot;
class WeaponCustomizer;
class WeaponView;
struct TutorialPlayerCommand;

namespace net {
class Entity;
}

/// Shows the model of a weapon slot's skin item, and replays every shot of the slot on this peer: the same spread
/// and rays as the owner's hit detection, with a muzzle flash, a tracer to the first hit, an impact and its sound.
/// The effects damage nothing.
class PlayerGunWeaponView final : public Component {
public:
    // Template data.
    Handle<PlayerWeaponSlot> _playerWeaponSlot;
    Handle<WeaponCustomizer> _customizer;

    /// The model shown now, or none.
    Handle<WeaponView> view;

    void OnWeaponItemChanged();
    void OnFire(const TutorialPlayerCommand* command);
    void UpdateWeaponView();
    void DisplayEffects(net::Entity* owner, float pitch, float yawAngleOffset, float yaw, int serverFrame,
                        float horizontal, float vertical, bool crouch, Vec3 position);

    /// Displayed hits in this process, for the log.
    static inline int hitNumber = 0;

private:
    void Start() override;
    void OnDestroy() override;

    bool _subscribed = false;
};

} // namespace kovar
