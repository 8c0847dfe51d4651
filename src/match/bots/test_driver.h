#pragma once

#include "engine/input/input_event.h"
#include "engine/navigation/nav_mesh.h"
#include "match/gameplay/round/round_mode.h"
#include "match/net/global_event_listener.h"

#include <deque>
#include <optional>
#include <set>
#include <vector>

namespace kovar {

class BotVision;
class SceneObject;

/// A testing aid, only made with `-drive`: plays the local player as a simple person at a keyboard and mouse would,
/// through the input layer's events, so that the screens, the cursor capture, the idle kick and the shooting code all
/// see ordinary input.
///
/// Whenever the cursor is free it answers what the screens ask, one click at a time: in the debug start menu it
/// joins the server at `-serverport` (or the port in the field), it takes the side with fewer players, buys
/// with Autobuy and closes the buy menu, and chooses controlled shooting. While the HUD holds the cursor it walks the
/// navigation mesh towards the nearest living enemy (or a planting zone), turns the mouse towards an enemy that a
/// bot's eyes would see, and fires once the crosshair is on him.
///
/// It writes lines beginning "drive: " for whoever watches the log: the side taken, every kill and death of its
/// player, the round's phases, and when its player is alive and when he spectates; and, once in a while, what holds
/// its player when he is alive but has long neither played nor had a screen to answer.
class TestDriver final : public GlobalEventListener {
public:
    /// "-drive" is on the command line.
    static bool IsWanted();

private:
    void Wake() override;
    void Update() override;
    void OnEvent(const KillLogEvent& event) override;

    void Report();
    void ReportWaiting(bool alive);
    /// Takes one step of what the screens ask; false if there is nothing to answer.
    bool AnswerScreens();
    void Play(SceneObject& player);
    /// Turns the mouse, one frame's share, towards a yaw and a pitch in degrees.
    void Turn(SceneObject& player, float yaw, float pitch);
    void Walk(bool forward);
    void Hold(KeyCode key, bool down);
    void ReleaseAll();

    void Click(SceneObject& object);
    void Send(std::vector<InputEvent> step) { _steps.push_back(std::move(step)); }

    std::deque<std::vector<InputEvent>> _steps;
    std::set<KeyCode> _held;
    Vec2 _mouse;
    double _nextAnswer = 0;
    bool _portTyped = false;
    /// The side chosen, until the server has made the player.
    std::optional<int> _team;
    /// The buy menu in which Autobuy was pressed.
    Handle<SceneObject> _boughtIn;

    Handle<BotVision> _eyes;
    NavPath _path;
    Vec3 _pathGoal;
    double _nextPath = 0;
    Vec3 _lastPosition;
    double _lastMoved = 0;
    double _fireSince = 0;
    bool _turnedLastFrame = false;

    std::optional<RoundMode> _mode;
    std::string _status;
    double _waitingSince = 0;
    bool _waitingReported = false;
};

} // namespace kovar
