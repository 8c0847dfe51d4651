#pragma once

#include "engine/net/entity_behaviour.h"

namespace kovar {

struct DamageEvent;
struct DebugTeleport;
struct DefusingAborted;
struct DefusingFinished;
struct DefusingStarted;
struct FlashbangEvent;
struct LogRewardEvent;
struct PickDropEvent;
struct PlantingAborted;
struct PlantingFinished;
struct PlantingStarted;
struct SetPlayerCharacterSkin;
struct SetPlayerProfile;
struct SetPlayerShootingMode;
struct SuicideEvent;

class EntityEventListenerBase : public net::EntityBehaviourBase {
public:
    virtual void OnEvent(const SetPlayerProfile&) {}
    virtual void OnEvent(const DebugTeleport&) {}
    virtual void OnEvent(const PlantingStarted&) {}
    virtual void OnEvent(const PlantingFinished&) {}
    virtual void OnEvent(const PlantingAborted&) {}
    virtual void OnEvent(const DefusingAborted&) {}
    virtual void OnEvent(const DefusingFinished&) {}
    virtual void OnEvent(const DefusingStarted&) {}
    virtual void OnEvent(const SetPlayerCharacterSkin&) {}
    virtual void OnEvent(const DamageEvent&) {}
    virtual void OnEvent(const SuicideEvent&) {}
    virtual void OnEvent(const FlashbangEvent&) {}
    virtual void OnEvent(const LogRewardEvent&) {}
    virtual void OnEvent(const PickDropEvent&) {}
    virtual void OnEvent(const SetPlayerShootingMode&) {}
};

/// A behaviour that also hears the events raised on its entity. Override the handlers that you need.
template <class TState = net::EntityState>
using EntityEventListener = net::EntityBehaviour<TState, EntityEventListenerBase>;

} // namespace kovar
