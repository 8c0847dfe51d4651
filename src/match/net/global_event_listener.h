#pragma once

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
struct RebalanceNotifyEvent;
struct RemoveSlotReservation;
struct RequireBonusEvent;
struct RespawnSignal;
struct RoundEndEvent;
struct SetPlayerTeam;
struct SwitchPlayerTeam;

/// Hears the match's global events. Override the handlers that you need.
class GlobalEventListener : public net::GlobalListener {
public:
    virtual void OnEvent(const KillLogEvent&) {}
    virtual void OnEvent(const JoinPlayerLog&) {}
    virtual void OnEvent(const PlayerLeave&) {}
    virtual void OnEvent(const RemoveSlotReservation&) {}
    virtual void OnEvent(const SetPlayerTeam&) {}
    virtual void OnEvent(const DefusingFinished&) {}
    virtual void OnEvent(const BombExploded&) {}
    virtual void OnEvent(const RespawnSignal&) {}
    virtual void OnEvent(const BuyWeapon&) {}
    virtual void OnEvent(const PlayerCreated&) {}
    virtual void OnEvent(const SwitchPlayerTeam&) {}
    virtual void OnEvent(const RebalanceNotifyEvent&) {}
    virtual void OnEvent(const RequireBonusEvent&) {}
    virtual void OnEvent(const PlayerActivityEvent&) {}
    virtual void OnEvent(const RoundEndEvent&) {}
};

} // namespace kovar
