#pragma once

#include "engine/scene/routine.h"
#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kovar {

class BotState;
class Collider;
class DefencePoint;
class PlayerDamageController;
class Routiner;

enum class AIStates {
    None = 0,
    Preparing = 1,
    BuyingWeapons = 2,
    Exploring = 3,
    ExploringSounds = 4,
    CampingAndLookingAround = 5,
    CampDefencingPoint = 6,
    Camping = 7,
    Strafing = 8,
    Attacking = 9,
    PostAttacking = 10,
    Hunting = 11,
    LookingAround = 12,
    Thinking = 13
};

struct BotAIStateRecord {
    /// Real seconds since start.
    double time = 0;
    AIStates state = AIStates::None;
};

/// A bot's decisions, on the peer that owns it. A main routine runs one decision routine at a time; each names its
/// successor with SetNext before it ends, and a frame passes between two decisions. The decisions act on the bot
/// only through the navigation destination, the aim target and the input's crouch; walking, turning and firing
/// follow from those. Every respawn starts again in Preparing.
class BotAI final : public EntityEventListener<ITutorialPlayerState> {
public:
    Handle<Collider> _collider;
    Handle<BotState> _state;
    Handle<PlayerDamageController> damageController;
    int ignoredWeaponId = 0;
    float lowHealthThreshold = 0.25f;
    float breakPlantChanceFull = 0.15f;
    float breakPlantChanceLow = 0.45f;
    std::deque<BotAIStateRecord> statesLog;
    int stateLogCount = 5;
    Vec3 aimingDirDuringMovement;
    bool isTakeDamage = false;
    Vec3 lastTargetPosition;
    std::string AimTargetSource;
    float lastChangePositionTimestamp = -std::numeric_limits<float>::infinity();

    void StartMain();
    void StopMain();
    void OnRespawn(Vec3 position);
    /// The routine starts when the main routine reaches it, after the running one has ended.
    void SetNext(Routine nextRoutine);
    /// Stores what the factory makes, at once.
    void SetNext(const std::function<Routine()>& nextRoutine);
    void LogState(AIStates state);
    AIStates LastState() const { return statesLog.empty() ? AIStates::None : statesLog.back().state; }

    // Conditions.
    bool IsPrepareEnd();
    bool IsVisibleEnemy() const;
    bool IsEnemyAlive() const;
    bool IsEnemyNotAlive() const { return !IsEnemyAlive(); }
    bool IsHideVisibleEnemy() const { return !IsVisibleEnemy() && IsEnemyAlive(); }
    bool IsBombPlanted();
    bool IsBombNotPlanted() { return !IsBombPlanted(); }
    bool canPlaceBomb() const;
    bool canDefuseBomb();
    static bool NobodyDefusingBomb();
    static bool SomebodyDefusingBomb() { return !NobodyDefusingBomb(); }
    /// Consumes the flag: one hit satisfies one check.
    bool IsTakeDamage();
    bool IsAgentReachDestination() const;
    bool IsInPlantZone() const;
    float HealthNormalized() const;
    bool IsLowHealth() const { return HealthNormalized() <= lowHealthThreshold; }
    /// Whether a planting bot gives up: more likely when low on health. Draws a random number.
    bool IsBreakOnPlanting() const;
    /// No human in the match is alive.
    static bool AllUsersAreDead();
    // A bot hears (BotHear keeps what), but no decision turns on it: these always answer false.
    bool IsHearEnemy() const { return false; }
    bool IsHearShot() const { return false; }
    bool IsHearDanger(float /*alert*/) const { return false; }

    void SpotDamage(int weaponId);
    void SetAimTarget(Vec3 position, std::string_view source);
    void UpdateAimEnemy();
    void UpdateMoveAimTargetPoint();
    void SetDestination(Vec3 dest);
    void SetStrafeDestination(Vec3 dest);
    /// A green line between two strafe spots, where debug drawing is on.
    static void UpdateDrawStrafe(Vec3 from, Vec3 to);
    Handle<DefencePoint> ChooseNewPoint();
    static Vec3 GetRandomPoint(float radius);

    // The decisions.
    Routine MainRoutine();
    Routine PrepareRoutine();
    Routine BuyWeaponsRoutine();
    Routine ExploreRoutine();
    Routine CampDefencePointRoutine();
    Routine CampRoutine(Vec3 aimTarget);
    Routine CampRoutine();
    Routine StrafeRoutine(std::shared_ptr<Routiner> source, float strafeRadius);
    Routine AttackRoutine();
    Routine PostAttackRoutine();
    Routine ThinkRoutine(float min, float max);
    Routine HuntRoutine();
    Routine CampAndLookAroundRoutine(Vec3 targetPosition);
    Routine LookAroundRoutine(std::shared_ptr<Routiner> source, Vec3 target);

private:
    void Attached() override;
    void Detached() override;
    void ReleasePoint();
    Vec3 Position() const;
    Vec3 DamagerPosition() const;
    Vec3 _aimingDirection() const;
    Vec3 _aimTarget() const { return Position() + _aimingDirection() * 5.0f; }
    void SetCrouch(bool crouch);
    bool CurrentlyCrouching() const;

    RoutineHandle _mainRoutine;
    std::optional<Routine> _currentRoutine;
    float _moveAimUpdateTime = -1;
    float _moveAimTimeLeft = -1;
    bool _owned = false;
};

} // namespace kovar
