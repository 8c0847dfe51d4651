#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "match/gameplay/round/round_mode.h"

namespace kovar {

class GameModeBombDefuseController;
class PlayerCharacter;
class PlayerWeaponKit;

/// Feeds the character's animator each frame with how hard the player moves and what his weapon in hand does
/// (firing, equipping, reloading), and resets or stops the animator when the round changes phase.
class CharacterAnimatorParameterHelper final : public Component {
public:
    // Template data.
    Handle<PlayerCharacter> _playerCharacter;
    Handle<PlayerWeaponKit> _playerWeaponKit;

    /// Nothing in the buying phase; the results stop the animator; every other phase restarts its moves.
    void OnModeChanged(RoundMode mode);

private:
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Handle<GameModeBombDefuseController> _gameModeBombDefuseController;
    Vec3 _prevPos;
    int _inputMagnitudeIndex = 0;
    int _equippingIndex = 0;
    int _fireIndex = 0;
    int _reloadingIndex = 0;
    int _forceResetIndex = 0;
};

} // namespace kovar
