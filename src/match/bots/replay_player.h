#pragma once

#include "engine/canvas/immediate_panel.h"
#include "engine/core/event.h"
#include "match/bots/replay_data.h"
#include "match/gameplay/player/i_input.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

#include <memory>
#include <optional>

namespace kovar {

class PlayerControls;
class PlayerInputController;

/// Plays a recording back as the player's input source. Play puts the player at the recorded start and then feeds
/// one recorded frame a physics step; past the last frame, and with no recording, it feeds zeros. It records neither
/// buttons nor grenades, so it never presses them. Whoever switches the player's input listens to the two events.
class ReplayPlayer final : public EntityEventListener<ITutorialPlayerState> {
public:
    Event<> OnPlayStarted;
    /// Not raised for a recording without frames.
    Event<> OnPlayFinished;

    Handle<PlayerInputController> _playerInputController;
    Handle<PlayerControls> _playerMotor;
    std::filesystem::path Path = DefaultReplayPath();

    /// Reads the file and starts from its first frame. A missing or unreadable file is logged and leaves the player
    /// idle, with no recording.
    void Play();

    /// What the player's controller should read while a recording plays.
    std::shared_ptr<const IInput> Source() const { return _input; }
    const std::optional<ReplayData>& Recording() const { return _replayData; }
    int CurrentFrame() const { return _currentFrame; }
    /// The frame that the input shows, if any.
    const ReplayFrame* Current() const;

    void OnEvent(const DebugTeleport& teleport) override;

private:
    void PhysicsStep() override;
    void Update() override;
    void Refresh();

    std::optional<ReplayData> _replayData;
    int _currentFrame = 0;
    std::shared_ptr<IInput> _input = std::make_shared<IInput>();
    ImmediatePanel _panel;
};

} // namespace kovar
