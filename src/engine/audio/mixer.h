#pragma once

#include "engine/audio/audio.h"
#include "engine/audio/sound_device.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/scene/component.h"

#include <map>
#include <set>

namespace kovar {

class SampleBank;

/// One playing of a sound. Its times are in Time::Unscaled, and do not depend on whether it is heard.
struct detail::Voice {
    std::shared_ptr<const SoundGroup> Group;
    int Variation = 0;
    float Volume = 1;
    float Pitch = 1;
    std::optional<Vec3> Position;
    Handle<SceneObject> Followed;

    double StartTime = 0;
    double EndTime = 0;
    float FadeInSeconds = 0;
    float FadeOutSeconds = 0;
    bool IsMusic = false;
    bool Loops = false;
    bool Stopped = false;

    /// Whether it has had its one chance of a source.
    bool Launched = false;
    std::optional<SoundDevice::Source> Source;

    void Stop(float fadeSeconds);
    /// Music plays on the music bus, and waits for its samples however long they take.
    void MakeMusic(float fadeInSeconds, bool loops);
};

/// The inside of the audio system: keeps every voice's time and, if there is an output, its loudness and direction.
/// Game code uses audio.h.
class Mixer : public Tracked {
public:
    struct Bus {
        float Volume = 1;
        bool Muted = false;

        float Gain() const { return Muted ? 0 : Volume; }
    };

    static Mixer& Current();

    Mixer();
    ~Mixer();

    Bus Master;
    /// The one that should be running; empty for none.
    std::string Playlist;
    /// Oldest first.
    std::vector<Handle<Component>> Listeners;
    /// Raised with each voice that Start makes, heard or not.
    Event<const detail::Voice&> Started;

    /// Null for an unknown sound. The voice is first heard in the next audio phase.
    std::shared_ptr<detail::Voice> Start(std::string_view sound, const PlayOptions& options);
    Bus& BusNamed(std::string_view name);
    void ReportMissing(std::string_view kind, std::string_view name);

    /// Starts making all sounds for the new output. Null goes silent.
    void SetOutput(std::unique_ptr<SoundDevice> output);
    SoundDevice* Output() const { return _output.get(); }
    bool IsPreparing() const;

private:
    int PickVariation(const SoundGroup& group, std::string_view name);
    void Update();
    void Sound(detail::Voice& voice, double now);
    void Launch(detail::Voice& voice, double now);
    void MakeRoomFor(const detail::Voice& voice);
    void Silence(detail::Voice& voice);
    SoundDevice::Placement PlacementOf(const detail::Voice& voice, double now);

    /// Oldest first.
    std::vector<std::shared_ptr<detail::Voice>> _voices;
    std::map<std::string, Bus, std::less<>> _buses;
    std::map<const SoundGroup*, int> _lastVariations;
    std::set<std::string> _reported;
    Random _random;
    Vec3 _earPosition;
    Quat _earRotation;
    std::unique_ptr<SoundDevice> _output;
    std::unique_ptr<SampleBank> _samples;
};

} // namespace kovar
