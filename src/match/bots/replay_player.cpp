/*
 * Plays a recording by writing one frame after another into the input object. Play loads the file,
 * sets the starting yaw, sends a teleport to the starting position and shows frame 0; PhysicsStep
 * then moves on one frame at a time. Outside the recording the input is held at zero.
 */
#include "match/bots/replay_player.h"

#include "engine/core/console.h"
#include "engine/io/files.h"
#include "engine/scene/platform.h"
#include "match/gameplay/player/player_controls.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/net/entity_events.h"

namespace kovar {

// Null before the first Play, after a failed load and past the last frame; Refresh turns each of
// these into zero input.
const ReplayFrame* ReplayPlayer::Current() const {
    if (!_replayData || _currentFrame < 0 || _currentFrame >= static_cast<int>(_replayData->frames.size())) {
        return nullptr;
    }
    return &_replayData->frames[static_cast<std::size_t>(_currentFrame)];
}

void ReplayPlayer::Refresh() {
    const ReplayFrame* frame = Current();
    _input->Horizontal = frame ? frame->horizontal : 0.f;
    _input->Vertical = frame ? frame->vertical : 0.f;
    _input->Aim = frame ? frame->aim : Vec2();
}

void ReplayPlayer::Play() {
    ReplayData data;
    try {
        data = DeserializeReplay(AsBytes(Files::Read(Path)));
    } catch (const std::exception& error) {
        // An idle player feeds zeros, as with no recording.
        Console::Error("Replay {}: {}", Path.string(), error.what());
        _replayData.reset();
        Refresh();
        return;
    }
    _replayData = std::move(data);
    if (_playerInputController) {
        _playerInputController->SetYaw(_replayData->startRotation);
    }
    // A teleport that cannot be sent is logged and the replay still runs, from wherever the player
    // stands.
    try {
        auto teleport = DebugTeleport::Create(FindEntity());
        teleport.Position = _replayData->startPosition;
        teleport.Send();
    } catch (const std::exception& error) {
        Console::Error("Replay start: {}", error.what());
    }
    _currentFrame = 0;
    Refresh();
    // Raised last, so listeners find the first frame already in the input; a failed load returns
    // earlier and raises nothing.
    OnPlayStarted.RaiseGuarded();
}

void ReplayPlayer::OnEvent(const DebugTeleport& teleport) {
    // Only the owner's peer moves the player; on others the event is ignored.
    if (!GetEntity().IsOwner() || !_playerMotor) {
        return;
    }
    _playerMotor->Teleport(teleport.Position, 0, true);
}

void ReplayPlayer::PhysicsStep() {
    ++_currentFrame;
    // Equality, not "at least", makes the finish fire once: with three frames, Play shows 0, the
    // steps show 1 and 2, and the step to 3 raises it while later steps do not.
    if (_replayData && _currentFrame == static_cast<int>(_replayData->frames.size())) {
        OnPlayFinished.RaiseGuarded();
    }
    Refresh();
}

void ReplayPlayer::Update() {
    // A developer's button, never in ordinary play.
    const Handle<net::Entity> entity = FindEntity();
    if (!Platform::Current().IsEditor || Platform::Current().IsHeadless || !entity || !entity->HasControl()) {
        return;
    }
    _panel.Begin({0, 0}, {200, 100});
    if (_panel.ExpandButton("Play")) {
        Play();
    }
}

} // namespace kovar
