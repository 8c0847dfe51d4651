#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace kovar {

/// Plays the playlist that Audio::StartPlaylist has chosen, track after track, on the music bus.
class PlaylistController : public Component {
public:
    float FadeSeconds = 1;

protected:
    void OnDisable() override;

private:
    void Update() override;
    void PlayNextTrack();

    std::string _playlist;
    std::vector<std::string> _tracks;
    size_t _tracksPlayed = 0;
    PlayingSound _track;
};

} // namespace kovar
