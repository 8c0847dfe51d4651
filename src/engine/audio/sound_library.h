#pragma once

#include "engine/audio/wave.h"

#include <memory>
#include <string>
#include <string_view>

namespace kovar {

class Random;

inline constexpr std::string_view SoundsBus = "sounds";
inline constexpr std::string_view MusicBus = "music";

/// One channel, or two. Only a sound of one channel has a direction.
struct SoundChannels {
    SoundChannels(Wave mono) : Left(std::move(mono)) {}
    SoundChannels(Wave left, Wave right) : Left(std::move(left)), Right(std::move(right)) {}

    Wave Left;
    Wave Right;
};

/// A named sound: how to make it, and how it plays.
struct SoundGroup {
    std::string Name;
    /// Its length, known without making it, so that waits last as long with and without a sound device.
    /// What Make returns beyond it is faded out and cut.
    float Seconds = 1;
    /// Runs on another thread, once for each variation and with a seed of its own, so it must not touch the engine.
    std::function<SoundChannels(Random& random)> Make;
    /// They are named "1", "2" and so on. The same one does not play twice in a row.
    int Variations = 1;

    float Volume = 1;
    /// Each play is up to this fraction higher or lower.
    float PitchJitter = 0;
    /// It is at full volume within the one distance, and not heard beyond the other.
    float NearDistance = 4;
    float FarDistance = 60;
    /// One more cuts the oldest short.
    int MaxVoices = 8;
    std::string Bus{SoundsBus};

    /// The samples of a variation, counted from 0: the same every time, no longer than Seconds, and within -1..1.
    SoundChannels Render(int variation) const;
};

/// The current engine's sounds and playlists, by name. Registering makes no samples.
namespace SoundLibrary {

/// Replaces an earlier one of that name.
void Add(SoundGroup group);
/// Null if there is none.
std::shared_ptr<const SoundGroup> Find(std::string_view name);
/// In order of registration.
std::vector<std::shared_ptr<const SoundGroup>> All();

/// `tracks` name sound groups, which play in turn and for ever. A lone track repeats without a gap.
void AddPlaylist(std::string name, std::vector<std::string> tracks);
/// Empty if there is none.
std::vector<std::string> FindPlaylist(std::string_view name);

} // namespace SoundLibrary
} // namespace kovar
