/*
 * Gives a behaviour one OnEvent overload for each event of a player's entity, with an empty body
 * as the default. The base joins the engine's behaviour base with one listener interface per event
 * type, and EntityEventListener passes that base to net::EntityBehaviour together with the state
 * type. A derived class overrides just the overloads it cares about. A new entity event needs a
 * forward declaration, an alias, a base and an empty handler here.
 */
#pragma once

#include "engine/net/entity_behaviour.h"
#include "engine/net/event_listener.h"

namespace kovar {

// The events are only declared, since the handlers take them by reference; a class that reads
// their fields must include entity_events.h.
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

using ISetPlayerProfileListener = net::EventListener<SetPlayerProfile>;
using IDebugTeleportListener = net::EventListener<DebugTeleport>;
using IPlantingStartedListener = net::EventListener<PlantingStarted>;
using IPlantingFinishedListener = net::EventListener<PlantingFinished>;
using IPlantingAbortedListener = net::EventListener<PlantingAborted>;
using IDefusingAbortedListener = net::EventListener<DefusingAborted>;
/// Heard as an entity's event by a behaviour, and as a global one by a global listener.
using IDefusingFinishedListener = net::EventListener<DefusingFinished>;
using IDefusingStartedListener = net::EventListener<DefusingStarted>;
using ISetPlayerCharacterSkinListener = net::EventListener<SetPlayerCharacterSkin>;
using IDamageEventListener = net::EventListener<DamageEvent>;
using ISuicideEventListener = net::EventListener<SuicideEvent>;
using IFlashbangEventListener = net::EventListener<FlashbangEvent>;
using ILogRewardEventListener = net::EventListener<LogRewardEvent>;
using IPickDropEventListener = net::EventListener<PickDropEvent>;
using ISetPlayerShootingModeListener = net::EventListener<SetPlayerShootingMode>;

/// Hears every event raised on its entity, and does nothing with it unless a handler is overridden.
class EntityEventListenerBase : public net::EntityBehaviourBase,
                                public ISetPlayerProfileListener,
                                public IDebugTeleportListener,
                                public IPlantingStartedListener,
                                public IPlantingFinishedListener,
                                public IPlantingAbortedListener,
                                public IDefusingAbortedListener,
                                public IDefusingFinishedListener,
                                public IDefusingStartedListener,
                                public ISetPlayerCharacterSkinListener,
                                public IDamageEventListener,
                                public ISuicideEventListener,
                                public IFlashbangEventListener,
                                public ILogRewardEventListener,
                                public IPickDropEventListener,
                                public ISetPlayerShootingModeListener {
public:
    // Overriding one overload in a derived class hides the others from calls made by name on that
    // class, though calls through the listener interfaces still reach them.
    void OnEvent(const SetPlayerProfile&) override {}
    void OnEvent(const DebugTeleport&) override {}
    void OnEvent(const PlantingStarted&) override {}
    void OnEvent(const PlantingFinished&) override {}
    void OnEvent(const PlantingAborted&) override {}
    void OnEvent(const DefusingAborted&) override {}
    // The same defusal also comes as a global event, so an object that hears both must not count
    // it twice.
    void OnEvent(const DefusingFinished&) override {}
    void OnEvent(const DefusingStarted&) override {}
    void OnEvent(const SetPlayerCharacterSkin&) override {}
    // DamageSourceId may be zero, so a handler must be ready for damage with no attacker to look
    // up.
    void OnEvent(const DamageEvent&) override {}
    void OnEvent(const SuicideEvent&) override {}
    void OnEvent(const FlashbangEvent&) override {}
    void OnEvent(const LogRewardEvent&) override {}
    void OnEvent(const PickDropEvent&) override {}
    // SetPlayerProfile carries an autoshooting flag too, so code that tracks the setting has two
    // events to take it from.
    void OnEvent(const SetPlayerShootingMode&) override {}
};

/// A behaviour that also hears the events raised on its entity. Override the handlers that you need.
template <class TState = net::EntityState>
using EntityEventListener = net::EntityBehaviour<TState, EntityEventListenerBase>;

} // namespace kovar
