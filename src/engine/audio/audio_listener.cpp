/*
 * Lists enabled listeners in the mixer, the latest at the end.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/mixer.h"

namespace kovar {

void AudioListener::OnEnable() {
    Mixer::Current().Listeners.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Mixer::Current().Listeners, this);
}

} // namespace kovar
