#pragma once

#include "engine/scene/component.h"
#include "match/bots/replay_data.h"

#include <memory>

namespace kovar {

class PlayerInputController;
struct IInput;

/// Records the local player's movement and aim once a physics step while `Writing` is on. Put it on the player's
/// object, so that its position is the player's.
class ReplayWriter final : public Component {
public:
    /// The local input, as the HUD fills it.
    std::shared_ptr<const IInput> _hud;
    /// Read for the yaw at the first frame.
    Handle<PlayerInputController> playerInputController;
    bool Writing = false;
    /// Where SaveReplay writes; DefaultReplayPath() unless a developer points it elsewhere.
    std::filesystem::path Path = DefaultReplayPath();

    static std::filesystem::path ReplayPath() { return DefaultReplayPath(); }

    /// Serialises the recording into `_data` and logs its size; in the editor also writes it to `Path`, replacing the
    /// file. Then clears the frames, so that the next recording takes a new start.
    void SaveReplay();

    const ReplayData& Recording() const { return _replayData; }
    const Bytes& Data() const { return _data; }

private:
    void PhysicsStep() override;

    ReplayData _replayData;
    Bytes _data;
};

} // namespace kovar
