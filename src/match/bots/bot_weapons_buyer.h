#pragma once

#include "foundation/injection/dependency.h"
#include "match/gameplay/round/trigger_extended.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/def_dict.h"

namespace kovar {

class PlayerEntity;
class PlayerWeaponKit;
struct ItemDef;
struct WeaponDef;
enum class ShopTeam;

/// Buys a bot a weapon, on the server, when the bot walks into its team's shopping zone while the round warms up or
/// buys: after one to four real seconds, a random affordable primary, or now and then a pistol when no primary is
/// affordable. A bot that still holds a primary buys nothing. A wait that is under way when the bot leaves the match
/// ends there.
class BotWeaponsBuyer final : public EntityEventListener<ITutorialPlayerState>,
                              public ITriggerUserExtended,
                              public Injectable {
public:
    Handle<PlayerWeaponKit> playerWeaponKit;

    void OnEnter(TriggerExtended& trigger) override;
    void OnStay(TriggerExtended& /*trigger*/) override {}
    void OnLeave(TriggerExtended& /*trigger*/) override {}
    ShopTeam MyShopTeam() const;
    bool IsBuying() const { return _buyRoutine.IsRunning(); }

    /// The purchase itself, after the wait.
    void Buy();

private:
    void Wake() override { BuildUp(); }
    void Detached() override;
    void OnDestroy() override;
    Routine BuyRoutine();
    void BuyInto(const WeaponDef& weapon);

    Dependency<DefList<WeaponDef>> weaponDefs{this};
    RoutineHandle _buyRoutine;
    bool detached = false;
};

/// Picks a bot one weapon skin a weapon, among the skins of its team, once its server takes control of it.
class BotPlayerWeaponSkin final : public Component, public Injectable {
public:
    Handle<PlayerEntity> _playerEntity;
    Handle<PlayerWeaponKit> _playerWeaponKit;

    void OnControlGained();

private:
    void Wake() override;

    Dependency<DefList<ItemDef>> _itemDefs{this};
};

} // namespace kovar
