#pragma once

// Sends idle players out of a match. On the server, a player with a connection who neither moves more than 0.1 m a
// frame nor reports activity for allowedTimeServer seconds while alive is disconnected. On a peer with a local player,
// one who gives no input for allowedTimeClient seconds while alive leaves to the menu with the idle warning, except
// while the match's results are up; while there is input, the server hears of it once a second. Held keys, mouse
// motion and resting fingers are input.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/match_states.h"

#include <vector>

namespace kovar {

class ExitToMenuProcessor;
class IUserAnalytics;
class SignalBus;
class TutorialPlayerObject;
struct PlayerActivityEvent;
namespace net {
class Connection;
}

class AFKKicker final : public EntityEventListener<IGameModeBombDefuse>, public Injectable {
public:
    struct AFKStatus {
        Handle<TutorialPlayerObject> playerObject;
        Vec3 lastPosition;
        float lastMoveTimer = 0;
    };

    static constexpr float clientActivityCheckPeriod = 1;

    int allowedTimeClient = 40;
    int allowedTimeServer = 60;

    /// Input of any kind in this frame: a press, a held key or button, mouse motion, or a finger on the screen.
    static bool InputCountsAsActivity();

    const std::vector<AFKStatus>& Statuses() const { return afkStatuses; }
    float IdleSeconds() const { return timer; }

private:
    void Wake() override;
    void Update() override;
    void ServerRule();
    void ClientRule();
    bool ConnectionRegistred(const net::Connection& connection) const;
    void RegisterConnection(net::Connection& connection);
    void CheckConnections();
    void SetClientActivityTimer(float value);
    void OnActivity(const PlayerActivityEvent& event);

    Dependency<ExitToMenuProcessor> exitToMenuProcessor{this};
    Dependency<IUserAnalytics> userAnalytics{this};
    Dependency<SignalBus> signalBus{this};
    std::vector<AFKStatus> afkStatuses;
    float timer = 0;
    bool clientActivitySpotted = false;
    float clientActivityTimer = 0;
    bool disconnetRequested = false;
};

} // namespace kovar
