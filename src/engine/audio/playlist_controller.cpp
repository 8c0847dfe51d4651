/*
 * Fades the old track out while the new playlist's first one fades in whenever the mixer's
 * Playlist changes, and otherwise starts the next track once none is playing.
 */
#include "engine/audio/playlist_controller.h"

#include "engine/audio/mixer.h"

namespace kovar {

void PlaylistController::OnDisable() {
    _track.Stop();
}

void PlaylistController::Update() {
    if (const std::string& wanted = Mixer::Current().Playlist; wanted != _playlist) {
        std::exchange(_track, {}).Stop(FadeSeconds);
        _playlist = wanted;
        _tracks = SoundLibrary::FindPlaylist(wanted);
        _tracksPlayed = 0;
    }
    if (!_tracks.empty() && !_track.IsPlaying()) {
        PlayNextTrack();
    }
}

void PlaylistController::PlayNextTrack() {
    // Needs a non-empty _tracks; three tracks play as 0, 1, 2, 0.
    const auto voice = Mixer::Current().Start(_tracks[_tracksPlayed++ % _tracks.size()], {});
    if (voice) {
        voice->MakeMusic(FadeSeconds, _tracks.size() == 1);
    }
    _track = PlayingSound(voice);
}

} // namespace kovar
