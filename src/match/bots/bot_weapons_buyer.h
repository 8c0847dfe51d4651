#pragma once

#include "foundation/injection/dependency.h"
#include "match/gameplay/round/trigger_extended.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/modules/character_skin.h"

#include <map>
#include <string>

namespace kovar {

class PlayerCharacter;
class PlayerEntity;
class SceneSignalBus;
struct RespawnSignal;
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

/// Dresses a bot, on the server: one outfit for each team, picked when the bot is attached (two bots in three wear
/// only default items, the rest only others), and at every respawn the outfit of the team it is in.
class BotPlayerCharacterSkin final : public Component, public Injectable {
public:
    Handle<PlayerEntity> _playerEntity;
    Handle<PlayerCharacter> _playerCharacter;
    Handle<SceneSignalBus> _sceneSignalBus;

    void OnAttached();
    CharacterSkin CreateBotCharacterSkin(std::string_view teamTag);
    void UpdateCharacterSkin();
    void OnRespawn(const RespawnSignal& signal);
    const std::map<std::string, CharacterSkin, std::less<>>& Skins() const { return _botCharacterSkinDict; }

private:
    void Wake() override;
    void OnDestroy() override;

    Dependency<DefList<ItemDef>> _itemDefs{this};
    Dependency<DefDict<ItemDef>> _itemsById{this};
    std::map<std::string, CharacterSkin, std::less<>> _botCharacterSkinDict{{"t", CharacterSkin::Empty()},
                                                                            {"ct", CharacterSkin::Empty()}};
    bool _subscribed = false;
    bool _picked = false;
};

} // namespace kovar
