/*
 * Turns sounds into voices and, once a frame, gives those that are due a source on the output
 * device. Start fixes a voice's variation, pitch and times; its caller may still change it before
 * the next audio phase, as MakeMusic does. Update then hands each voice to Sound, which launches,
 * moves or silences it. _voices must stay in order of Start, because MakeRoomFor takes the first
 * match as the oldest. Without an output, voices still expire at EndTime.
 */
#include "engine/audio/mixer.h"

#include "engine/audio/sample_bank.h"
#include "engine/core/console.h"
#include "engine/core/recycled_blocks.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <limits>

namespace kovar {

using detail::Voice;

namespace {

/// An effect whose samples come later than this would no longer belong to its cause.
constexpr double LatestStart = 0.35;
constexpr float LowestPitch = 0.1f;
constexpr float HighestPitch = 8;

/// Inversely with distance, and then down to nothing over the last quarter of the range.
float DistanceGain(const SoundGroup& group, float distance) {
    // With a NearDistance of 4 and a FarDistance of 60, a sound 8 away has gain 0.5; at 52.5,
    // halfway through the last quarter, it has 4 / 52.5 * 0.5, about 0.04.
    const float spread = distance > group.NearDistance ? group.NearDistance / distance : 1;
    return spread * InverseLerp(group.FarDistance, group.FarDistance * 0.75f, distance);
}

float Ramp(double elapsed, float seconds) {
    return seconds > 0 ? Clamp01(static_cast<float>(elapsed / seconds)) : 1;
}

} // namespace

void Voice::Stop(float fadeSeconds) {
    // Brings the end forward but does not put it off: a voice with 0.5 s left that is told to fade
    // for 1 s keeps its end and gets no fade.
    if (const double end = Time::Unscaled() + fadeSeconds; end < EndTime) {
        EndTime = end;
        FadeOutSeconds = fadeSeconds;
    }
    // Set even if the end stays, so that Sound cuts the voice at EndTime and does not launch one
    // that is still waiting.
    Stopped = true;
}

void Voice::MakeMusic(float fadeInSeconds, bool loops) {
    IsMusic = true;
    FadeInSeconds = fadeInSeconds;
    Loops = loops;
    if (loops) {
        EndTime = std::numeric_limits<double>::infinity();
    }
}

Mixer& Mixer::Current() {
    return EngineService<Mixer>();
}

Mixer::Mixer() {
    Engine::Current().On(FramePhase::Audio).Subscribe(this, &Mixer::Update);
}

Mixer::~Mixer() = default;

std::shared_ptr<Voice> Mixer::Start(std::string_view sound, const PlayOptions& options) {
    const auto group = SoundLibrary::Find(sound);
    if (!group) {
        ReportMissing("sound", sound);
        return nullptr;
    }
    // Sounds begin and end all through a match: their memory is kept for the next.
    const auto voice = _voices.emplace_back(std::allocate_shared<Voice>(RecycledBlocks::Allocator<Voice>()));
    voice->Group = group;
    voice->Variation = PickVariation(*group, options.Variation);
    voice->Volume = Clamp01(options.Volume) * group->Volume;
    const float jitter = _random.Range(-group->PitchJitter, group->PitchJitter);
    voice->Pitch = Clamp(options.Pitch.value_or(1 + jitter), LowestPitch, HighestPitch);
    // The delay counts from the requested start, and a result in the past becomes now: 1 s ago
    // plus a delay of 0.4 starts at once.
    voice->StartTime = std::max<double>(Time::Unscaled(), options.StartTime.value_or(Time::Unscaled()) + options.Delay);
    // A higher pitch plays faster: 2 s at pitch 2 last 1 s. The clamp above keeps the divisor from
    // being zero.
    voice->EndTime = voice->StartTime + group->Seconds / voice->Pitch;
    Started.Raise(*voice);
    return voice;
}

Mixer::Bus& Mixer::BusNamed(std::string_view name) {
    const auto bus = _buses.find(name);
    return bus != _buses.end() ? bus->second : _buses[std::string(name)];
}

void Mixer::ReportMissing(std::string_view kind, std::string_view name) {
    if (const auto [message, isNew] = _reported.insert(fmt::format("There is no {} named '{}'", kind, name)); isNew) {
        Console::Write(LogType::Warning, *message);
    }
}

void Mixer::SetOutput(std::unique_ptr<SoundDevice> output) {
    // The sources belong to the old device, so they go back first. The bank refers to that device
    // too, and is destroyed before it.
    for (const auto& voice : _voices) {
        Silence(*voice);
    }
    _samples.reset();
    _output = std::move(output);
    if (_output) {
        _samples = std::make_unique<SampleBank>(*_output);
        for (const auto& group : SoundLibrary::All()) {
            _samples->Prepare(group);
        }
    }
}

bool Mixer::IsPreparing() const {
    return _samples && _samples->IsBusy();
}

int Mixer::PickVariation(const SoundGroup& group, std::string_view name) {
    int& last = _lastVariations[&group];
    for (int variation = 0; !name.empty() && variation < group.Variations; ++variation) {
        if (name == std::to_string(variation + 1)) {
            return last = variation;
        }
    }
    // Steps on from the last one: after variation 2 of 3, a step of 1 gives 0 and a step of 2
    // gives 1. A name that matches none ends up here too.
    return last = (last + _random.RangeInt(1, group.Variations)) % group.Variations;
}

void Mixer::Update() {
    const double now = Time::Unscaled();
    if (_output) {
        _samples->Collect();
        if (!Listeners.empty()) {
            _earPosition = Listeners.back()->Object().Position();
            _earRotation = Listeners.back()->Object().Rotation();
        }
        for (const auto& voice : _voices) {
            Sound(*voice, now);
        }
    }
    // A voice that holds a source stays past its EndTime, or nothing would release the source.
    std::erase_if(_voices, [now](const auto& voice) { return now >= voice->EndTime && !voice->Source; });
}

void Mixer::Sound(Voice& voice, double now) {
    if (voice.Followed) {
        voice.Position = voice.Followed->Position();
    }
    if (voice.Source) {
        // One that ends by itself plays out, even if the device lags behind the frame clock.
        if ((voice.Stopped && now >= voice.EndTime) || !_output->IsPlaying(*voice.Source)) {
            Silence(voice);
        } else {
            _output->Place(*voice.Source, PlacementOf(voice, now));
        }
    } else if (!voice.Launched && !voice.Stopped && now >= voice.StartTime) {
        Launch(voice, now);
    }
}

void Mixer::Launch(Voice& voice, double now) {
    const std::optional<SoundDevice::Buffer> buffer = _samples->Get(voice.Group, voice.Variation);
    // Music restarts its clock at each attempt, so its fade-in and length count from the frame
    // that has its samples, and LatestStart cannot rule it out.
    if (voice.IsMusic) {
        voice.EndTime += now - voice.StartTime;
        voice.StartTime = now;
    }
    voice.Launched = buffer || now - voice.StartTime > LatestStart;
    const SoundDevice::Placement placement = PlacementOf(voice, now);
    // An effect at gain 0 gets no source and no second try. Music gets one, since its fade-in
    // begins at 0.
    if (buffer && (placement.Gain > 0 || voice.IsMusic)) {
        MakeRoomFor(voice);
        voice.Source = _output->Play(*buffer, placement, voice.Pitch, voice.Loops);
    }
}

// Cuts the group's oldest voice if the group is full, or else the oldest effect of all if the device is.
void Mixer::MakeRoomFor(const Voice& voice) {
    // The new voice has no source yet, so it does not count itself: with a MaxVoices of 8 and 8
    // sounding, the ninth cuts one. That also frees a source of the device, so one cut is enough.
    const auto isSibling = [&](const auto& other) { return other->Source && other->Group == voice.Group; };
    const auto isEffect = [](const auto& other) { return other->Source && !other->IsMusic; };
    auto oldest = _voices.end();
    if (std::ranges::count_if(_voices, isSibling) >= voice.Group->MaxVoices) {
        oldest = std::ranges::find_if(_voices, isSibling);
    } else if (_output->IsFull()) {
        oldest = std::ranges::find_if(_voices, isEffect);
    }
    if (oldest != _voices.end()) {
        Silence(**oldest);
    }
}

void Mixer::Silence(Voice& voice) {
    // Emptied first, so that a second call does nothing; a source released twice would be listed
    // as free twice.
    if (const auto source = std::exchange(voice.Source, std::nullopt)) {
        _output->Release(*source);
    }
}

SoundDevice::Placement Mixer::PlacementOf(const Voice& voice, double now) {
    const float fade =
        Ramp(now - voice.StartTime, voice.FadeInSeconds) * Ramp(voice.EndTime - now, voice.FadeOutSeconds);
    const float gain =
        voice.Volume * fade * Master.Gain() * BusNamed(voice.IsMusic ? MusicBus : voice.Group->Bus).Gain();
    if (!voice.Position) {
        return {gain};
    }
    // The conjugate of a unit quaternion is its inverse, so this turns the offset from world space
    // into the listener's.
    const Vec3 offset = glm::conjugate(_earRotation) * (*voice.Position - _earPosition);
    if (!IsFinite(offset)) {
        return {0};
    }
    return {gain * DistanceGain(*voice.Group, glm::length(offset)), Normalized(offset)};
}

} // namespace kovar
