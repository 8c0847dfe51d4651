/*
 * Ends the stay of idle players by two separate clocks. The entity's owner times how long each
 * connected player's object has stood still and disconnects him; each client times its own lack of
 * input and leaves for the menu. The two meet in the activity event: a client that saw input
 * reports it periodically, which restarts the owner's clock for a player who is busy without
 * moving.
 */
#include "match/connection/afk_kicker.h"

#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/net/connection.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/scene/time.h"
#include "foundation/signals/signal_bus.h"
#include "match/connection/exit_to_menu_processor.h"
#include "match/gameplay/events/global_server_callbacks.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/player/tutorial_player_object.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/round_mode.h"
#include "match/net/global_events.h"
#include "match/net/player_state.h"
#include "social/analytics/i_user_analytics.h"

#include <algorithm>

namespace kovar {
namespace {

// A squared distance between two updates: 0.01 means that a move must exceed 0.1 units to count.
constexpr float MinimalMoveSquared = 0.01f;

} // namespace

bool AFKKicker::AnyMouseButtonDown() {
    return Input::WentDown(KeyCode::MouseLeft) || Input::WentDown(KeyCode::MouseRight) ||
           Input::WentDown(KeyCode::MouseMiddle);
}

bool AFKKicker::AnyKeyDown() {
    return Input::AnyKeyWentDown();
}

bool AFKKicker::AnyTouchesChanged() {
    return std::ranges::any_of(Input::Touches(), [](const Touch& touch) { return touch.Phase == TouchPhase::Moved; });
}

bool AFKKicker::AnyNewTouchesHappened() {
    return static_cast<int>(Input::Touches().size()) != lastTouchCount;
}

bool AFKKicker::InputCountsAsActivity() {
    if (AnyMouseButtonDown() || AnyKeyDown() || AnyTouchesChanged() || AnyNewTouchesHappened()) {
        return true;
    }
    // One who holds a key, or steers with the mouse alone, is playing all the same.
    return Input::AnyKeyHeld() || Input::MouseAxes() != Vec2(0);
}

void AFKKicker::Wake() {
    BuildUp();
    timer = 0;
    afkStatuses.clear();
    if (signalBus) {
        signalBus->Subscribe<PlayerActivityEvent>(this,
                                                  [this](const PlayerActivityEvent& event) { OnActivity(event); });
    }
}

void AFKKicker::Update() {
    // The owner runs both rules, so a host with a local player is also subject to the client's
    // clock.
    if (GetEntity().IsOwner()) {
        ServerRule();
    }
    ClientRule();
}

bool AFKKicker::ConnectionRegistred(const net::Connection& connection) const {
    // An entry whose player object is gone matches no connection, so that connection can be
    // registered afresh.
    return std::ranges::any_of(afkStatuses, [&](const AFKStatus& status) {
        return status.playerObject && status.playerObject->Connection().Get() == &connection;
    });
}

void AFKKicker::RegisterConnection(net::Connection& connection) {
    const Handle<TutorialPlayerObject> player = TutorialPlayerObjectRegistry::GetPlayer(connection);
    // A connection may not have its player yet. It stays unregistered, and ServerRule tries again
    // on the next update.
    if (!player || !player->PlayerInputController()) {
        return;
    }
    afkStatuses.push_back({player, player->PlayerInputController()->Object().Position(), 0});
    Console::Warning("REGISTRED AFK STATUS FOR {}", player->State().NickName.Get());
}

void AFKKicker::CheckConnections() {
    std::erase_if(afkStatuses, [](const AFKStatus& status) {
        return !status.playerObject || !status.playerObject->PlayerInputController();
    });
}

void AFKKicker::ServerRule() {
    net::Network::Current().Connections(_connections);
    netConnctionCountView = static_cast<int>(_connections.size());
    for (const Handle<net::Connection>& connection : _connections) {
        if (connection && !ConnectionRegistred(*connection)) {
            RegisterConnection(*connection);
        }
    }
    // Must precede the loop, which uses the player object and its input controller without
    // checking them.
    CheckConnections();
    for (AFKStatus& status : afkStatuses) {
        const Vec3 position = status.playerObject->PlayerInputController()->Object().Position();
        const Vec3 moved = position - status.lastPosition;
        // The dead cannot move, so their clock stays at zero and starts counting only once they
        // are alive again.
        if (LengthSquared(moved) > MinimalMoveSquared || status.playerObject->State().Dead.Get()) {
            status.lastMoveTimer = 0;
        } else {
            status.lastMoveTimer += Time::Delta();
            if (status.lastMoveTimer > static_cast<float>(allowedTimeServer)) {
                Console::Warning("Player {} kicked after {} seconds of idle",
                                 status.playerObject->State().NickName.Get(), status.lastMoveTimer);
                if (const Handle<net::Connection>& connection = status.playerObject->Connection()) {
                    connection->Disconnect();
                }
            }
        }
        // Taken on every update, moved or not, so small shifts never add up: ten steps of 0.05
        // units leave the clock running.
        status.lastPosition = position;
    }
}

void AFKKicker::OnActivity(const PlayerActivityEvent& event) {
    // Only the owner fills the list of statuses, so elsewhere there is nothing to restart.
    if (!GetEntity().IsOwner()) {
        return;
    }
    const Handle<net::Entity> entity = net::Network::Current().FindEntity(event.PlayerId);
    if (!entity) {
        return;
    }
    for (AFKStatus& status : afkStatuses) {
        if (status.playerObject && status.playerObject->Entity() == entity &&
            GlobalServerCallbacks::MayActFor(event, status.playerObject)) {
            status.lastMoveTimer = 0;
        }
    }
}

void AFKKicker::ClientRule() {
    timerView = timer;
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    // Once leaving has been requested the rule stays off, so the analytics call and the exit
    // happen once.
    if (!local || disconnetRequested) {
        return;
    }
    // A finished match is read, not played: the reward screen leads out, and a local host's match stays until then.
    if (State().Mode.Get() == static_cast<int>(RoundMode::Results)) {
        timer = 0;
        return;
    }
    const net::Entity& entity = local->GetEntity();
    const bool active = InputCountsAsActivity();
    // Death restarts the local clock but is not activity: nothing is reported for it, and the
    // owner makes its own allowance for the dead.
    if (active || entity.State<ITutorialPlayerState>().Dead.Get()) {
        timer = 0;
    }
    if (active) {
        // Remembered until the period ends, so a single key press early in it is still reported.
        clientActivitySpotted = true;
    }
    timer += Time::Delta();
    SetClientActivityTimer(clientActivityTimer + Time::Delta());
    if (timer >= static_cast<float>(allowedTimeClient)) {
        // Analytics hears of the departure before the exit to the menu begins.
        if (userAnalytics) {
            userAnalytics->OnUserLeave(BattleFinaleTypes::UserKickedForAFK);
        }
        if (exitToMenuProcessor) {
            exitToMenuProcessor->ExitToMenu(false, ExitToMenuProcessor::PostExitScreens::AFK);
        }
        disconnetRequested = true;
    }
}

void AFKKicker::SetClientActivityTimer(float value) {
    clientActivityTimer = value;
    if (clientActivityTimer < clientActivityCheckPeriod) {
        return;
    }
    // Subtracting keeps the overshoot, so the reports do not drift: with a period of 5, a timer at
    // 5.02 goes on from 0.02.
    clientActivityTimer -= clientActivityCheckPeriod;
    // At most one report a period, however much input there was; a period without input sends none
    // and lets the owner's clock run on.
    if (clientActivitySpotted) {
        auto report = PlayerActivityEvent::Create(net::GlobalTargets::Everyone);
        // The local player is used unchecked here because ClientRule, the caller, has already
        // returned if there is none.
        report.PlayerId = PlayerStaticAccess::LocalPlayer()->GetEntity().Id();
        report.Send();
    }
    clientActivitySpotted = false;
}

} // namespace kovar
