/*
 * Gathers one frame a physics step in memory, then turns the whole recording into bytes; an empty
 * frame list is what marks the start of a new recording.
 */
#include "match/bots/replay_writer.h"

#include "engine/core/console.h"
#include "engine/io/files.h"
#include "engine/scene/platform.h"
#include "engine/scene/scene_object.h"
#include "match/gameplay/player/i_input.h"
#include "match/gameplay/player/player_input_controller.h"

namespace kovar {

void ReplayWriter::PhysicsStep() {
    if (!Writing || !_hud) {
        return;
    }
    if (_replayData.frames.empty()) {
        // Must come before the push below, while the list is still empty; later frames leave the
        // start alone.
        _replayData.startPosition = Object().Position();
        _replayData.startRotation = playerInputController ? playerInputController->Yaw() : 0.f;
    }
    _replayData.frames.push_back({.horizontal = _hud->Horizontal, .vertical = _hud->Vertical, .aim = _hud->Aim});
}

void ReplayWriter::SaveReplay() {
    _data = SerializeReplay(_replayData);
    Console::Info("Replay size: {}", _data.size());
    if (Platform::Current().IsEditor) {
        try {
            Files::WriteAtomically(Path, AsText(_data));
        } catch (const std::exception& error) {
            Console::Error("Replay {}: {}", Path.string(), error.what());
        }
    }
    // Reached after a failed write too; `_data` still holds the serialised bytes.
    _replayData.frames.clear();
}

} // namespace kovar
