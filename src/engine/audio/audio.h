#pragma once

#include "engine/core/math.h"
#include "engine/scene/routine.h"

#include <optional>
#include <string>
#include <string_view>

namespace kovar {

class SceneObject;

namespace detail {
struct Voice;
}

/// Names one playing of a sound. Dropping it does not stop the sound. A routine can `co_await` its end, which comes
/// after the same real time whether or not anything is heard.
class PlayingSound {
public:
    /// One that has ended.
    PlayingSound() = default;
    explicit PlayingSound(std::weak_ptr<detail::Voice> voice) : _voice(std::move(voice)) {}

    /// Also true during its delay.
    bool IsPlaying() const;
    /// Harmless once it has ended.
    void Stop(float fadeSeconds = 0) const;

    operator WaitUntil() const {
        return {[*this] { return !IsPlaying(); }};
    }

private:
    std::weak_ptr<detail::Voice> _voice;
};

struct PlayOptions {
    float Volume = 1;
    /// 2 is an octave up and twice as fast. Unset, the group's jitter chooses.
    std::optional<float> Pitch{};
    /// Real seconds.
    float Delay = 0;
    /// Empty for any.
    std::string Variation{};
    /// The Time::Unscaled from which the delay counts; unset, from the call.
    std::optional<double> StartTime{};
};

/// Plays the sounds of the SoundLibrary. Every call is safe in any process: until an AudioManager has opened a device,
/// sounds only keep time. An unknown name is logged once, and ends at once.
namespace Audio {

/// Without a place.
PlayingSound Play(std::string_view sound, const PlayOptions& options = {});
PlayingSound PlayAt(std::string_view sound, Vec3 position, const PlayOptions& options = {});
/// Follows `object`, and plays on where it was last if that is destroyed.
PlayingSound PlayOn(std::string_view sound, SceneObject& object, const PlayOptions& options = {});

void SetBusVolume(std::string_view bus, float volume);
void SetBusMuted(std::string_view bus, bool muted);
float BusVolume(std::string_view bus);
bool IsBusMuted(std::string_view bus);

/// Fades over from whatever playlist is running; nothing if it is this one. A PlaylistController plays it.
void StartPlaylist(std::string_view name);
void StopAllPlaylists();
void SetPlaylistsMuted(bool muted);
/// Empty if none is running.
std::string CurrentPlaylist();

/// Over all buses.
void SetListenerVolume(float volume);
/// Nothing is heard while it is paused, but sounds keep time, so that no wait hangs.
void SetListenerPaused(bool paused);

} // namespace Audio
} // namespace kovar
