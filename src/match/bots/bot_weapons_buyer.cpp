/*
 * Equips and dresses bots. The buyer starts a delayed routine when its trigger callback finds the
 * right zone and round mode, and the purchase picks a weapon from the definitions and pays for it
 * from the player's state. The weapon skin picker hands the kit a preset of items, which the buyer
 * later searches for the item that matches a bought weapon. The character skin picker prepares an
 * outfit per team on attach and applies the fitting one on each respawn signal.
 */
#include "match/bots/bot_weapons_buyer.h"

#include "engine/core/random.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/scene/engine.h"
#include "foundation/signals/scene_signal_bus.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/player/tutorial_player_object.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/round/shopping_zone.h"
#include "match/gameplay/view/player_character.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/net/global_events.h"
#include "match/net/net_templates.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/definitions/weapon_def.h"

#include <map>

namespace kovar {
namespace {

// Returns an empty handle when no such entity is in the match; OnEnter then treats the mode as
// None and buys nothing.
Handle<GameModeBombDefuseController> RoundController() {
    for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
        if (entity->GetTemplateId() == NetTemplates::GameModeBombDefuse) {
            return entity->GetComponent<GameModeBombDefuseController>();
        }
    }
    return nullptr;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

} // namespace

ShopTeam BotWeaponsBuyer::MyShopTeam() const {
    return State().Team.Get() == 0 ? ShopTeam::t : ShopTeam::ct;
}

void BotWeaponsBuyer::OnEnter(TriggerExtended& trigger) {
    // The entity must be found before its ownership can be asked. Only the owner goes on, so other
    // peers do not buy for the same bot.
    if (detached || !FindEntity() || !GetEntity().IsOwner()) {
        return;
    }
    const Handle<ShoppingZone> zone = trigger.GetComponent<ShoppingZone>();
    // The running check keeps a bot that leaves and re-enters the zone during the wait from
    // starting a second purchase.
    if (!zone || static_cast<int>(zone->Team) != State().Team.Get() || _buyRoutine.IsRunning()) {
        return;
    }
    const Handle<GameModeBombDefuseController> controller = RoundController();
    const RoundMode mode = controller ? controller->CurrentMode() : RoundMode::None;
    if (mode != RoundMode::WarmingUp && mode != RoundMode::BuyWeapons) {
        return;
    }
    _buyRoutine = StartRoutine(BuyRoutine());
}

void BotWeaponsBuyer::Detached() {
    // The flag stays set, so a zone entered afterwards starts no new routine.
    detached = true;
    _buyRoutine.Stop();
}

void BotWeaponsBuyer::OnDestroy() {
    detached = true;
    _buyRoutine.Stop();
}

Routine BotWeaponsBuyer::BuyRoutine() {
    // The wait is in whole seconds, with the upper bound left out: 1, 2, 3 or 4.
    co_await WaitRealSeconds{static_cast<float>(GlobalRandom().RangeInt(1, 5))};
    if (!detached) {
        Buy();
    }
}

// Reads weapon and money at the time of the call, so what changed during the wait counts.
// Primaries come first; a secondary is considered only when no primary fits the money, the team
// and the name filter.
void BotWeaponsBuyer::Buy() {
    if (!weaponDefs || !playerWeaponKit) {
        return;
    }
    ITutorialPlayerState& state = State();
    // An item id above 0 means that the primary slot is taken.
    if (state.PrimaryWeapon.ItemId.Get() > 0) {
        return;
    }
    const int money = state.Money.Get();
    const ShopTeam team = MyShopTeam();
    std::vector<const WeaponDef*> primaries;
    for (const WeaponDef& weapon : *weaponDefs) {
        if (weapon.WeaponType == WeaponType::Primary && weapon.PriceInBattle <= money &&
            (weapon.ShopTeam == team || weapon.ShopTeam == ShopTeam::both) &&
            !Contains(weapon.LocalizationKey, "debug") && !Contains(weapon.LocalizationKey, "test")) {
            primaries.push_back(&weapon);
        }
    }
    if (!primaries.empty()) {
        BuyInto(*GlobalRandom().Pick(primaries));
        return;
    }
    // Drawn before the secondaries are gathered, so the roll uses up one number of the shared
    // generator whether or not any is affordable.
    const float roll = GlobalRandom().Value();
    std::vector<const WeaponDef*> secondaries;
    for (const WeaponDef& weapon : *weaponDefs) {
        if (weapon.WeaponType == WeaponType::Secondary && weapon.PriceInBattle <= money &&
            (weapon.ShopTeam == team || weapon.ShopTeam == ShopTeam::both) &&
            !Contains(weapon.LocalizationKey, "debug")) {
            secondaries.push_back(&weapon);
        }
    }
    // Passes for about one roll in three; otherwise the bot keeps its money.
    if (roll > 0.66f && !secondaries.empty()) {
        BuyInto(*GlobalRandom().Pick(secondaries));
    }
}

// Finds the kit's preset item for the weapon, then pays and equips. The caller has already
// filtered by price, so the money cannot go below zero: 800 with a price of 800 leaves 0.
void BotWeaponsBuyer::BuyInto(const WeaponDef& weapon) {
    // Stays -1 when no preset item belongs to this weapon; CanSetWeapon then decides whether the
    // weapon can go in without one.
    int item = -1;
    for (const ItemDef* each : playerWeaponKit->weaponItemsPreset()) {
        if (each && each->UserDataId == weapon.Id) {
            item = each->IdNumber;
            break;
        }
    }
    // Checked before the money goes: a weapon that cannot be put in leaves the bot as it was.
    if (!PlayerWeaponKit::CanSetWeapon(weapon.IdNumber, item)) {
        return;
    }
    State().Money = State().Money.Get() - weapon.PriceInBattle;
    playerWeaponKit->SetWeapon(weapon.IdNumber, item);
}

void BotPlayerWeaponSkin::Wake() {
    BuildUp();
    if (_playerEntity) {
        _playerEntity->onControlGained.Subscribe(this, [this] { OnControlGained(); });
    }
}

void BotPlayerWeaponSkin::OnControlGained() {
    if (!_itemDefs || !_playerEntity || !_playerWeaponKit) {
        return;
    }
    const std::string tag = _playerEntity->State().Team.Get() == 1 ? "ct" : "t";
    // The map sorts its keys, so this list keeps the weapons in the order of the definitions. The
    // random draws follow it, and a weapon enters it once, with its first item.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const ItemDef*>> groups;
    for (const ItemDef& item : *_itemDefs) {
        if (item.Class != ItemDef::WEAPON_TAG || !item.HasTag(tag)) {
            continue;
        }
        auto& group = groups[item.UserDataId];
        if (group.empty()) {
            order.push_back(item.UserDataId);
        }
        group.push_back(&item);
    }
    // Only seen: a draw of its own, which leaves the match's numbers as they were.
    Random random(_playerEntity->NetEntity().Id().Value);
    // The generator is seeded with the entity's id, so the same id, team and definitions give the
    // same preset. Each weapon in the order has at least one item, so no pick is made from an
    // empty group.
    std::vector<const ItemDef*> preset;
    for (const std::string& weapon : order) {
        preset.push_back(random.Pick(groups[weapon]));
    }
    _playerWeaponKit->SetWeaponItemsPreset(std::move(preset));
}

void BotPlayerCharacterSkin::Wake() {
    BuildUp();
    if (!_playerEntity) {
        return;
    }
    // Subscribed before the check below, so an attach is caught whether it comes before or after
    // this Wake.
    _playerEntity->onPreAttached.Subscribe(this, [this] { OnAttached(); });
    // Woken after the attach: the event has been and gone.
    if (_playerEntity->IsAttached()) {
        OnAttached();
    }
}

void BotPlayerCharacterSkin::OnDestroy() {
    if (_playerEntity) {
        _playerEntity->onPreAttached.Unsubscribe(this);
    }
    if (_sceneSignalBus) {
        _sceneSignalBus->UnSubscribeFromAll(this);
    }
}

// Prepares the outfits and the respawn subscription, each behind its own flag, because Wake and
// the event can both lead here. Nothing is put on yet: that waits for a respawn signal.
void BotPlayerCharacterSkin::OnAttached() {
    if (!_playerEntity || !_playerEntity->NetEntity().IsOwner()) {
        return;
    }
    // A second attach keeps the outfits: a bot wears the same two for its whole life.
    if (!_picked) {
        _picked = true;
        _botCharacterSkinDict["t"] = CreateBotCharacterSkin("t");
        _botCharacterSkinDict["ct"] = CreateBotCharacterSkin("ct");
    }
    if (_sceneSignalBus && !_subscribed) {
        _subscribed = true;
        _sceneSignalBus->Subscribe(this, &BotPlayerCharacterSkin::OnRespawn);
    }
}

// Builds one outfit: the team's default character with one random item for each SubClass. It needs
// _playerEntity for the seed, which OnAttached checks beforehand. The seed is twice the id, plus
// one for "ct", so id 7 draws from 14 and 15 and its two outfits are picked independently.
CharacterSkin BotPlayerCharacterSkin::CreateBotCharacterSkin(std::string_view teamTag) {
    if (!_itemDefs) {
        return CharacterSkin::Empty();
    }
    CharacterSkin skin;
    skin.CharacterId = CollectionModuleUtils::GetDefaultCharacterSkin(*_itemDefs, teamTag).CharacterId;
    // Only seen: a draw of its own, which leaves the match's numbers as they were.
    Random random(_playerEntity->NetEntity().Id().Value * 2 + (teamTag == "ct" ? 1 : 0));
    // One draw decides for the whole outfit, so default and other items are not mixed. A SubClass
    // without an item of the chosen kind adds nothing.
    const bool useOnlyDefaultSkins = random.Value() < 0.66f;
    std::vector<std::string> order;
    std::map<std::string, std::vector<const ItemDef*>> groups;
    for (const ItemDef& item : *_itemDefs) {
        if (item.Class != ItemDef::SKIN_TAG || !item.HasTag(teamTag) || item.IsDefault != useOnlyDefaultSkins) {
            continue;
        }
        auto& group = groups[item.SubClass];
        if (group.empty()) {
            order.push_back(item.SubClass);
        }
        group.push_back(&item);
    }
    for (const std::string& subClass : order) {
        skin.EquippedItems.push_back(random.Pick(groups[subClass])->Id);
    }
    return skin;
}

// Puts on the prepared outfit of the current team. Without the entity, the character or the item
// definitions, the character keeps what it wears.
void BotPlayerCharacterSkin::UpdateCharacterSkin() {
    if (!_playerEntity || !_playerCharacter || !_itemsById) {
        return;
    }
    int team = _playerEntity->State().Team.Get();
    // Once control is gained, the player object's record, if there is one, takes precedence over
    // the team in the entity's state.
    if (_playerEntity->IsControlGained()) {
        if (const Handle<TutorialPlayerObject> record = _playerEntity->PlayerObject()) {
            team = record->Team();
        }
    }
    // The dictionary holds only "t" and "ct"; a team with another tag finds no outfit, and the
    // character stays as it is.
    const auto found = _botCharacterSkinDict.find(PlayerTeamTag::GetTag(static_cast<PlayerTeam>(team)));
    if (found == _botCharacterSkinDict.end()) {
        return;
    }
    const std::vector<int> numbers = CollectionModuleUtils::GetItemIdNumList(*_itemsById, found->second.EquippedItems);
    _playerCharacter->SetCharacterSkin(numbers);
}

void BotPlayerCharacterSkin::OnRespawn(const RespawnSignal& /*signal*/) {
    UpdateCharacterSkin();
}

} // namespace kovar
