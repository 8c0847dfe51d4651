#pragma once

#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

#include <array>
#include <vector>

namespace kovar {

class LineRenderer;
class PlayerWeaponKit;
class SignalBus;
class TransformReplicator;
class WeaponView;
struct CrosshairPositionUpdateSignal;

/// A laser from the muzzle of the gun in hand to where the crosshair points, hidden while the gun is drawn or
/// reloaded and for anything but a gun. It shows only where a line is supplied, and points at the last crosshair
/// position that it was given.
class PlayerLaserAimEffect final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    // Template data.
    Handle<PlayerWeaponKit> _playerWeaponKit;
    /// Keeps the line's object at the muzzle.
    Handle<TransformReplicator> _transformReplicator;

    /// The line in the scene, or none.
    Handle<LineRenderer> _lineRenderer;
    std::array<Vec3, 2> positions{Vec3(0), Vec3(1)};

    void OnCrosshairUpdate(const CrosshairPositionUpdateSignal& signal);

private:
    void Wake() override;
    void ControlLost() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void RemoveLine();

    Dependency<SignalBus> _signalBus{this};
    Vec3 _crosshairPos{};
    Handle<WeaponView> _weaponView;
};

} // namespace kovar
