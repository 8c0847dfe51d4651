/*
 * Gives a listener one empty OnEvent overload for each of the match's global events, so that a
 * derived class overrides just what it needs. It is built as the entity listener is, but on
 * net::GlobalListener, and so is tied to no entity: a handler learns whom an event concerns from
 * the ids in the event, where it has them. Server announcements and peers' requests come through
 * the same class, so the handlers that a class overrides decide which side of the exchange it
 * serves.
 */
#pragma once

#include "engine/net/event_listener.h"
#include "engine/net/global_listener.h"

namespace kovar {

struct BombExploded;
struct BuyWeapon;
struct DefusingFinished;
struct JoinPlayerLog;
struct KillLogEvent;
struct PlayerActivityEvent;
struct PlayerCreated;
struct PlayerLeave;
struct PurchaseRefused;
struct RebalanceNotifyEvent;
struct RemoveSlotReservation;
struct RequireBonusEvent;
struct RespawnSignal;
struct RoundEndEvent;
struct SetPlayerTeam;
struct SwitchPlayerTeam;

using IKillLogEventListener = net::EventListener<KillLogEvent>;
using IJoinPlayerLogListener = net::EventListener<JoinPlayerLog>;
using IPlayerLeaveListener = net::EventListener<PlayerLeave>;
using IRemoveSlotReservationListener = net::EventListener<RemoveSlotReservation>;
using ISetPlayerTeamListener = net::EventListener<SetPlayerTeam>;
using IBombExplodedListener = net::EventListener<BombExploded>;
using IRespawnSignalListener = net::EventListener<RespawnSignal>;
using IBuyWeaponListener = net::EventListener<BuyWeapon>;
using IPurchaseRefusedListener = net::EventListener<PurchaseRefused>;
using IPlayerCreatedListener = net::EventListener<PlayerCreated>;
using ISwitchPlayerTeamListener = net::EventListener<SwitchPlayerTeam>;
using IRebalanceNotifyEventListener = net::EventListener<RebalanceNotifyEvent>;
using IRequireBonusEventListener = net::EventListener<RequireBonusEvent>;
using IPlayerActivityEventListener = net::EventListener<PlayerActivityEvent>;
using IRoundEndEventListener = net::EventListener<RoundEndEvent>;
/// Also declared with the entity events, as which it is heard too.
using IDefusingFinishedListener = net::EventListener<DefusingFinished>;

/// Hears the match's global events. Override the handlers that you need.
class GlobalEventListener : public net::GlobalListener,
                            public IKillLogEventListener,
                            public IJoinPlayerLogListener,
                            public IPlayerLeaveListener,
                            public IRemoveSlotReservationListener,
                            public ISetPlayerTeamListener,
                            public IDefusingFinishedListener,
                            public IBombExplodedListener,
                            public IRespawnSignalListener,
                            public IBuyWeaponListener,
                            public IPurchaseRefusedListener,
                            public IPlayerCreatedListener,
                            public ISwitchPlayerTeamListener,
                            public IRebalanceNotifyEventListener,
                            public IRequireBonusEventListener,
                            public IPlayerActivityEventListener,
                            public IRoundEndEventListener {
public:
    // WeaponId is negative for a suicide (-1) or the bomb (-2), and Killer can be zero, so test
    // both before any lookup.
    void OnEvent(const KillLogEvent&) override {}
    void OnEvent(const JoinPlayerLog&) override {}
    void OnEvent(const PlayerLeave&) override {}
    void OnEvent(const RemoveSlotReservation&) override {}
    // Unlike SwitchPlayerTeam, this request names no player, because it asks for one; the handler
    // can't learn from its fields who is asking.
    void OnEvent(const SetPlayerTeam&) override {}
    // Of the events handled here, only this one is raised on an entity as well;
    // EntityEventListenerBase has the handler for that.
    void OnEvent(const DefusingFinished&) override {}
    void OnEvent(const BombExploded&) override {}
    void OnEvent(const RespawnSignal&) override {}
    void OnEvent(const BuyWeapon&) override {}
    // ItemId is a skin item for a primary or secondary weapon but the grenade's own number for a
    // grenade, so a handler must know the type of the refused weapon before it reads the field.
    void OnEvent(const PurchaseRefused&) override {}
    void OnEvent(const PlayerCreated&) override {}
    void OnEvent(const SwitchPlayerTeam&) override {}
    void OnEvent(const RebalanceNotifyEvent&) override {}
    void OnEvent(const RequireBonusEvent&) override {}
    void OnEvent(const PlayerActivityEvent&) override {}
    void OnEvent(const RoundEndEvent&) override {}
};

} // namespace kovar
