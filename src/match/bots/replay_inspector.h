#pragma once

#include "engine/canvas/immediate_panel.h"
#include "engine/scene/component.h"

namespace kovar {

class PlayerInputController;
class ReplayPlayer;
class ReplayWriter;

/// The developer's controls for recordings, shown under -editor on the player that this peer controls: start a
/// recording, and stop and save it to the file that the replay player reads.
class ReplayInspector final : public Component {
public:
    Handle<PlayerInputController> playerInputController;
    Handle<ReplayPlayer> replayPlayer;

    void StartRecording();
    /// Saves to the recording's file.
    void StopAndSave();
    bool IsRecording() const;

private:
    void Update() override;

    Handle<ReplayWriter> _writer;
    ImmediatePanel _panel;
};

} // namespace kovar
