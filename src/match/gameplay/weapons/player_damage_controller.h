#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/def_dict.h"

#include <cstdint>

namespace kovar {

class KovarConfig;
class SignalBus;
class TutorialModule;
struct AdvertisementBonusDef;

/// Raised with the weapon id of each hit that is applied.
using DamageSpotEvent = Event<int>;

/// A player's health, on every player and bot. Every kind of harm ends in ApplyDamage, which only the owner runs:
/// the same-team rule, the tutorial's softening and the debug switches, the hit's announcement, and the death.
///
/// Weapon ids: a weapon's IdNumber; -1 for a suicide; -2 for the bomb.
class PlayerDamageController final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    static constexpr int SuicideWeaponId = -1;
    static constexpr int BombWeaponId = -2;

    /// A debug switch of the video makers' tools: the local player cannot die.
    static bool& InvulnerabilityEnabled();

    DamageSpotEvent onDamageSpotted;

    /// Where the last attacker stood whose hit passed the same-team rule. On the owner only.
    Vec3 DamagerPosition() const { return _damagerPosition; }

    /// True, and `killedByDamage`, exactly when this hit killed. `attacker` may be null. A player whose entity is no
    /// longer attached, as for one who left this frame, takes no harm.
    bool ApplyDamage(std::uint8_t activeWeaponDamage, bool& killedByDamage, net::Entity* attacker, int weaponId,
                     bool isCriticalHit);
    /// Restores the life state and tells every peer where the player comes back. On the owner.
    void Respawn(bool forceReset);
    /// On the owner: full health, neither dead nor planting, no bomb, free to switch team.
    void ResetState();
    void Suicide();

    bool PlayerIsInvulnerable() const;
    int BonusCash() const;

    /// For a source that has an attacker, after it killed: a frag, the weapon's reward and its message, unless the
    /// victim is the attacker himself.
    static void ApplyKillCredit(net::Entity& attacker, const net::Entity& victim, int killReward);

private:
    void Attached() override;
    void OnEvent(const DamageEvent& event) override;
    void OnEvent(const SuicideEvent& event) override;

    Dependency<KovarConfig> kovarConfig{this};
    Dependency<SignalBus> signalBus{this};
    Dependency<TutorialModule> tutorialModule{this};
    Dependency<DefList<AdvertisementBonusDef>> adsBonusDefs{this};

    Vec3 _damagerPosition;
};

} // namespace kovar
