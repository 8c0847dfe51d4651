#include "match/gameplay/events/global_server_callbacks.h"

#include "engine/core/console.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/scene/time.h"
#include "match/connection/game_server_parameters.h"
#include "match/connection/game_server_state_report.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/events/client_log_budget.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/round_watch.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/round/shopping_zone.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/gameplay/weapons/player_weapon_drop.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/net/global_events.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"

#include <algorithm>

namespace kovar {
namespace {

Handle<TutorialPlayerObject> RecordOf(net::NetworkId id) {
    const Handle<net::Entity> entity = net::Network::Current().FindEntity(id);
    return entity ? TutorialPlayerObjectRegistry::GetPlayer(*entity) : nullptr;
}

bool HasHostPlayer() {
    return std::ranges::any_of(
        TutorialPlayerObjectRegistry::AllPlayers(),
        [](const Handle<TutorialPlayerObject>& player) { return player && !player->Connection() && !player->IsBot(); });
}

/// A respawn on request is the business of the warm-up only: in a round it would raise the dead.
bool RespawnOnRequestAllowed() {
    const RoundMode mode = RoundWatch::Mode().value_or(RoundMode::None);
    return mode == RoundMode::None || mode == RoundMode::WarmingUp;
}

/// In a round a player switches sides only from death. The settings screen has a living one die first, as by his own
/// hand; for a client that skips that he dies here, and drops the bomb as at any death. False if he did not die.
bool DiesBeforeSwitching(const TutorialPlayerObject& player) {
    if (!player.State().Dead.Get() && player.DamageController()) {
        player.DamageController()->Suicide();
    }
    return player.State().Dead.Get();
}

/// Whether a player who joins now waits hidden for the next respawn. The round decides, not the client's word: else one
/// who died in a round could leave and join again to be back in it. But a choice made in the buying phase may arrive
/// just after it, so a client that asks to play is heeded in the battle's first ShoppingZone::PurchaseLatencyGrace,
/// as a purchase is. That is too soon for one who died in the battle to have left, loaded the map again and chosen.
bool JoinsHidden(bool asksToBeHidden) {
    const RoundMode mode = RoundWatch::Mode().value_or(RoundMode::None);
    if (!GameModeBombDefuseController::PlayerShouldJoinAsHidden(mode)) {
        return false;
    }
    return asksToBeHidden || mode != RoundMode::Battle ||
           RoundWatch::SecondsInMode() >= ShoppingZone::PurchaseLatencyGrace;
}

} // namespace

GlobalServerCallbacks::GlobalServerCallbacks() = default;
GlobalServerCallbacks::~GlobalServerCallbacks() = default;

void GlobalServerCallbacks::Wake() {
    BuildUp();
    if (_gameServerParameters) {
        _stateReporter = std::make_unique<GameServerStateReporter>(*_gameServerParameters);
    }
}

void GlobalServerCallbacks::Start() {
    if (_stateReporter) {
        StartRoutine(_stateReporter->Run());
    }
}

void GlobalServerCallbacks::PhysicsStep() {
    // The steps that follow a command are where the zones hear that its player has come or gone.
    for (HeldPurchase& held : _held) {
        if (held.Placed) {
            continue;
        }
        const std::optional<net::Entity::CommandProgress> commands =
            held.Buyer ? held.Buyer->ReceivedCommandProgress() : std::nullopt;
        held.Placed = !commands || commands->Grant != held.Grant || commands->Ran >= held.AfterCommand;
    }
}

void GlobalServerCallbacks::Update() {
    JudgeHeldPurchases();
    if (_stateReporter && NetHeadlessUtils::IsDedicatedServer()) {
        _stateReporter->Tick();
    }
}

void GlobalServerCallbacks::JudgeHeldPurchases() {
    std::vector<BuyWeapon> due;
    std::vector<net::NetworkId> waiting;
    std::erase_if(_held, [&](HeldPurchase& held) {
        const net::NetworkId buyer = held.Event.PlayerNetworkId;
        if (!held.Buyer) {
            return true; // he has left
        }
        if (std::ranges::find(waiting, buyer) != waiting.end() ||
            (!held.Placed && Time::Now() - held.Since < ShoppingZone::PurchaseLatencyGrace)) {
            waiting.push_back(buyer);
            return false;
        }
        due.push_back(std::move(held.Event));
        return true;
    });
    for (const BuyWeapon& event : due) {
        Judge(event);
    }
}

bool GlobalServerCallbacks::FreeWeaponIsDue(const TutorialPlayerObject& player, const WeaponDef& weapon) {
    const Handle<net::Entity>& entity = player.Entity();
    const Handle<PlayerAccessPoint> access = PlayerAccessPoint::Of(*entity);
    // The pistol that the client takes at a respawn that left him without one.
    PlayerWeaponSlot* secondary =
        access && access->PlayerWeaponKit ? access->PlayerWeaponKit->secondaryWeapon() : nullptr;
    return weapon.IdNumber == PlayerWeaponKit::DefaultSecondaryWeaponIdNum() && secondary && secondary->WeaponId() < 1;
}

bool GlobalServerCallbacks::AlreadyPickedUp(const TutorialPlayerObject& player, const WeaponDef& weapon) {
    const Handle<PlayerWeaponPicker> picker = player.Entity()->Object().GetComponentInChildren<PlayerWeaponPicker>();
    return picker && picker->TakePickedWeapon(weapon.IdNumber);
}

void GlobalServerCallbacks::OnEvent(const RemoveSlotReservation& event) {
    if (_stateReporter) {
        _stateReporter->RemoveSlotReservation(event.ReservationId);
    } else {
        GameServerStateReporter::RemoveReservation(event.ReservationId);
    }
}

int GlobalServerCallbacks::GetTeamIndex(const SetPlayerTeam& event) {
    if (!event.AutoSelect) {
        return event.Team;
    }
    return TutorialPlayerObjectRegistry::blueTeamAmount() < TutorialPlayerObjectRegistry::redTeamAmount() ? 1 : 0;
}

bool GlobalServerCallbacks::MayActFor(const net::NetworkEvent& event, const Handle<TutorialPlayerObject>& player) {
    if (event.FromSelf()) {
        return true;
    }
    return player && player->Connection() && player->Connection() == event.RaisedBy();
}

void GlobalServerCallbacks::OnEvent(const SetPlayerTeam& event) {
    const int team = GetTeamIndex(event);
    // Only the two teams exist, and every further choice would make another player.
    if (team > 1) {
        return;
    }
    if (const Handle<net::Connection>& connection = event.RaisedBy()) {
        if (!TutorialPlayerObjectRegistry::GetTutorialPlayer(connection.Get())) {
            TutorialPlayerObjectRegistry::CreateClientPlayer(*connection, team, JoinsHidden(event.HideTillRespawn));
        }
        return;
    }
    if (!NetHeadlessUtils::IsHeadlessMode() && !HasHostPlayer()) {
        TutorialPlayerObjectRegistry::CreateServerPlayer(team, JoinsHidden(event.HideTillRespawn));
    }
}

void GlobalServerCallbacks::OnEvent(const SwitchPlayerTeam& event) {
    const Handle<net::Entity> entity = net::Network::Current().FindEntity(event.Player);
    if (event.FromSelf()) {
        TutorialPlayerObjectRegistry::SwitchPlayerTeam(entity, event.KeepInventory, event.ForceRespawn);
        return;
    }
    const Handle<TutorialPlayerObject> player = RecordOf(event.Player);
    if (!MayActFor(event, player) || player->State().LimitTeamSwitch.Get()) {
        return;
    }
    const bool inRound = !RespawnOnRequestAllowed();
    if (inRound && !DiesBeforeSwitching(*player)) {
        return;
    }
    TutorialPlayerObjectRegistry::SwitchPlayerTeam(*player, event.KeepInventory, event.ForceRespawn && !inRound);
}

void GlobalServerCallbacks::OnEvent(const RequireBonusEvent& event) {
    const Handle<net::Entity> entity = net::Network::Current().FindEntity(event.PlayerId);
    if (!entity || !MayActFor(event, TutorialPlayerObjectRegistry::GetPlayer(*entity))) {
        return;
    }
    auto& state = entity->State<ITutorialPlayerState>();
    // Claimed once a match: the client asks when its player first appears, and repeats change nothing.
    if (state.BonusCash.Get()) {
        return;
    }
    Console::Warning("GlobalServerCallbacks SPOTTED RequireBonusEvent FOR {}", state.NickName.Get());
    state.BonusCash = true;
}

void GlobalServerCallbacks::OnEvent(const BuyWeapon& event) {
    const Handle<TutorialPlayerObject> player = event.FromSelf() ? nullptr : RecordOf(event.PlayerNetworkId);
    const Handle<net::Entity> buyer = player && MayActFor(event, player) ? player->Entity() : nullptr;
    const std::optional<net::Entity::CommandProgress> commands =
        buyer ? buyer->ReceivedCommandProgress() : std::nullopt;
    const bool behind = std::ranges::any_of(
        _held, [&](const HeldPurchase& held) { return held.Event.PlayerNetworkId == event.PlayerNetworkId; });
    if (commands && (behind || (!event.Free && commands->Arrived > commands->Ran))) {
        _held.push_back({.Event = event,
                         .Buyer = buyer,
                         .Grant = commands->Grant,
                         .AfterCommand = commands->Arrived,
                         .Since = Time::Now(),
                         .Placed = event.Free});
        return;
    }
    Judge(event);
}

void GlobalServerCallbacks::Judge(const BuyWeapon& event) {
    try {
        Buy(event);
    } catch (const std::exception& failure) {
        if (ClientLogBudget::Allows(event, "BuyWeapon: failed")) {
            Console::Error("Can't buy weapon: {} ", failure.what());
        }
    }
}

void GlobalServerCallbacks::Refuse(const BuyWeapon& event, const TutorialPlayerObject& player, const WeaponDef& weapon,
                                   PurchaseRefused::Reasons reason) {
    net::Connection* const client = event.RaisedBy().Get();
    if (!client) {
        return;
    }
    const ITutorialPlayerState& state = player.State();
    auto refused = PurchaseRefused::Create(*client);
    refused.WeaponId = weapon.IdNumber;
    refused.PlayerNetworkId = event.PlayerNetworkId;
    refused.Reason = reason;
    if (weapon.WeaponType == WeaponType::Grenade) {
        refused.ItemId = state.GrenadeId.Get();
    } else {
        const WeaponSlot& slot = weapon.WeaponType == WeaponType::Primary ? state.PrimaryWeapon : state.SecondaryWeapon;
        refused.ItemId = slot.ItemId.Get();
        refused.AmmoInClip = slot.AmmoInClip.Get();
    }
    refused.WeaponIndex = state.WeaponIndex.Get();
    refused.Send();
}

void GlobalServerCallbacks::Buy(const BuyWeapon& event) {
    const Handle<TutorialPlayerObject> player = RecordOf(event.PlayerNetworkId);
    if (!player) {
        if (ClientLogBudget::Allows(event, "BuyWeapon: no such player")) {
            Console::Warning("Player with network id {} not found", event.PlayerNetworkId);
        }
        return;
    }
    if (!MayActFor(event, player)) {
        return;
    }
    const WeaponDef* weapon = nullptr;
    if (_weaponDefs) {
        const auto found = std::ranges::find(*_weaponDefs, event.WeaponId, &WeaponDef::IdNumber);
        weapon = found == _weaponDefs->end() ? nullptr : &*found;
    }
    if (!weapon) {
        throw std::out_of_range(fmt::format("no weapon has the id number {}", event.WeaponId));
    }
    if (!PlayerWeaponKit::CanSetWeapon(event.WeaponId, event.ItemId)) {
        if (ClientLogBudget::Allows(event, "BuyWeapon: not a skin")) {
            Console::Warning("Item {} is not a skin of weapon {}: the purchase is refused", event.ItemId, weapon->Id);
        }
        Refuse(event, *player, *weapon, PurchaseRefused::Other);
        return;
    }
    ITutorialPlayerState& state = player->State();
    // The server's own requests, its bots' and the host's, are its own business.
    if (!event.FromSelf()) {
        // His client asks for what it picked up, as its own kit's change; here the pick-up itself made the swap.
        if (event.Free && AlreadyPickedUp(*player, *weapon)) {
            return;
        }
        if (event.Free && !FreeWeaponIsDue(*player, *weapon)) {
            if (ClientLogBudget::Allows(event, "BuyWeapon: not free")) {
                Console::Warning("{} asked for {} free, which no respawn or pick-up gives him: refused",
                                 state.NickName.Get(), weapon->Id);
            }
            Refuse(event, *player, *weapon, PurchaseRefused::Other);
            return;
        }
        if (!event.Free && !ShoppingZone::MaySell(*player->Entity(), *weapon)) {
            if (ClientLogBudget::Allows(event, "BuyWeapon: not here")) {
                Console::Warning("{} may not buy {} here: refused", state.NickName.Get(), weapon->Id);
            }
            Refuse(event, *player, *weapon, PurchaseRefused::NotInShoppingZone);
            return;
        }
    }
    if (state.Money.Get() < weapon->PriceInBattle && !event.Free) {
        Refuse(event, *player, *weapon, PurchaseRefused::NotEnoughMoney);
        return;
    }
    if (!event.Free) {
        state.Money = state.Money.Get() - weapon->PriceInBattle;
    }
    const Handle<PlayerAccessPoint> access = PlayerAccessPoint::Of(*player->Entity());
    if (access && access->PlayerWeaponKit) {
        access->PlayerWeaponKit->SetWeapon(event.WeaponId, event.ItemId);
    }
}

void GlobalServerCallbacks::Disconnected(net::Connection& connection) {
    const Handle<TutorialPlayerObject> player = TutorialPlayerObjectRegistry::GetTutorialPlayer(&connection);
    if (!player) {
        return;
    }
    if (player->Entity()) {
        auto leave = PlayerLeave::Create(net::GlobalTargets::Everyone);
        leave.Player = player->Entity()->Id();
        leave.PlayerNickname = player->State().NickName.Get();
        leave.Send();
    }
    TutorialPlayerObjectRegistry::DestroyPlayer(connection);
}

} // namespace kovar
