/*
 * Decides what a bot does, as a chain of routines that run one at a time. MainRoutine takes the
 * one stored in _currentRoutine, awaits it to its end, and explores if none is stored. A decision
 * names its successor through SetNext, mostly in the handler of a Routiner break. Decisions act
 * through the agent's destination, the position of the aim target and the crouch input. A claimed
 * defence point carries its PointOwner until ReleasePoint clears it. Only the owning peer runs
 * this, and each respawn starts it anew.
 */
#include "match/bots/bot_ai.h"

#include "engine/core/console.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "match/bots/bot_aim.h"
#include "match/bots/bot_input.h"
#include "match/bots/bot_move.h"
#include "match/bots/bot_state.h"
#include "match/bots/debug_gizmo.h"
#include "match/bots/defence_point.h"
#include "match/bots/routiner.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/view/player_auto_vertical_aim.h"
#include "match/gameplay/weapons/player_damage_controller.h"

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

float Uniform(float min, float max) {
    return GlobalRandom().Range(min, max);
}

bool Chance(float probability) {
    return GlobalRandom().Value() < probability;
}

const char* TeamName(PlayerTeam team) {
    return team == PlayerTeam::Terrorist ? "Terrorist" : "RizuruvTerrorist";
}

} // namespace

// Component life.

void BotAI::Attached() {
    // Kept for Detached, which undoes only what the owner has set up.
    _owned = GetEntity().IsOwner();
    if (!_owned || !_state) {
        return;
    }
    if (damageController) {
        damageController->onDamageSpotted.Subscribe(this, [this](int weaponId) { SpotDamage(weaponId); });
    }
    _state->onRespawn.Subscribe(this, [this](Vec3 position) { OnRespawn(position); });
    StartMain();
}

void BotAI::Detached() {
    if (!_owned) {
        return;
    }
    if (_state) {
        _state->onRespawn.Unsubscribe(this);
    }
    if (damageController) {
        damageController->onDamageSpotted.Unsubscribe(this);
    }
    // A bot that leaves the match gives its point back to its team.
    ReleasePoint();
}

// The decision loop.

void BotAI::StartMain() {
    // Without a stored routine the loop would begin by exploring, before the round lets players
    // walk.
    SetNext(PrepareRoutine());
    _mainRoutine = StartRoutine(MainRoutine());
}

void BotAI::StopMain() {
    _mainRoutine.Stop();
}

void BotAI::OnRespawn(Vec3 /*position*/) {
    // An unread hit from the previous life would break off the first exploration of the new one.
    isTakeDamage = false;
    ReleasePoint();
    // The old loop has to end first, or two loops would take their decisions from the same
    // _currentRoutine.
    StopMain();
    StartMain();
}

void BotAI::SetNext(Routine nextRoutine) {
    _currentRoutine = std::move(nextRoutine);
}

void BotAI::SetNext(const std::function<Routine()>& nextRoutine) {
    SetNext(nextRoutine());
}

Routine BotAI::MainRoutine() {
    // A bot that a script has taken over makes no decisions, nor one on a map without points to hold: a range.
    co_await NextFrame{};
    if (!_state->_input || !_state->_input->Drives() || DefencePointsRegistry::Instances().empty()) {
        // Nor does it shoot by itself.
        if (const Handle<PlayerAutoVerticalAim> aim = GetComponent<PlayerAutoVerticalAim>()) {
            aim->HaveTarget = false;
            aim->SetEnabled(false);
        }
        _state->isThinking = false;
        co_return;
    }
    _state->isThinking = true;
    for (;;) {
        if (!_currentRoutine) {
            _currentRoutine = ExploreRoutine();
        }
        // Moved out and cleared before the await, so that a SetNext made during the decision fills
        // an empty slot and is not wiped afterwards.
        Routine current = std::move(*_currentRoutine);
        _currentRoutine.reset();
        co_await std::move(current);
        // Never two decisions in one frame: a decision that ends at once would otherwise loop within it.
        co_await NextFrame{};
    }
}

void BotAI::LogState(AIStates state) {
    // Drops the oldest entries until there is room for one more. With a limit of 3 and 3 entries,
    // one goes. The new entry is added even if the limit is 0.
    while (!statesLog.empty() && static_cast<int>(statesLog.size()) >= stateLogCount) {
        statesLog.pop_front();
    }
    statesLog.push_back({Time::Real(), state});
}

// Conditions.

bool BotAI::IsPrepareEnd() {
    const GameModeBombDefuseController* mode = _state->gameMode();
    // Without a game mode the answer is false, and PrepareRoutine goes on waiting.
    return mode && mode->PlayerCanWalkAndShoot();
}

bool BotAI::IsVisibleEnemy() const {
    return _state->isVisibleEnemy();
}

bool BotAI::IsEnemyAlive() const {
    // This looks at the last enemy seen, so one that is out of sight can still count as alive. A
    // missing or destroyed one does not.
    const Handle<PlayerEntity>& enemy = _state->lastVisibleEnemy;
    return enemy && !enemy->IsDestroyed && !enemy->State().Dead.Get();
}

bool BotAI::IsBombPlanted() {
    const GameModeBombDefuseController* mode = _state->gameMode();
    return mode && mode->CurrentMode() == RoundMode::BombPlanted;
}

bool BotAI::canPlaceBomb() const {
    return _state->Team() == PlayerTeam::Terrorist && _state->HasBomb() && _state->InPlace();
}

bool BotAI::canDefuseBomb() {
    return _state->Team() == PlayerTeam::RizuruvTerrorist && IsBombPlanted() && NobodyDefusingBomb();
}

bool BotAI::NobodyDefusingBomb() {
    for (const PlayerRegistry* player : PlayerRegistry::Instances()) {
        // A player who died with the flag still set does not count as defusing.
        if (player->State().Defusing.Get() && !player->State().Dead.Get()) {
            return false;
        }
    }
    return true;
}

bool BotAI::IsTakeDamage() {
    // Reading clears the flag, so one hit breaks off one decision. AttackRoutine does not ask, so
    // a hit taken during it is still pending for the decision that follows.
    return std::exchange(isTakeDamage, false);
}

bool BotAI::IsAgentReachDestination() const {
    // Closer than half a unit to the last requested position counts as arrived, whatever the agent
    // reports. Otherwise the agent must be on the mesh, have no path or be slower than 0.1 (0.01
    // is the square), and have no more than its stopping distance left.
    if (glm::length(Position() - lastTargetPosition) < 0.5f) {
        return true;
    }
    const NavMeshAgent* agent = _state->agent.Get();
    if (!agent || !agent->IsOnNavMesh()) {
        return false;
    }
    const Vec3 velocity = agent->Velocity();
    if (agent->HasPath() && glm::dot(velocity, velocity) >= 0.01f) {
        return false;
    }
    return agent->RemainingDistance() <= agent->StoppingDistance;
}

bool BotAI::IsInPlantZone() const {
    return _state->isInPlantZone();
}

float BotAI::HealthNormalized() const {
    return static_cast<float>(_state->Health()) / 100.0f;
}

bool BotAI::IsBreakOnPlanting() const {
    const float chance = IsLowHealth() ? breakPlantChanceLow : breakPlantChanceFull;
    // The roll goes no higher than 0.99, so a chance of 1 breaks for certain.
    return chance >= Uniform(0, 0.99f);
}

bool BotAI::AllUsersAreDead() {
    // Also true when no user is registered at all, since none_of holds for an empty range.
    return std::ranges::none_of(PlayerRegistry::Instances(), [](const PlayerRegistry* player) {
        return !player->State().Dead.Get() && !EntityUtils::IsBot(player->GetEntity());
    });
}

// Outputs.

void BotAI::SpotDamage(int weaponId) {
    if (weaponId != ignoredWeaponId) {
        isTakeDamage = true;
    }
}

void BotAI::SetAimTarget(Vec3 position, std::string_view source) {
    AimTargetSource.assign(source);
    // The target held in the state comes first, and the BotAim below the root is searched for only
    // without it. If neither exists, just AimTargetSource changes.
    Handle<SceneObject> target = _state->aimTarget;
    if (!target) {
        if (const Handle<BotAim> aim = Object().Root().GetComponentInChildren<BotAim>()) {
            target = aim->AimTarget();
        }
    }
    if (target) {
        target->SetPosition(position);
    }
}

void BotAI::UpdateAimEnemy() {
    // With no enemy in sight the aim target stays where it was last put.
    if (_state->isVisibleEnemy()) {
        SetAimTarget(_state->visibleEnemy->Object().Position(), "UpdateAimEnemy");
    }
}

void BotAI::UpdateMoveAimTargetPoint() {
    constexpr float Ahead = 6;
    const NavMeshAgent* agent = _state->agent.Get();
    const float speed = agent ? agent->Speed : 0.0f;
    // Half the time the agent needs for 6 units, within 0.25 to 2 seconds. A speed of 3 gives 6 /
    // 3 * 0.5 = 1 second; a missing agent or one without speed gives 2.
    const float period = (speed > 0 ? std::clamp(Ahead / speed, 0.5f, 4.0f) : 4.0f) * 0.5f;
    _moveAimTimeLeft -= Time::Delta();
    // A changed period, as after a change of speed, brings a new point at once instead of when the
    // old time runs out.
    if (std::abs(_moveAimUpdateTime - period) > 0.01f || _moveAimTimeLeft <= 0) {
        _moveAimUpdateTime = _moveAimTimeLeft = period;
        Vec3 point;
        if (agent) {
            // The destination serves as the point if the path has fewer than three corners or is
            // shorter than Ahead.
            point = IsFinite(agent->Destination()) ? agent->Destination() : Vec3();
            const std::vector<Vec3>& corners = agent->Path().Corners;
            if (corners.size() >= 3) {
                float sum = 0;
                for (std::size_t index = 1; index < corners.size(); ++index) {
                    const float length = glm::length(corners[index] - corners[index - 1]);
                    sum += length;
                    if (sum >= Ahead) {
                        // Finds the spot where the path has run 6 units. With legs of 4 and 5, the
                        // sum is 9 in the second leg, so along is (5 - 3) / 5 = 0.4, which is 2
                        // units into that leg.
                        const float along = length > 0 ? (length - (sum - Ahead)) / length : 0;
                        point = corners[index - 1] + (corners[index] - corners[index - 1]) * along;
                        break;
                    }
                }
            }
        }
        aimingDirDuringMovement = point;
    }
    SetAimTarget(aimingDirDuringMovement, "UpdateMoveAimTargetPoint");
}

void BotAI::SetDestination(Vec3 dest) {
    // Recorded even if no agent is found, because IsAgentReachDestination measures against it.
    lastTargetPosition = dest;
    Handle<NavMeshAgent> agent = _state->agent;
    if (!agent) {
        if (const Handle<BotMove> move = Object().Root().GetComponentInChildren<BotMove>()) {
            agent = move->Leader();
        }
    }
    if (agent) {
        agent->SetDestination(dest);
    }
}

void BotAI::SetStrafeDestination(Vec3 dest) {
    // A strafe order within 2 seconds of the last accepted one is dropped, and lastTargetPosition
    // keeps the earlier goal.
    if (Time::Now() - lastChangePositionTimestamp < 2) {
        return;
    }
    lastChangePositionTimestamp = Time::Now();
    SetDestination(dest);
}

void BotAI::UpdateDrawStrafe(Vec3 from, Vec3 to) {
    DebugGizmo::DrawLine(from, to, Colors::Green);
}

Vec3 BotAI::GetRandomPoint(float radius) {
    const float a = Uniform(-1, 1);
    const float b = Uniform(-1, 1);
    const Vec2 flat(a, b);
    // Scaled to unit length, so the point lies on the circle and not inside it: (0.3, 0.4) with a
    // radius of 2 becomes (1.2, 0, 1.6).
    const Vec2 unit = glm::length(flat) > 0 ? Normalized(flat) : Vec2();
    return {unit.x * radius, 0, unit.y * radius};
}

Handle<DefencePoint> BotAI::ChooseNewPoint() {
    const GameModeBombDefuseController* controller = _state->gameMode();
    const RoundMode mode = controller ? controller->CurrentMode() : RoundMode::None;
    // Stage 0 applies while warming up or buying, and stage 2 in every other mode, also without a
    // controller. Only the last branch below filters by it.
    _state->battleStage = mode == RoundMode::WarmingUp || mode == RoundMode::BuyWeapons ? 0 : 2;
    std::vector<DefencePoint*> candidates;
    const auto& points = DefencePointsRegistry::Instances();
    const bool placing = canPlaceBomb();
    if (canDefuseBomb()) {
        for (const DefencePointsRegistry* each : points) {
            if (each->Target && each->Target->InPlantingZone && each->Target->Team == PlayerTeam::RizuruvTerrorist) {
                candidates.push_back(each->Target.Get());
            }
        }
    } else if (placing) {
        // Finds the plant area that the bot already touches, using a box around its position if it
        // has no collider. Points are then limited to that area; if none is touched, any point in
        // a planting zone will do.
        const Bounds body = _collider ? _collider->WorldBounds() : Bounds::Around(Position(), Vec3(0.7f));
        const BoxCollider* area = nullptr;
        for (const PlantBombTriggerRegistry* each : PlantBombTriggerRegistry::Instances()) {
            if (each->Target && each->Target->WorldBounds().Intersects(body)) {
                area = each->Target.Get();
                break;
            }
        }
        for (const DefencePointsRegistry* each : points) {
            if (each->Target && each->Target->InPlantingZone &&
                (!area || area->WorldBounds().Contains(each->Target->Object().Position()))) {
                candidates.push_back(each->Target.Get());
            }
        }
        std::string names;
        for (const DefencePoint* each : candidates) {
            names += (names.empty() ? "" : ", ") + each->Object().Name();
        }
        Console::Info("Points to place bomb: {}", names);
    } else {
        const PlayerTeam team = _state->Team();
        for (const DefencePointsRegistry* each : points) {
            const DefencePoint* point = each->Target.Get();
            // Only here must a point be unclaimed. The two bomb branches above do not look at
            // PointOwner, so several bots can choose the same point there.
            if (point && point->PointOwner.empty() && point->Team == team && !point->InPlantingZone &&
                point->Stage == _state->battleStage) {
                candidates.push_back(each->Target.Get());
            }
        }
    }
    if (candidates.empty()) {
        Console::Error("can't find any defence points: stage{} team{} canPlaceBomb{}", _state->battleStage,
                       TeamName(_state->Team()), placing ? "True" : "False");
        // ExploreRoutine accepts null: the bot then claims nothing and keeps its previous
        // destination.
        return nullptr;
    }
    // The upper bound is the size itself, so this relies on RangeInt leaving it out.
    return *candidates[static_cast<std::size_t>(GlobalRandom().RangeInt(0, static_cast<int>(candidates.size())))];
}

void BotAI::ReleasePoint() {
    // The state is tested because Detached also gets here for an owner that has none.
    if (_state && _state->currentDefencePoint) {
        _state->currentDefencePoint->PointOwner.clear();
        _state->currentDefencePoint = nullptr;
    }
}

Vec3 BotAI::Position() const {
    return Object().Root().Position();
}

Vec3 BotAI::DamagerPosition() const {
    return damageController ? damageController->DamagerPosition() : Position();
}

Vec3 BotAI::_aimingDirection() const {
    if (_state->currentDefencePoint) {
        return _state->currentDefencePoint->Object().Forward();
    }
    return GetRandomPoint(1);
}

void BotAI::SetCrouch(bool crouch) {
    _state->Input().Crouch = crouch;
}

bool BotAI::CurrentlyCrouching() const {
    return _state->Crouch();
}

// Positional decisions.

Routine BotAI::PrepareRoutine() {
    LogState(AIStates::Preparing);
    auto r = Routiner::Make();
    // The handler only stores the next decision. It begins after this routine has returned to
    // MainRoutine, and the other decisions work the same way.
    r->BreakOn([this] { return IsPrepareEnd(); }, [this] { SetNext(BuyWeaponsRoutine()); });
    co_await Routiner::Update(r);
    r->Dispose();
}

Routine BotAI::BuyWeaponsRoutine() {
    LogState(AIStates::BuyingWeapons);
    const GameModeBombDefuseController* controller = _state->gameMode();
    const bool warmingUp = controller && controller->CurrentMode() == RoundMode::WarmingUp;
    // Outside the warm-up each bot draws its own delay of up to 1.5 seconds, so the bots do not
    // all set off together.
    co_await WaitSeconds{warmingUp ? 0.0f : Uniform(0, 1.5f)};
    SetNext(ExploreRoutine());
}

Routine BotAI::ExploreRoutine() {
    LogState(AIStates::Exploring);
    // Released before the choice, so that the bot's own old point is a candidate again.
    ReleasePoint();
    if (const Handle<DefencePoint> point = ChooseNewPoint()) {
        // The claim keeps team mates from choosing this point in the ordinary branch of
        // ChooseNewPoint. It has to go with currentDefencePoint below, through which ReleasePoint
        // finds the claim to clear.
        point->PointOwner = Object().Root().Name();
        SetDestination(point->Object().Position());
        _state->currentDefencePoint = point;
    }
    SetCrouch(false);
    auto r = Routiner::Make();
    r->OnUpdate([this] { UpdateMoveAimTargetPoint(); });
    r->BreakOn([this] { return IsVisibleEnemy(); }, [this] { SetNext(AttackRoutine()); });
    // DamagerPosition is read when the hit breaks the routine off, not when the break is set up.
    r->BreakOn([this] { return IsTakeDamage(); }, [this] { SetNext(CampAndLookAroundRoutine(DamagerPosition())); });
    r->BreakOn([] { return SomebodyDefusingBomb(); }, [this] { SetNext(ExploreRoutine()); });
    r->BreakOn([this] { return IsAgentReachDestination(); }, [this] { SetNext(CampDefencePointRoutine()); });
    co_await Routiner::Update(r);
    r->Dispose();
}

Routine BotAI::CampDefencePointRoutine() {
    LogState(AIStates::CampDefencingPoint);
    co_await CampRoutine(_aimTarget());
}

Routine BotAI::CampRoutine(Vec3 aimTarget) {
    LogState(AIStates::Camping);
    // A target that is not finite leaves the aim as it is.
    if (IsFinite(aimTarget)) {
        SetAimTarget(aimTarget, "CampRoutine");
    }
    co_await CampRoutine();
}

Routine BotAI::CampRoutine() {
    LogState(AIStates::Camping);
    SetCrouch(Chance(0.3f));
    auto r = Routiner::Make();
    r->OnUpdate([this] { UpdateAimEnemy(); });
    // With a bomb to place or defuse in the zone, the bot stays put and lets neither a visible
    // enemy nor a hit break the camp, though it still aims at an enemy it sees. It leaves when the
    // state of the bomb changes or after 7 to 12 seconds. Only the ordinary camp below strafes and
    // reacts to enemies and hits.
    if (IsInPlantZone() && canPlaceBomb()) {
        r->BreakOn([this] { return IsBombPlanted(); }, [this] { SetNext(ExploreRoutine()); });
        r->BreakAfterSeconds(Uniform(7, 12), [this] { SetNext(ExploreRoutine()); });
        co_await Routiner::Update(r);
    } else if (IsInPlantZone() && canDefuseBomb()) {
        r->BreakOn([this] { return IsBombNotPlanted(); }, [this] { SetNext(ExploreRoutine()); });
        r->BreakAfterSeconds(Uniform(7, 12), [this] { SetNext(ExploreRoutine()); });
        co_await Routiner::Update(r);
    } else {
        r->BreakOn([this] { return IsVisibleEnemy(); }, [this] { SetNext(AttackRoutine()); });
        r->BreakOn([this] { return IsTakeDamage(); }, [this] { SetNext(CampAndLookAroundRoutine(DamagerPosition())); });
        r->BreakAfterSeconds(Uniform(3, 10), [this] { SetNext(ExploreRoutine()); });
        co_await StrafeRoutine(r, 2);
    }
    r->Dispose();
}

Routine BotAI::StrafeRoutine(std::shared_ptr<Routiner> source, float strafeRadius) {
    LogState(AIStates::Strafing);
    // Halts the bot. The start position then stays the centre of all moves, so the bot circles one
    // spot and does not drift away.
    SetDestination(Position());
    const Vec3 start = Position();
    // One step, begun afresh for each move.
    const auto step = Routiner::Make(source);
    // The caller's source decides when the strafing ends; its break handlers store the next
    // decision.
    while (source->isProcessing()) {
        SetCrouch(Chance(0.2f) ? !CurrentlyCrouching() : CurrentlyCrouching());
        // The random quarter is rolled only if none of the other reasons to stay holds.
        const bool stay =
            IsBombPlanted() || _state->HasBomb() || IsInPlantZone() || _state->Planting() || Chance(0.25f);
        step->Reset();
        if (stay) {
            SetStrafeDestination(start);
            step->BreakAfterSeconds(Uniform(0.5f, 1.5f));
        } else {
            SetStrafeDestination(start + GetRandomPoint(strafeRadius));
            // Arrival is asked for a frame later, because an agent that has not yet taken up the
            // new path could still pass as arrived.
            co_await NextFrame{};
            step->BreakOn([this] { return IsAgentReachDestination(); });
            // Gives up a move that does not arrive: after 4 to 8 seconds for a radius of 2, and 8
            // to 16 for a radius of 4.
            step->BreakAfterSeconds(Uniform(2 * strafeRadius, 4 * strafeRadius));
        }
        co_await Routiner::Update(step);
    }
    step->Dispose();
}

// Combat decisions.

Routine BotAI::AttackRoutine() {
    LogState(AIStates::Attacking);
    // A bot that is already down stays down in 70% of cases, while a standing one crouches in 40%.
    SetCrouch(CurrentlyCrouching() ? Chance(0.7f) : Chance(0.4f));
    auto attack = Routiner::Make();
    attack->OnUpdate([this] { UpdateAimEnemy(); });
    // This limit ends an attack even if the enemy stays alive and in sight.
    attack->BreakAfterSeconds(static_cast<float>(GlobalRandom().RangeInt(20, 30)),
                              [this] { SetNext(ExploreRoutine()); });
    attack->BreakOn([this] { return IsEnemyNotAlive(); }, [this] { SetNext(PostAttackRoutine()); });
    attack->BreakOn([this] { return IsHideVisibleEnemy(); },
                    [this] {
                        // The second roll splits only the quarter left by the first, which gives
                        // 75% hunting, 0.25 * 0.8 = 20% camping and 5% exploring.
                        if (Chance(0.75f)) {
                            SetNext(HuntRoutine());
                        } else if (Chance(0.8f)) {
                            SetNext(CampRoutine());
                        } else {
                            SetNext(ExploreRoutine());
                        }
                    });
    while (attack->isProcessing()) {
        co_await StrafeRoutine(attack, 4);
    }
    attack->Dispose();
}

Routine BotAI::ThinkRoutine(float min, float max) {
    LogState(AIStates::Thinking);
    // The constant comes on top of the range: PostAttackRoutine passes 0.1 and 0.6, and so waits
    // 0.15 to 0.65 seconds.
    co_await WaitSeconds{Uniform(min, max) + 0.05f};
}

Routine BotAI::PostAttackRoutine() {
    LogState(AIStates::PostAttacking);
    // Nothing is watched during this pause. An enemy that appears in it is answered only once the
    // breaks below are in place.
    co_await ThinkRoutine(0.1f, 0.6f);
    SetCrouch(Chance(0.4f) ? !CurrentlyCrouching() : CurrentlyCrouching());
    auto r = Routiner::Make();
    r->BreakOn([this] { return IsVisibleEnemy(); }, [this] { SetNext(AttackRoutine()); });
    r->BreakOn([this] { return IsTakeDamage(); }, [this] { SetNext(CampAndLookAroundRoutine(DamagerPosition())); });
    r->BreakAfterSeconds(Uniform(1, 5), [this] { SetNext(ExploreRoutine()); });
    co_await StrafeRoutine(r, 2);
    r->Dispose();
}

Routine BotAI::HuntRoutine() {
    LogState(AIStates::Hunting);
    SetCrouch(CurrentlyCrouching() ? Chance(0.3f) : Chance(0.15f));
    SetDestination(_state->lastVisibleEnemyPos);
    // The bot runs to where it last saw the enemy but aims beyond that place, by three times the
    // last seen direction.
    SetAimTarget(_state->lastVisibleEnemyPos + _state->lastVisibleEnemyDir * 3.0f, "HuntRoutine");
    auto r = Routiner::Make();
    r->BreakOn([this] { return IsVisibleEnemy(); }, [this] { SetNext(AttackRoutine()); });
    r->BreakOn([this] { return IsTakeDamage(); }, [this] { SetNext(CampAndLookAroundRoutine(DamagerPosition())); });
    // Arriving without having seen anyone turns the hunt into a camp on the spot.
    r->BreakOn([this] { return IsAgentReachDestination(); }, [this] { SetNext(CampRoutine()); });
    r->BreakAfterSeconds(Uniform(8, 18), [this] { SetNext(ExploreRoutine()); });
    co_await Routiner::Update(r);
    r->Dispose();
}

Routine BotAI::CampAndLookAroundRoutine(Vec3 targetPosition) {
    LogState(AIStates::CampingAndLookingAround);
    // Makes the current position the destination, so the bot stops instead of finishing its
    // earlier way.
    SetDestination(Position());
    SetCrouch(Chance(0.3f));
    SetAimTarget(targetPosition, "CampAndLookAroundRoutine: transform.position + priorityDirection");
    auto r = Routiner::Make();
    r->BreakOn([this] { return IsVisibleEnemy(); }, [this] { SetNext(AttackRoutine()); });
    // Another hit starts this decision over, with the damager's position at that moment and a new
    // time limit.
    r->BreakOn([this] { return IsTakeDamage(); }, [this] { SetNext(CampAndLookAroundRoutine(DamagerPosition())); });
    r->BreakAfterSeconds(Uniform(4, 12), [this] { SetNext(ExploreRoutine()); });
    co_await LookAroundRoutine(r, targetPosition);
    r->Dispose();
}

Routine BotAI::LookAroundRoutine(std::shared_ptr<Routiner> source, Vec3 target) {
    LogState(AIStates::LookingAround);
    SetDestination(Position());
    while (source->isProcessing()) {
        auto look = Routiner::Make(source);
        // Set again on each pass, every 1 to 2.5 seconds, so the aim returns to the target if
        // something else has moved it.
        SetAimTarget(target, fmt::format("target:({:.2f}, {:.2f}, {:.2f})", target.x, target.y, target.z));
        look->BreakAfterSeconds(Uniform(1, 2.5f));
        co_await Routiner::Update(look);
        look->Dispose();
    }
}

} // namespace kovar
