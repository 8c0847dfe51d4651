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
    /// The touch count that means no touch.
    static constexpr int lastTouchCount = 0;

    int allowedTimeClient = 40;
    int allowedTimeServer = 60;

    /// Mouse button 0, 1 or 2 went down this frame.
    static bool AnyMouseButtonDown();
    /// Any key or button went down this frame.
    static bool AnyKeyDown();
    /// A finger on the screen moved this frame.
    static bool AnyTouchesChanged();
    /// The touch count differs from lastTouchCount: a finger is on the screen, resting or not.
    static bool AnyNewTouchesHappened();
    /// Input of any kind in this frame: one of the four above, a held key or button, or mouse motion.
    static bool InputCountsAsActivity();

    const std::vector<AFKStatus>& Statuses() const { return afkStatuses; }
    float IdleSeconds() const { return timer; }
    /// Copies kept for inspection: the server's connection count and the idle time, as of this frame.
    int ConnectionCountView() const { return netConnctionCountView; }
    float TimerView() const { return timerView; }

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
    int netConnctionCountView = 0;
    std::vector<AFKStatus> afkStatuses;
    /// Kept for its memory: the server's connections, read in every frame.
    std::vector<Handle<net::Connection>> _connections;
    float timerView = 0;
    float timer = 0;
    bool clientActivitySpotted = false;
    float clientActivityTimer = 0;
    bool disconnetRequested = false;
};

} // namespace kovar
