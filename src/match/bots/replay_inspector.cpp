/*
 * Draws one button that switches between starting a recording and saving it, depending on the
 * writer's state. The writer is created at the first recording and reused for later ones.
 */
#include "match/bots/replay_inspector.h"

#include "engine/net/entity.h"
#include "engine/scene/platform.h"
#include "engine/scene/scene_object.h"
#include "match/bots/replay_player.h"
#include "match/bots/replay_writer.h"
#include "match/gameplay/player/player_input_controller.h"

namespace kovar {

bool ReplayInspector::IsRecording() const {
    return _writer && _writer->Writing;
}

void ReplayInspector::StartRecording() {
    if (!playerInputController) {
        return;
    }
    if (!_writer) {
        _writer = Object().Add<ReplayWriter>();
    }
    // The writer is set up again at each start, since the controller or the path may have changed;
    // Writing is turned on last, when the rest is in place.
    _writer->playerInputController = playerInputController;
    _writer->_hud = playerInputController->Input;
    if (replayPlayer) {
        _writer->Path = replayPlayer->Path;
    }
    _writer->Writing = true;
}

void ReplayInspector::StopAndSave() {
    if (_writer) {
        // Recording ends before the save, so no frame is added to what is being written.
        _writer->Writing = false;
        _writer->SaveReplay();
    }
}

void ReplayInspector::Update() {
    const Handle<net::Entity> entity = Object().GetComponentInParent<net::Entity>();
    if (!Platform::Current().IsEditor || Platform::Current().IsHeadless || !entity || !entity->HasControl()) {
        return;
    }
    _panel.Begin({0, 110}, {200, 50});
    if (!IsRecording()) {
        if (_panel.ExpandButton("Record")) {
            StartRecording();
        }
    } else if (_panel.ExpandButton("Stop and save")) {
        StopAndSave();
    }
}

} // namespace kovar
