/*
 * Keeps a player's health and death state, and turns hits into events, kills and respawns. Damage
 * enters through ApplyDamage, which changes the state on the owner alone and reports a death to
 * its caller; the caller then uses ApplyKillCredit for the reward. ResetState restores the state
 * on attaching and on each respawn. Of the two event handlers, one leads a suicide request back
 * into ApplyDamage, and the other gives the local feedback for a hit.
 */
#include "match/gameplay/weapons/player_damage_controller.h"

#include "engine/audio/audio.h"
#include "engine/net/connection.h"
#include "engine/net/hitbox.h"
#include "engine/net/network.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/time.h"
#include "foundation/config/kovar_config.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/round/spawn_point.h"
#include "match/gameplay/weapons/player_hit_memory.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/net_templates.h"
#include "sharedlogic/definitions/shop_defs.h"
#include "sharedlogic/modules/tutorial_module.h"

namespace kovar {
namespace {

PerEngine<bool> Invulnerability;

PlayerTeam TeamOf(const ITutorialPlayerState& state) {
    // A team number other than RizuruvTerrorist's reads as Terrorist, so the result is one of
    // these two.
    return state.Team == ToNumber(PlayerTeam::RizuruvTerrorist) ? PlayerTeam::RizuruvTerrorist : PlayerTeam::Terrorist;
}

} // namespace

bool& PlayerDamageController::InvulnerabilityEnabled() {
    // A reference, so a caller switches the flag by writing to it, and for all controllers of this
    // engine at once.
    return *Invulnerability;
}

void PlayerDamageController::Attached() {
    BuildUp();
    ResetState();
}

bool PlayerDamageController::PlayerIsInvulnerable() const {
    const net::Entity& entity = GetEntity();
    return EntityUtils::IsLocalPlayer(entity) && !EntityUtils::IsLocalBot(entity) && InvulnerabilityEnabled();
}

int PlayerDamageController::BonusCash() const {
    if (adsBonusDefs) {
        for (const AdvertisementBonusDef& bonus : *adsBonusDefs) {
            if (bonus.Id == "BattleCash") {
                return bonus.Value;
            }
        }
    }
    return 0;
}

// The result equals killedByDamage: true just for the call that brings health to 0. A refused hit
// and a survived one both give false, so a caller cannot tell them apart by it.
bool PlayerDamageController::ApplyDamage(std::uint8_t activeWeaponDamage, bool& killedByDamage, net::Entity* attacker,
                                         int weaponId, bool isCriticalHit) {
    killedByDamage = false;
    net::Entity& entity = GetEntity();
    ITutorialPlayerState& state = State();
    // A player who left or lost his place this frame keeps his body, and its hitboxes, until the frame ends.
    if (!entity.IsAttached() || !entity.IsOwner() || state.Health == 0) {
        return false;
    }
    int damage = activeWeaponDamage;
    // Damage without an attacker, as from Suicide, skips the team check, the coefficient and the
    // minimum health.
    if (attacker) {
        // A player can hurt himself but not a teammate. The refusal comes before any event is
        // sent, so a teammate's shot leaves no trace here.
        if (attacker != &entity) {
            const auto attackerState = attacker->SharedState<ITutorialPlayerState>();
            if (attackerState && attackerState->Team == state.Team) {
                return false;
            }
        }
        _damagerPosition = attacker->Object().Root().Position();
        if (tutorialModule) {
            const float coefficient =
                tutorialModule->GetDamageCoeff(EntityUtils::IsBot(entity), EntityUtils::IsPlayerTeammate(state))
                    .ToFloat();
            // Rounding must not make a hit harmless: damage 1 at coefficient 0.2 rounds to 0 and
            // is raised to 1, while 30 at 0.5 gives 15.
            damage = std::max(1, RoundToInt(coefficient * static_cast<float>(damage))) & 0xFF;
            if (EntityUtils::IsLocalPlayer(entity) && state.Health - damage < tutorialModule->MinimalPlayerHealth()) {
                // Cuts the hit so that it stops at the minimum: with health 30, damage 50 and a
                // minimum of 10, the damage becomes 20.
                damage = state.Health - tutorialModule->MinimalPlayerHealth();
            }
        }
    }
    const int healthBefore = state.Health;

    // Sent before the new health is worked out, so a hit that invulnerability then cancels is
    // still announced.
    auto hit = DamageEvent::Create(Handle<net::Entity>(&entity));
    if (attacker) {
        hit.DamageSourceId = attacker->Id();
    }
    hit.DamageTargetId = entity.Id();
    hit.CriticalHit = isCriticalHit;
    hit.Send();
    onDamageSpotted.Raise(weaponId);

    int newHealth = healthBefore - damage;
    if (newHealth <= 0 && ((kovarConfig && kovarConfig->NobodyCanDie) || PlayerIsInvulnerable())) {
        // A lethal hit on a player who cannot die refills his health; hits that leave him above 0
        // still count as usual.
        newHealth = MaxPlayerHealth::GetMaxHealth(TeamOf(state));
    }
    state.Health = Clamp(newHealth, 0, 100);
    if (state.Health != 0) {
        return false;
    }

    // Runs once a death: health is now 0, and the check at the top refuses further hits until
    // ResetState gives health back.
    state.Deaths += 1;
    killedByDamage = true;
    state.Dead = true;
    auto log = KillLogEvent::Create();
    log.Victim = entity.Id();
    if (attacker) {
        log.Killer = attacker->Id();
    }
    log.WeaponId = weaponId;
    log.CriticalHit = isCriticalHit;
    log.Send();
    if (state.HasBomb) {
        state.HasBomb = false;
        // The bomb passes from the player's state into the world as an object of its own, at the
        // place where he died.
        net::Network::Current().Instantiate(NetTemplates::PickableBomb, entity.Object().Position());
    }
    return true;
}

void PlayerDamageController::ApplyKillCredit(net::Entity& attacker, const net::Entity& victim, int killReward) {
    const auto attackerState = attacker.SharedState<ITutorialPlayerState>();
    // To be called after ApplyDamage has reported a kill, since nothing here checks that the
    // victim is dead. Killing oneself earns neither frag nor money.
    if (!attackerState || !attacker.IsAttached() || attacker.Id() == victim.Id()) {
        return;
    }
    attackerState->Frags += 1;
    attackerState->Money += killReward;
    auto reward = LogRewardEvent::Create(Handle<net::Entity>(&attacker));
    reward.Amount = killReward;
    reward.Message = "KillRewardMessage";
    reward.Send();
}

void PlayerDamageController::ResetState() {
    // The state is the owner's to write. Attached calls this on any peer, so the others must leave
    // here.
    if (!GetEntity().IsOwner()) {
        return;
    }
    ITutorialPlayerState& state = State();
    state.Health = MaxPlayerHealth::GetMaxHealth(TeamOf(state));
    state.Dead = false;
    state.Planting = false;
    state.Defusing = false;
    state.HasBomb = false;
    state.LimitTeamSwitch = false;
}

void PlayerDamageController::Respawn(bool forceReset) {
    ITutorialPlayerState& state = State();
    // Read before ResetState clears Dead; otherwise the signal below could not tell a dead player
    // from a survivor.
    const bool wasDead = state.Dead;
    ResetState();
    // A shot that reaches back to the frames before the respawn aims at where he stood: it must not take from the
    // health that he has just been given.
    if (const Handle<net::HitboxBody> body = GetEntity().Object().Root().GetComponent<net::HitboxBody>()) {
        body->ForgetHistory();
    }
    if (forceReset) {
        state.Money = 1000;
        state.Deaths = 0;
        state.Frags = 0;
    }
    const SceneObject& point = SpawnPoint::GetRandomPoint(TeamOf(state));
    auto signal = RespawnSignal::Create();
    signal.RespawnPosition = point.Position();
    signal.RespawnRotation = EulerAngles(point.Rotation()).y;
    // A survivor keeps his weapons unless the reset is forced.
    signal.ResetWeapons = forceReset || wasDead;
    signal.PlayerId = GetEntity().Id();
    signal.Team = state.Team;
    signal.Send();
}

void PlayerDamageController::Suicide() {
    bool killed = false;
    // With no attacker, nothing scales the 100 down or credits a kill.
    ApplyDamage(100, killed, nullptr, SuicideWeaponId, false);
}

void PlayerDamageController::OnEvent(const SuicideEvent& event) {
    const net::Entity& entity = GetEntity();
    if (!entity.IsOwner()) {
        return;
    }
    // The network already drops what others raise; this keeps the rule where it is read.
    if (event.RaisedBy() && !entity.IsController(event.RaisedBy().Get())) {
        return;
    }
    Suicide();
}

void PlayerDamageController::OnEvent(const DamageEvent& event) {
    // Tells the victim's own peer that he was hit; the rest of the handler serves the shooter's
    // peer.
    if (EntityUtils::IsLocalPlayer(GetEntity()) && signalBus) {
        signalBus->FireSignal(event);
    }
    const Handle<net::Entity> source = net::Network::Current().FindEntity(event.DamageSourceId);
    const Handle<PlayerAccessPoint> access = Object().Root().GetComponent<PlayerAccessPoint>();
    PlayerHitMemory* const memory = access ? access->PlayerHitMemory.Get() : nullptr;
    // The memory belongs to the victim, and the sound is for a local shooter who still awaits a
    // confirmation from him.
    if (!source || !EntityUtils::IsLocalPlayer(*source) || !memory || memory->AwaitedHits == 0) {
        return;
    }
    // Past the deadline, all the awaited hits are dropped together, so a late event cannot sound
    // for an old shot.
    if (Time::Unscaled() > memory->AwaitedUntil) {
        memory->AwaitedHits = 0;
        return;
    }
    // Each event uses up one awaited hit: with 2 awaited, a third event in time makes no sound.
    --memory->AwaitedHits;
    Audio::PlayAt(event.CriticalHit ? "headshot2" : "bhit_flesh-1", memory->Hit.Position);
}

} // namespace kovar
