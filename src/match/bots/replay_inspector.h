#pragma once

#include "engine/canvas/immediate_panel.h"
#include "engine/scene/component.h"

#include <memory>

namespace kovar {

class PlayerInputController;
class ReplayPlayer;
class ReplayWriter;
struct IInput;

/// The developer's controls for recordings, shown under -editor on the player that this peer controls: start a
/// recording, stop and save it, and, while a recording plays, hand the player's input to it and back.
class ReplayInspector final : public Component {
public:
    Handle<PlayerInputController> playerInputController;
    Handle<ReplayPlayer> replayPlayer;

    void StartRecording();
    /// Saves to the recording's file.
    void StopAndSave();
    bool IsRecording() const;

private:
    void Start() override;
    void Update() override;
    void PlayStarted();
    void PlayFinished();

    Handle<ReplayWriter> _writer;
    std::shared_ptr<const IInput> _before;
    ImmediatePanel _panel;
};

} // namespace kovar
