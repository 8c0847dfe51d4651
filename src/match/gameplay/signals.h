#pragma once

// What gameplay announces on the global SignalBus, beside the network events that it passes on there.
// All but GameModeInitialized and ShootSignal concern the local player only.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "match/gameplay/player/player_team.h"

namespace kovar {

class GameModeBombDefuseController;

/// The round controller has attached. Map objects start before it does, and learn of it this way.
struct GameModeInitialized {
    Handle<GameModeBombDefuseController> GameMode;
};

/// The player joined during a round and waits for the next.
struct HidePlayerSignal {};

struct TeamSwitchedSignal {
    PlayerTeam NewTeam = PlayerTeam::Terrorist;
};

/// At death, and again at the respawn.
struct LocalPlayerDeathSignal {};

/// A player whom this peer owns or controls has fired: on a local host, anybody.
struct ShootSignal {};

struct HitEnemySignal {};

/// Every frame.
struct FlashSignal {
    /// The opacity of the white screen.
    float BlindEffect = 0;
};

/// Every frame of a plant.
struct BombPlantingProgressSignal {
    float NormalizedProgress = 0;
};

/// Every frame of a defuse.
struct BombDefusingProgressSignal {
    float NormalizedProgress = 0;
};

enum class CrosshairTargetMode { NoTarget, CloseToTarget, Captured, Obstacle, Ally };

struct ChangeTargetModeSignal {
    CrosshairTargetMode TargetMode = CrosshairTargetMode::NoTarget;
};

/// Every frame.
struct CrosshairVisibleUpdateSignal {
    bool Visible = true;
};

struct CrosshairPositionUpdateSignal {
    /// Where a shot would land.
    Vec3 WorldPosition;
    /// As far away, but straight ahead of the player's feet.
    Vec3 RawPlayerAimPosition;
};

enum class CharacterMode { CROUCH, STAND, WALK, RUN };

struct ChangedCharacterModeSignal {
    kovar::CharacterMode CharacterMode = CharacterMode::STAND;
};

} // namespace kovar
