/*
 * Owns the server's player records in one per-engine list and changes that list in just a few
 * places. CreatePlayer builds a record, appends it, raises the change event for humans and then
 * announces the player over the network; DestroyPlayer takes the record off the list first and
 * destroys its entity afterwards. Lists and counts are computed from the records on each call, so
 * a team switch needs no bookkeeping. Callers receive handles, while ownership stays in the list.
 * Its order matters to the lookups that return the first match.
 */
#include "match/gameplay/player/tutorial_player_object_registry.h"

#include "engine/core/console.h"
#include "engine/net/connection.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/scene/engine.h"
#include "engine/scene/per_engine.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/net/global_events.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"

#include <any>
#include <memory>

namespace kovar {
namespace {

// The unique pointers own the records, so erasing an entry ends the record but not its entity,
// whose removal takes a call to TutorialPlayerObject::Destroy.
struct RegistryData {
    std::vector<std::unique_ptr<TutorialPlayerObject>> Players;
    Event<> OnUserPlayersChanged;
};

PerEngine<RegistryData> registry;

// Returns handles in a new vector, in creation order, so a caller may create or destroy players
// while walking the result.
template <class Filter>
std::vector<Handle<TutorialPlayerObject>> Select(Filter filter) {
    std::vector<Handle<TutorialPlayerObject>> selected;
    for (const auto& player : registry->Players) {
        if (filter(*player)) {
            selected.emplace_back(player.get());
        }
    }
    return selected;
}

template <class Filter>
int Count(Filter filter) {
    return static_cast<int>(
        std::ranges::count_if(registry->Players, [&](const auto& player) { return filter(*player); }));
}

// Judged by the entity's template, so a record whose entity is gone is neither a user nor a bot
// here, although its IsBot flag still answers.
bool IsUser(const TutorialPlayerObject& player) {
    return player.Entity() && player.Entity()->GetTemplateId() == NetTemplates::TutorialPlayer;
}

bool IsBotTemplate(const TutorialPlayerObject& player) {
    return player.Entity() && EntityUtils::IsBot(*player.Entity());
}

Handle<TutorialPlayerObject> PickRandom(const std::vector<Handle<TutorialPlayerObject>>& players) {
    if (players.empty()) {
        return nullptr;
    }
    // The size is passed as the upper bound, so this relies on RangeInt excluding it: three
    // players give index 0, 1 or 2.
    return players[static_cast<std::size_t>(GlobalRandom().RangeInt(0, static_cast<int>(players.size())))];
}

// Hands ownership to the caller, so the record outlives its place in the list and Destroy can
// still be called on it. A player who is not listed gives null, and DestroyPlayer then does
// nothing.
std::unique_ptr<TutorialPlayerObject> Remove(const TutorialPlayerObject* player) {
    auto& players = registry->Players;
    const auto found = std::ranges::find_if(players, [&](const auto& owned) { return owned.get() == player; });
    if (found == players.end()) {
        return nullptr;
    }
    std::unique_ptr<TutorialPlayerObject> removed = std::move(*found);
    players.erase(found);
    if (!removed->IsBot()) {
        // Listeners run with the player already off the list but his entity not yet destroyed,
        // since DestroyPlayer calls Destroy later.
        registry->OnUserPlayersChanged.Raise();
    }
    return removed;
}

} // namespace

Event<>& TutorialPlayerObjectRegistry::onUserPlayersChanged() {
    return registry->OnUserPlayersChanged;
}

std::vector<Handle<TutorialPlayerObject>> TutorialPlayerObjectRegistry::AllPlayers() {
    return Select([](const TutorialPlayerObject&) { return true; });
}

std::vector<Handle<TutorialPlayerObject>> TutorialPlayerObjectRegistry::UserPlayers() {
    return Select(IsUser);
}

std::vector<Handle<TutorialPlayerObject>> TutorialPlayerObjectRegistry::BotPlayers() {
    return Select(IsBotTemplate);
}

std::vector<Handle<TutorialPlayerObject>> TutorialPlayerObjectRegistry::RedTeamPlayers() {
    return Select([](const TutorialPlayerObject& player) { return player.Team() == 0; });
}

std::vector<Handle<TutorialPlayerObject>> TutorialPlayerObjectRegistry::BlueTeamPlayers() {
    return Select([](const TutorialPlayerObject& player) { return player.Team() == 1; });
}

int TutorialPlayerObjectRegistry::playersAmount() {
    return static_cast<int>(registry->Players.size());
}

int TutorialPlayerObjectRegistry::usersAmount() {
    return Count(IsUser);
}

int TutorialPlayerObjectRegistry::botsAmount() {
    return Count(IsBotTemplate);
}

int TutorialPlayerObjectRegistry::redTeamAmount() {
    return Count([](const TutorialPlayerObject& player) { return player.Team() == 0; });
}

// The team counts split humans from bots by the record's flag, not by the entity as usersAmount
// and botsAmount do.
int TutorialPlayerObjectRegistry::redTeamBotsAmount() {
    return Count([](const TutorialPlayerObject& player) { return player.Team() == 0 && player.IsBot(); });
}

int TutorialPlayerObjectRegistry::redTeamUsersAmount() {
    return Count([](const TutorialPlayerObject& player) { return player.Team() == 0 && !player.IsBot(); });
}

int TutorialPlayerObjectRegistry::blueTeamAmount() {
    return Count([](const TutorialPlayerObject& player) { return player.Team() == 1; });
}

int TutorialPlayerObjectRegistry::blueTeamBotsAmount() {
    return Count([](const TutorialPlayerObject& player) { return player.Team() == 1 && player.IsBot(); });
}

int TutorialPlayerObjectRegistry::blueTeamUsersAmount() {
    return Count([](const TutorialPlayerObject& player) { return player.Team() == 1 && !player.IsBot(); });
}

Handle<TutorialPlayerObject> TutorialPlayerObjectRegistry::CreateClientPlayer(net::Connection& connection, int team,
                                                                              bool hideTillRespawn) {
    return CreatePlayer(&connection, NetTemplates::TutorialPlayer, team, hideTillRespawn);
}

Handle<TutorialPlayerObject> TutorialPlayerObjectRegistry::CreateServerPlayer(int team, bool hideTillRespawn) {
    return CreatePlayer(nullptr, NetTemplates::TutorialPlayer, team, hideTillRespawn);
}

Handle<TutorialPlayerObject> TutorialPlayerObjectRegistry::CreateServerBot(int team, bool hideTillRespawn) {
    return CreatePlayer(nullptr, NetTemplates::BotPlayer, team, hideTillRespawn);
}

Handle<TutorialPlayerObject> TutorialPlayerObjectRegistry::CreatePlayer(net::Connection* connection,
                                                                        net::TemplateId templateId, int team,
                                                                        bool hideTillRespawn) {
    // If the constructor throws, for instance because the team has no spawn point, nothing has
    // been listed yet and the registry stays as it was.
    auto player = std::make_unique<TutorialPlayerObject>(connection, templateId, team, hideTillRespawn);
    const Handle<TutorialPlayerObject> handle(player.get());
    // Read before the move below, which leaves the local pointer null; the handle above is taken
    // early for the same reason.
    const bool isUser = !player->IsBot();
    registry->Players.push_back(std::move(player));
    if (isUser) {
        registry->OnUserPlayersChanged.Raise();
    }
    SendPlayerCreatedEvent(*handle, team);
    return handle;
}

void TutorialPlayerObjectRegistry::SendPlayerCreatedEvent(const TutorialPlayerObject& player, int team) {
    auto created = PlayerCreated::Create(net::GlobalTargets::Everyone);
    created.Team = team;
    created.Player = player.Entity()->Id();
    created.Send();
}

void TutorialPlayerObjectRegistry::DestroyPlayer(const Handle<TutorialPlayerObject>& player) {
    if (std::unique_ptr<TutorialPlayerObject> removed = Remove(player.Get())) {
        removed->Destroy();
    }
}

void TutorialPlayerObjectRegistry::DestroyPlayer(const net::Connection& connection) {
    if (const Handle<TutorialPlayerObject> player = GetPlayer(connection)) {
        DestroyPlayer(player);
    }
}

void TutorialPlayerObjectRegistry::DestroyServerBot(int team) {
    for (const auto& player : registry->Players) {
        if (player->IsBot() && player->Team() == team) {
            // Erases from the list being walked, which invalidates the loop's iterators, so the
            // return must follow at once.
            DestroyPlayer(Handle<TutorialPlayerObject>(player.get()));
            return;
        }
    }
}

Handle<TutorialPlayerObject> TutorialPlayerObjectRegistry::GetPlayer(const net::Entity& entity) {
    for (const auto& player : registry->Players) {
        if (player->Entity() == &entity) {
            return player.get();
        }
    }
    return nullptr;
}

Handle<TutorialPlayerObject> TutorialPlayerObjectRegistry::GetPlayer(const net::Connection& connection) {
    for (const auto& player : registry->Players) {
        if (player->Connection() == &connection) {
            return player.get();
        }
    }
    return nullptr;
}

Handle<TutorialPlayerObject> TutorialPlayerObjectRegistry::GetTutorialPlayer(const net::Connection* connection) {
    if (!connection) {
        return ServerPlayer();
    }
    // The pointer form of any_cast gives null instead of throwing when UserData is empty or holds
    // another type. TutorialPlayerObject's constructor puts the handle there.
    if (const auto* player = std::any_cast<Handle<TutorialPlayerObject>>(&connection->UserData)) {
        return *player;
    }
    return nullptr;
}

Handle<TutorialPlayerObject> TutorialPlayerObjectRegistry::ServerPlayer() {
    for (const auto& player : registry->Players) {
        if (!player->Connection()) {
            return player.get();
        }
    }
    return nullptr;
}

void TutorialPlayerObjectRegistry::SwitchPlayerTeam(const Handle<net::Entity>& entity, bool keepInventory,
                                                    bool forceRespawn) {
    if (!entity) {
        Console::Error("CANNOT RESOLVE NULL ENTITY");
        return;
    }
    const Handle<TutorialPlayerObject> player = GetPlayer(*entity);
    if (!player) {
        Console::Error("COULDN'T IDENTIFY PLAYER OBJECT OF ENTITY");
        return;
    }
    SwitchPlayerTeam(*player, keepInventory, forceRespawn);
}

void TutorialPlayerObjectRegistry::SwitchPlayerTeam(TutorialPlayerObject& player, bool /*keepInventory*/,
                                                    bool forceRespawn) {
    ITutorialPlayerState& state = player.State();
    if (state.Team.Get() == 1) {
        state.Team = 0;
    } else {
        // Reached from any team number but 1. Only this direction drops the bomb into the world,
        // and it must do so before HasBomb is cleared below, or the test would fail and the bomb
        // would vanish.
        state.Team = 1;
        if (state.HasBomb.Get()) {
            DropBomb(player);
        }
    }
    // A defender cannot carry the bomb, nor go on defusing from the other side.
    state.HasBomb = false;
    state.Defusing = false;
    // Raised once team and bomb are settled, so listeners that recount the teams get the new
    // numbers.
    registry->OnUserPlayersChanged.Raise();
    state.LimitTeamSwitch = true;
    if (forceRespawn) {
        // Passes true so that LimitTeamSwitch stays set; RespawnAll passes false and thereby lifts
        // the limit.
        player.Spawn(true, false);
    }
}

// Walks the copy from AllPlayers, so a respawn that changes the list cannot break the loop, and
// tests each handle because a record may have gone meanwhile.
void TutorialPlayerObjectRegistry::RespawnAll(bool forceReset) {
    for (const Handle<TutorialPlayerObject>& player : AllPlayers()) {
        if (player) {
            player->Spawn(false, forceReset);
        }
    }
}

// Raises no onUserPlayersChanged, unlike the removal of a single human.
void TutorialPlayerObjectRegistry::CleanRegistry() {
    // The records go, but not their entities: those belong to the match that is being left.
    registry->Players.clear();
}

Handle<TutorialPlayerObject> TutorialPlayerObjectRegistry::GetRandomTerrorist() {
    return PickRandom(RedTeamPlayers());
}

Handle<TutorialPlayerObject> TutorialPlayerObjectRegistry::GetRandomLivingTerrorist() {
    return PickRandom(
        Select([](const TutorialPlayerObject& player) { return player.Team() == 0 && player.IsLiving(); }));
}

// Leaves the player's HasBomb as it is; SwitchPlayerTeam and TutorialPlayerObject::Destroy clear
// it themselves.
void TutorialPlayerObjectRegistry::DropBomb(const TutorialPlayerObject& player) {
    net::Network::Current().Instantiate(NetTemplates::PickableBomb, player.Entity()->Object().Position());
}

} // namespace kovar
