#pragma once

#include "engine/scene/component.h"

namespace kovar {

class BombPicker;
class PlayerCameraController;
class PlayerCameraData;
class PlayerDamageController;
class PlayerEntity;
class PlayerHitMemory;
class PlayerInputController;
class PlayerModelHandler;
class PlayerPlantingBomb;
class PlayerStaticAccess;
class PlayerVisibilityTester;
class PlayerWeaponKit;
class SceneSignalBus;

namespace net {
class Entity;
}

/// On the root of every player and bot object: the way from a player's entity to the player's other parts. The
/// player template fills it; a part that is not on the template reads as null.
class PlayerAccessPoint final : public Component {
public:
    /// Null for an entity that is no player.
    static Handle<PlayerAccessPoint> Of(const net::Entity& entity);

    Handle<kovar::PlayerEntity> PlayerEntity;
    Handle<kovar::PlayerPlantingBomb> PlayerPlantingBomb;
    Handle<kovar::BombPicker> BombPicker;
    Handle<kovar::PlayerWeaponKit> PlayerWeaponKit;
    Handle<kovar::PlayerVisibilityTester> PlayerVisibilityTester;
    Handle<kovar::PlayerDamageController> PlayerDamageController;
    Handle<kovar::PlayerCameraController> PlayerCameraController;
    Handle<kovar::PlayerStaticAccess> PlayerStaticAccess;
    Handle<kovar::PlayerCameraData> PlayerCameraData;
    Handle<kovar::PlayerHitMemory> PlayerHitMemory;
    Handle<kovar::PlayerModelHandler> PlayerModelHandler;
    /// The player's own bus: what is meant for this player alone.
    Handle<kovar::SceneSignalBus> SceneSignalBus;
    Handle<kovar::PlayerInputController> PlayerInputController;
};

} // namespace kovar
