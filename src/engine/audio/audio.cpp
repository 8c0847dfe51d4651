/*
 * Passes the game's calls on to the current Mixer, which starts the voices and holds the volumes,
 * mutes and name of the playlist. A started voice is handed back as a PlayingSound, which refers
 * to it weakly and asks it for its end time.
 */
#include "engine/audio/audio.h"

#include "engine/audio/mixer.h"
#include "engine/scene/time.h"

namespace kovar {

bool PlayingSound::IsPlaying() const {
    const auto voice = _voice.lock();
    // Judged by real time and not by the output, so a silent sound ends too. A voice that is gone
    // counts as ended.
    return voice && Time::Unscaled() < voice->EndTime;
}

void PlayingSound::Stop(float fadeSeconds) const {
    if (const auto voice = _voice.lock()) {
        voice->Stop(fadeSeconds);
    }
}

PlayingSound Audio::Play(std::string_view sound, const PlayOptions& options) {
    return PlayingSound(Mixer::Current().Start(sound, options));
}

PlayingSound Audio::PlayAt(std::string_view sound, Vec3 position, const PlayOptions& options) {
    const auto voice = Mixer::Current().Start(sound, options);
    // Start can yield no voice; the name returned is then one that has ended.
    if (voice) {
        voice->Position = position;
    }
    return PlayingSound(voice);
}

PlayingSound Audio::PlayOn(std::string_view sound, SceneObject& object, const PlayOptions& options) {
    const auto voice = Mixer::Current().Start(sound, options);
    if (voice) {
        // Gives the voice a place at once, besides the object that it is to follow.
        voice->Position = object.Position();
        voice->Followed = object;
    }
    return PlayingSound(voice);
}

void Audio::SetBusVolume(std::string_view bus, float volume) {
    // Kept within 0..1, so a bus can soften its sounds but not amplify them.
    Mixer::Current().BusNamed(bus).Volume = Clamp01(volume);
}

void Audio::SetBusMuted(std::string_view bus, bool muted) {
    Mixer::Current().BusNamed(bus).Muted = muted;
}

float Audio::BusVolume(std::string_view bus) {
    return Mixer::Current().BusNamed(bus).Volume;
}

bool Audio::IsBusMuted(std::string_view bus) {
    return Mixer::Current().BusNamed(bus).Muted;
}

void Audio::StartPlaylist(std::string_view name) {
    // A playlist without entries counts as missing, and the one already chosen stays.
    if (SoundLibrary::FindPlaylist(name).empty()) {
        Mixer::Current().ReportMissing("playlist", name);
    } else {
        // Only the choice is stored here.
        Mixer::Current().Playlist = name;
    }
}

void Audio::StopAllPlaylists() {
    Mixer::Current().Playlist.clear();
}

void Audio::SetPlaylistsMuted(bool muted) {
    SetBusMuted(MusicBus, muted);
}

std::string Audio::CurrentPlaylist() {
    return Mixer::Current().Playlist;
}

void Audio::SetListenerVolume(float volume) {
    Mixer::Current().Master.Volume = Clamp01(volume);
}

void Audio::SetListenerPaused(bool paused) {
    // Mutes the master and leaves the voices and their end times alone, so the volume set before
    // returns on resuming.
    Mixer::Current().Master.Muted = paused;
}

} // namespace kovar
