#include "match/bots/test_driver.h"

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/shown_objects.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/net/entity.h"
#include "engine/scene/platform.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "foundation/settings/player_settings.h"
#include "match/bots/bot_vision.h"
#include "match/bots/defence_point.h"
#include "match/connection/game_server_parameters.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/player/round_watch.h"
#include "match/net/global_events.h"
#include "match/net/net_scenes.h"
#include "match/net/player_state.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

/// Between two answers to the screens: a quick person, and time for a screen to react.
constexpr double AnswerPause = 0.4;
constexpr double PathPause = 1;
/// Seconds alive without playing or answering, after which the driver says what it waits for.
constexpr double WaitingReported = 15;
/// Below an enemy's head, where most of his body is.
constexpr float AimHeight = 1.3f;
/// Degrees off the target within which the driver fires.
constexpr float FireCone = 2.5f;
/// Degrees off the way within which it walks on while it turns.
constexpr float WalkCone = 35;

const char* TeamName(int team) {
    return team == ToNumber(PlayerTeam::Terrorist) ? "Attackers" : "Defenders";
}

const char* PhaseName(RoundMode mode) {
    switch (mode) {
    case RoundMode::None: return "none";
    case RoundMode::WarmingUp: return "warm-up";
    case RoundMode::BuyWeapons: return "buying";
    case RoundMode::Battle: return "battle";
    case RoundMode::BombPlanted: return "bomb planted";
    case RoundMode::AfterBattlePause: return "round over";
    case RoundMode::Results: return "results";
    }
    return "?";
}

std::string NameOf(net::NetworkId id) {
    for (PlayerRegistry* player : PlayerRegistry::Instances()) {
        if (player->GetEntity().Id() == id) {
            return player->State().NickName.Get();
        }
    }
    return "nobody";
}

/// One who joined during a round is dead until the next; his Hidden flag outlives that respawn.
bool IsInPlay(const ITutorialPlayerState& state) {
    return !state.Dead.Get();
}

/// Degrees in -180..180.
float Wrapped(float degrees) {
    return std::remainder(degrees, 360.0f);
}

float FlatDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

/// Of the way from one point to another: positive yaw turns right, positive pitch looks down.
std::pair<float, float> AnglesTowards(Vec3 from, Vec3 to) {
    const Vec3 way = to - from;
    const float flat = glm::length(Vec2(way.x, way.z));
    return {std::atan2(way.x, way.z) * RadToDeg, -std::atan2(way.y, flat) * RadToDeg};
}

} // namespace

bool TestDriver::IsWanted() {
    return std::ranges::count(Platform::Current().Arguments, "-drive") > 0;
}

void TestDriver::Wake() {
    Object().MakePersistent();
    Console::Info("drive: the test driver plays this client");
}

void TestDriver::Update() {
    if (!_steps.empty() && !Input::HasPendingEvents()) {
        for (InputEvent& event : _steps.front()) {
            Input::Post(std::move(event));
        }
        _steps.pop_front();
    }
    Report();
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    const bool playing = local && local->IsAlive() && Input::IsCursorLocked() && RoundWatch::PlayerCanWalkAndShoot();
    if (playing) {
        Play(local->GetEntity().Object());
        if (!_held.empty()) {
            _waitingSince = Time::Real();
            _waitingReported = false;
        }
        ReportWaiting(true);
        return;
    }
    ReleaseAll();
    if (Time::Real() >= _nextAnswer && _steps.empty() && AnswerScreens()) {
        _nextAnswer = Time::Real() + AnswerPause;
        _waitingSince = Time::Real();
    }
    ReportWaiting(local && local->IsAlive());
}

void TestDriver::ReportWaiting(bool alive) {
    const double now = Time::Real();
    if (!alive) {
        _waitingSince = now;
        return;
    }
    // Alive, yet neither playing nor answering a screen: what holds it, once, for whoever reads why it went idle.
    if (now - _waitingSince < WaitingReported || std::exchange(_waitingReported, true)) {
        return;
    }
    std::vector<std::string> front;
    for (const Handle<SceneObject>& object : ShownObjects::FrontToBack()) {
        if (front.size() == 6) {
            break;
        }
        front.push_back(object->Name());
    }
    Console::Info("drive: waiting: the cursor is {}, walking and shooting {}; in front: {}",
                  Input::IsCursorLocked() ? "held" : "free",
                  RoundWatch::PlayerCanWalkAndShoot() ? "allowed" : "not allowed",
                  fmt::format("{}", fmt::join(front, ", ")));
}

void TestDriver::Report() {
    if (const std::optional<RoundMode> mode = RoundWatch::Mode(); mode && mode != _mode) {
        Console::Info("drive: round {}", PhaseName(*mode));
        _mode = mode;
    }
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    std::string status = "out of the match";
    if (local && local->Exist()) {
        if (IsInPlay(local->State())) {
            status = "alive";
        } else {
            status = ShownObjects::Find("SpectatorScreen") ? "spectating" : "dead";
        }
    }
    if (status != _status) {
        Console::Info("drive: {}", status);
        _status = std::move(status);
    }
}

void TestDriver::OnEvent(const KillLogEvent& event) {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    if (!local || !local->Exist()) {
        return;
    }
    const net::NetworkId self = local->GetEntity().Id();
    if (event.Victim == self) {
        Console::Info("drive: killed by {}", NameOf(event.Killer));
    } else if (event.Killer == self) {
        Console::Info("drive: killed {}", NameOf(event.Victim));
    }
}

bool TestDriver::AnswerScreens() {
    const auto clickIfReachable = [this](std::string_view path) {
        const Handle<SceneObject> object = ShownObjects::Find(path);
        if (!object || !ShownObjects::Obstacle(object).empty()) {
            return false;
        }
        Click(*object);
        return true;
    };

    if (Scenes::Active().Name() == NetScenes::NetPro) {
        if (clickIfReachable("ImmediatePanel/Client")) {
            return true;
        }
        if (const std::optional<std::string> port = NetGameServerToMasterServerConnector::GameServerParameters::GetArg(
                Platform::Current().Arguments, {"-serverport"});
            port && !_portTyped) {
            // The port field is the right one of the two.
            Handle<SceneObject> field;
            for (const Handle<SceneObject>& each : ShownObjects::FrontToBack()) {
                if (ShownObjects::Matches(*each, "ImmediatePanel/TextField") &&
                    (!field || ShownObjects::CenterOf(*each).x > ShownObjects::CenterOf(*field).x)) {
                    field = each;
                }
            }
            if (field && ShownObjects::Obstacle(field).empty()) {
                Click(*field);
                Send({KeyInput{KeyCode::LeftControl, true}, KeyInput{KeyCode::A, true}});
                Send({KeyInput{KeyCode::A, false}, KeyInput{KeyCode::LeftControl, false}});
                Send({KeyInput{KeyCode::Backspace, true}, KeyInput{KeyCode::Backspace, false}});
                Send({TextInput{*port}});
                _portTyped = true;
                return true;
            }
        }
        return clickIfReachable("ImmediatePanel/Connect");
    }

    if (const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer(); local && local->Exist()) {
        _team.reset();
    } else if (ShownObjects::Find("TeamSelectionScreen/Attackers")) {
        // The screen can come again before the server has made the player; a second click then takes the same side,
        // though the teams have changed meanwhile.
        int attackers = 0;
        int defenders = 0;
        for (PlayerRegistry* player : PlayerRegistry::Instances()) {
            ++(player->State().Team.Get() == ToNumber(PlayerTeam::Terrorist) ? attackers : defenders);
        }
        const bool first = !_team;
        if (first) {
            _team = ToNumber(attackers <= defenders ? PlayerTeam::Terrorist : PlayerTeam::RizuruvTerrorist);
        }
        if (!clickIfReachable(std::string("TeamSelectionScreen/") + TeamName(*_team))) {
            return false;
        }
        if (first) {
            Console::Info("drive: joins the {} ({} against {})", TeamName(*_team), attackers, defenders);
        }
        return true;
    }

    if (const Handle<SceneObject> shop = ShownObjects::Find("WeaponShopScreen")) {
        if (_boughtIn != shop && clickIfReachable("WeaponShopScreen/Autobuy")) {
            _boughtIn = shop;
            return true;
        }
        return clickIfReachable("WeaponShopScreen/Close");
    }

    return clickIfReachable("ShootingModeSelectionPopup/Controlled/Choose");
}

void TestDriver::Click(SceneObject& object) {
    const Vec2 point = ShownObjects::CenterOf(object);
    Send({MouseMoveInput{point, point - std::exchange(_mouse, point)}, KeyInput{KeyCode::MouseLeft, true}});
    Send({KeyInput{KeyCode::MouseLeft, false}});
}

void TestDriver::Play(SceneObject& player) {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    if (!_eyes || &_eyes->Object() != &player) {
        _eyes = player.GetComponent<BotVision>();
        if (!_eyes) {
            _eyes = player.Add<BotVision>();
        }
    }
    const int team = local->State().Team.Get();
    const Vec3 position = player.Position();
    const double now = Time::Real();

    if (PlayerRegistry* enemy = _eyes->NearestVisibleEnemy(team)) {
        Walk(false);
        const auto [yaw, pitch] =
            AnglesTowards(_eyes->EyePosition(), enemy->Object().Position() + Axis::Up * AimHeight);
        Turn(player, yaw, pitch);
        const Handle<PlayerInputController> controller = player.GetComponent<PlayerInputController>();
        const bool onTarget =
            controller && std::abs(Wrapped(yaw - controller->Yaw())) < FireCone &&
            std::abs(std::clamp(pitch, -PlayerInputController::MaxPitch, PlayerInputController::MaxPitch) -
                     controller->Pitch()) < FireCone;
        // Pulls of a quarter of a second with a short pause, so that a pistol fires as often as a rifle.
        if (onTarget && !_held.contains(KeyCode::MouseLeft) && now - _fireSince > 0.1) {
            Hold(KeyCode::MouseLeft, true);
            _fireSince = now;
        } else if (_held.contains(KeyCode::MouseLeft) && (!onTarget || now - _fireSince > 0.25)) {
            Hold(KeyCode::MouseLeft, false);
            _fireSince = now;
        }
        return;
    }
    Hold(KeyCode::MouseLeft, false);

    // The nearest enemy still in play, or else the nearest planting zone.
    std::optional<Vec3> goal;
    for (PlayerRegistry* other : PlayerRegistry::Instances()) {
        const ITutorialPlayerState& state = other->State();
        if (state.Team.Get() != team && IsInPlay(state) &&
            (!goal || glm::length(other->Object().Position() - position) < glm::length(*goal - position))) {
            goal = other->Object().Position();
        }
    }
    if (!goal) {
        for (const PlantBombTriggerRegistry* zone : PlantBombTriggerRegistry::Instances()) {
            const Vec3 center = zone->Target->WorldBounds().Center();
            if (!goal || glm::length(center - position) < glm::length(*goal - position)) {
                goal = center;
            }
        }
    }
    if (!goal) {
        Walk(false);
        return;
    }

    // Stuck against something: a jump, and a new way.
    if (glm::length(position - _lastPosition) > 0.3f) {
        _lastPosition = position;
        _lastMoved = now;
    } else if (_held.contains(KeyCode::W) && now - _lastMoved > 1.5) {
        Send({KeyInput{KeyCode::Space, true}});
        Send({KeyInput{KeyCode::Space, false}});
        _lastMoved = now;
        _nextPath = 0;
    }
    if (now >= _nextPath || glm::length(*goal - _pathGoal) > 3) {
        _path = NavMesh::CalculatePath(position, *goal);
        _pathGoal = *goal;
        _nextPath = now + PathPause;
    }
    // The first corner not yet reached; without a way, straight on.
    Vec3 next = *goal;
    for (const Vec3 corner : _path.Corners) {
        if (FlatDistance(corner, position) > 0.8f) {
            next = corner;
            break;
        }
    }
    const float yaw = AnglesTowards(position, next).first;
    Turn(player, yaw, 0);
    const Handle<PlayerInputController> controller = player.GetComponent<PlayerInputController>();
    Walk(controller && std::abs(Wrapped(yaw - controller->Yaw())) < WalkCone);
}

void TestDriver::Turn(SceneObject& player, float yaw, float pitch) {
    const Handle<PlayerInputController> controller = player.GetComponent<PlayerInputController>();
    if (!controller) {
        return;
    }
    // A pixel turns the yaw by 0.264 degrees at sensitivity 1 and full speed (the yaw curve slows slow turns), and the
    // pitch by 0.2 degrees up. A turn shows in the controller a frame after it is sent, so the mouse moves every other
    // frame, half of what is left: more would overshoot, and facing away the two ways round would take turns.
    if (std::exchange(_turnedLastFrame, !_turnedLastFrame)) {
        return;
    }
    const float sensitivity = std::max(PlayerSettings::Sensitivity(), 0.05f);
    const float yawError = Wrapped(yaw - controller->Yaw());
    const float pitchError =
        std::clamp(pitch, -PlayerInputController::MaxPitch, PlayerInputController::MaxPitch) - controller->Pitch();
    constexpr float Share = 0.5f;
    Vec2 pixels(std::clamp(Share * yawError / (0.264f * sensitivity), -300.0f, 300.0f), -Share * pitchError / 0.2f);
    pixels = glm::round(pixels);
    if (pixels != Vec2(0)) {
        Input::Post(MouseMoveInput{_mouse, pixels});
    }
}

void TestDriver::Walk(bool forward) {
    Hold(KeyCode::W, forward);
}

void TestDriver::Hold(KeyCode key, bool down) {
    if (_held.contains(key) == down) {
        return;
    }
    if (down) {
        _held.insert(key);
    } else {
        _held.erase(key);
    }
    Input::Post(KeyInput{key, down});
}

void TestDriver::ReleaseAll() {
    while (!_held.empty()) {
        Hold(*_held.begin(), false);
    }
}

} // namespace kovar
