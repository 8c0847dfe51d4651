/*
 * Gives the mixer its output on waking and takes it away on destruction. All state lives in the
 * mixer, so the queries here ask it each time.
 */
#include "engine/audio/audio_manager.h"

#include "engine/audio/mixer.h"
#include "engine/core/console.h"
#include "engine/scene/platform.h"

namespace kovar {

bool AudioManager::HasOutput() const {
    return Mixer::Current().Output() != nullptr;
}

bool AudioManager::IsPreparing() const {
    return Mixer::Current().IsPreparing();
}

SoundChannels AudioManager::Record(float seconds) {
    // Both conditions are needed: a real device is not recorded, and a loopback may have failed to
    // open. Otherwise the result has two empty channels.
    return Loopback && HasOutput() ? Mixer::Current().Output()->Record(seconds) : SoundChannels({}, {});
}

void AudioManager::Wake() {
    if (Platform::Current().IsHeadless) {
        return;
    }
    Mixer::Current().SetOutput(Loopback ? SoundDevice::OpenLoopback() : SoundDevice::OpenDefault());
    if (!HasOutput()) {
        Console::Warning("No sound device could be opened; the game runs silent.");
    }
}

void AudioManager::OnDestroy() {
    Mixer::Current().SetOutput(nullptr);
}

} // namespace kovar
