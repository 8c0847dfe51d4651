#pragma once

#include <concepts>
#include <functional>
#include <vector>

namespace kovar {

inline constexpr int SampleRate = 44100;

/// A level or a frequency that may change: a plain number, or a function of the seconds since the wave began.
class Contour {
public:
    Contour(float constant) : _constant(constant) {}
    template <std::invocable<float> Function>
    Contour(Function function) : _function(std::move(function)) {}

    float operator()(float seconds) const { return _function ? _function(seconds) : _constant; }

private:
    float _constant = 0;
    std::function<float(float)> _function;
};

/// One channel of sound, nominally in -1..1, and the effects that shape it. Effects return a new wave, so they chain;
/// synth.h has the sources. Frequencies are in Hz and times in seconds. Safe to use on any thread.
///
///     Wave shot = synth::Noise(0.4f, random).LowPass(synth::Glide(9000, 600, 0.2f)).Gain(synth::Decay(0.3f));
///     shot.Add(synth::Sine(synth::Glide(160, 45, 0.1f), 0.2f).Gain(synth::Decay(0.2f)));
///     return shot.Saturate(3).Reverb(0.8f, 0.2f).Normalize();
class Wave {
public:
    /// The resonance of a filter without a peak.
    static constexpr float Flat = 0.7071f;

    Wave() = default;
    /// Silence.
    explicit Wave(float seconds);

    std::vector<float> Samples;

    float Seconds() const { return static_cast<float>(Samples.size()) / SampleRate; }
    float Peak() const;
    float Rms() const;

    /// Mixes `layer` in from the time `at`, growing as needed.
    Wave& Add(const Wave& layer, float gain = 1, float at = 0);

    [[nodiscard]] Wave Gain(const Contour& level) const;
    [[nodiscard]] Wave Normalize(float peak = 0.9f) const;
    /// Cut, or padded with silence.
    [[nodiscard]] Wave Resize(float seconds) const;
    [[nodiscard]] Wave Fade(float inSeconds, float outSeconds) const;
    /// Folds what lies past `seconds` onto the start, so that it repeats without a seam.
    [[nodiscard]] Wave Loop(float seconds) const;

    [[nodiscard]] Wave LowPass(const Contour& cutoff, float resonance = Flat) const;
    [[nodiscard]] Wave HighPass(const Contour& cutoff, float resonance = Flat) const;
    /// The band is centre / resonance wide.
    [[nodiscard]] Wave BandPass(const Contour& centre, float resonance = 2) const;
    /// Soft clipping that keeps 1 at 1: a drive of 1 warms, 5 crunches.
    [[nodiscard]] Wave Saturate(float drive) const;

    /// Repeats, each duller than the last and `feedback` (below 1) times as loud. Grows by their tail.
    [[nodiscard]] Wave Echo(float delay, float feedback) const;
    /// Adds a room that rings for `decaySeconds`, at level `wet`. Two channels with different `room` numbers sound
    /// wide.
    [[nodiscard]] Wave Reverb(float decaySeconds, float wet, int room = 0) const;
};

} // namespace kovar
