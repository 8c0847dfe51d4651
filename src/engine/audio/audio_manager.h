#pragma once

#include "engine/audio/sound_library.h"
#include "engine/scene/component.h"

namespace kovar {

/// Makes the calls of audio.h heard. When it wakes it opens the sound device and starts making every sound of the
/// library in the background. In a headless process it does neither, and without a device the game runs silent.
class AudioManager : public Component {
public:
    /// Plays into memory instead of a device, for Record.
    bool Loopback = false;

    bool HasOutput() const;
    /// Whether sounds are still being made. One that is played before its turn is made next, and starts a little late.
    bool IsPreparing() const;
    /// The next `seconds` of what a loopback output plays.
    SoundChannels Record(float seconds);

protected:
    void Wake() override;
    void OnDestroy() override;
};

} // namespace kovar
