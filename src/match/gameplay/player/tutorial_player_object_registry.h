#pragma once

#include "engine/core/event.h"
#include "match/gameplay/player/tutorial_player_object.h"

#include <vector>

namespace kovar {

/// The server's players, one record each, in creation order. Only a server (dedicated, or a local host) fills it; on
/// a pure client it stays empty. It lives for the engine and outlives scene loads: leaving a match clears it.
class TutorialPlayerObjectRegistry final {
public:
    TutorialPlayerObjectRegistry() = delete;

    /// When a human record comes or goes, and at every team switch.
    static Event<>& onUserPlayersChanged();

    static std::vector<Handle<TutorialPlayerObject>> AllPlayers();
    static std::vector<Handle<TutorialPlayerObject>> UserPlayers();
    static std::vector<Handle<TutorialPlayerObject>> BotPlayers();
    static std::vector<Handle<TutorialPlayerObject>> RedTeamPlayers();
    static std::vector<Handle<TutorialPlayerObject>> BlueTeamPlayers();

    static int playersAmount();
    static int usersAmount();
    static int botsAmount();
    static int redTeamAmount();
    static int redTeamBotsAmount();
    static int redTeamUsersAmount();
    static int blueTeamAmount();
    static int blueTeamBotsAmount();
    static int blueTeamUsersAmount();

    /// Each sends PlayerCreated to everyone.
    static Handle<TutorialPlayerObject> CreateClientPlayer(net::Connection& connection, int team, bool hideTillRespawn);
    static Handle<TutorialPlayerObject> CreateServerPlayer(int team, bool hideTillRespawn);
    static Handle<TutorialPlayerObject> CreateServerBot(int team, bool hideTillRespawn);

    static void DestroyPlayer(const Handle<TutorialPlayerObject>& player);
    /// The connection's record, if it has one.
    static void DestroyPlayer(const net::Connection& connection);
    /// The first bot of the team, if there is one.
    static void DestroyServerBot(int team);

    static Handle<TutorialPlayerObject> GetPlayer(const net::Entity& entity);
    /// The connection's record, or null.
    static Handle<TutorialPlayerObject> GetPlayer(const net::Connection& connection);
    /// With no connection, ServerPlayer.
    static Handle<TutorialPlayerObject> GetTutorialPlayer(const net::Connection* connection);
    /// The first record without a connection: the host's own player if it came before any bot.
    static Handle<TutorialPlayerObject> ServerPlayer();

    /// Logs an error and does nothing for no entity, or one without a record.
    static void SwitchPlayerTeam(const Handle<net::Entity>& entity, bool keepInventory, bool forceRespawn);
    /// Defenders become attackers, anyone else defenders. The weapons stay with the player.
    static void SwitchPlayerTeam(TutorialPlayerObject& player, bool keepInventory, bool forceRespawn);

    static void RespawnAll(bool forceReset);
    /// Forgets every record without destroying anything.
    static void CleanRegistry();
    /// Any attacker, alive or dead; null if there is none.
    static Handle<TutorialPlayerObject> GetRandomTerrorist();
    /// A living attacker in play; null if there is none.
    static Handle<TutorialPlayerObject> GetRandomLivingTerrorist();

    /// For the records: a dropped bomb where the player stands.
    static void DropBomb(const TutorialPlayerObject& player);

private:
    static Handle<TutorialPlayerObject> CreatePlayer(net::Connection* connection, net::TemplateId templateId, int team,
                                                     bool hideTillRespawn);
    static void SendPlayerCreatedEvent(const TutorialPlayerObject& player, int team);
};

} // namespace kovar
