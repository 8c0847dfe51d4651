/*
 * Holds the effects on a sampled wave. Filters, gains, saturation and delays hand a lambda to
 * Processed, which runs it in order over a copy, so the source stays untouched and the lambda can
 * carry state, such as integrators or a delay line, between samples. Add alone changes its own
 * wave. Echo and Reverb pad their input first, because Processed keeps the length.
 */
#include "engine/audio/wave.h"

#include "engine/core/math.h"

#include <algorithm>
#include <array>

namespace kovar {
namespace {

/// A tail counts as over at -60 dB.
constexpr float Inaudible = 0.001f;

// Rounds to the nearest sample, so 0.5 s gives 22050, and turns negative times into 0 before the
// cast to an unsigned type.
size_t SampleCount(float seconds) {
    return static_cast<size_t>(std::max(0, RoundToInt(seconds * SampleRate)));
}

/// `effect` takes each sample with its time, in order.
template <class Effect>
Wave Processed(Wave wave, Effect effect) {
    for (size_t i = 0; i < wave.Samples.size(); ++i) {
        wave.Samples[i] = effect(wave.Samples[i], static_cast<float>(i) / SampleRate);
    }
    return wave;
}

/// Keeps decaying feedback out of the denormal numbers, which are very slow.
float Flushed(float value) {
    return std::abs(value) < 1e-15f ? 0 : value;
}

enum class Band { Low, Middle, High };

/// A state-variable filter with trapezoidal integrators, which stays stable however fast its cutoff moves.
Wave Filtered(const Wave& wave, Band band, const Contour& cutoff, float resonance) {
    const float damping = 1 / std::max(resonance, 0.05f);
    // The clamped frequency is at least 1, so -1 makes the first sample compute `step`.
    float tunedTo = -1;
    float step = 0;
    float middleState = 0;
    float lowState = 0;
    return Processed(wave, [&](float sample, float time) {
        // The cap at 0.49 of the sample rate, 21609 Hz, keeps the tangent's argument below Pi / 2,
        // where it would shoot to infinity. A constant cutoff costs a single tangent.
        if (const float frequency = Clamp(cutoff(time), 1, SampleRate * 0.49f); frequency != tunedTo) {
            tunedTo = frequency;
            step = std::tan(Pi * frequency / SampleRate);
        }
        const float high = (sample - (damping + step) * middleState - lowState) / (1 + step * (damping + step));
        const float middle = middleState + step * high;
        const float low = lowState + step * middle;
        middleState = Flushed(middle + step * high);
        lowState = Flushed(low + step * middle);
        // The raw middle band peaks at 1 / damping, so this scaling gives its centre a gain of 1.
        return band == Band::Low ? low : band == Band::High ? high : middle * damping;
    });
}

/// A delay that loses some treble on each trip.
class DelayLine {
public:
    // At least one sample, so that there is a slot to index even for a delay of 0.
    DelayLine(float seconds, float brightness)
        : _samples(std::max<size_t>(SampleCount(seconds), 1)), _brightness(brightness) {}

    float Seconds() const { return static_cast<float>(_samples.size()) / SampleRate; }
    float Output() const { return _samples[_position]; }

    // Overwrites the slot that Output reads and steps on, so Output must be read first.
    void Feed(float sample) {
        _smoothed = Flushed(_smoothed + (sample - _smoothed) * _brightness);
        _samples[_position] = _smoothed;
        _position = _position + 1 < _samples.size() ? _position + 1 : 0;
    }

private:
    std::vector<float> _samples;
    size_t _position = 0;
    float _brightness;
    float _smoothed = 0;
};

/// Smears each click into many without colouring it.
Wave Diffused(const Wave& wave, float delay) {
    constexpr float spread = 0.6f;
    DelayLine line(delay, 1);
    return Processed(wave, [&](float sample, float) {
        // An all-pass: a click of 1 comes out as -0.6, then as 0.64 and 0.384 one and two delays
        // later.
        const float fed = sample + line.Output() * spread;
        const float result = line.Output() - fed * spread;
        line.Feed(fed);
        return result;
    });
}

} // namespace

Wave::Wave(float seconds) : Samples(SampleCount(seconds)) {}

float Wave::Peak() const {
    float peak = 0;
    for (const float sample : Samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

float Wave::Rms() const {
    double sum = 0;
    // Widened to double before squaring, so that long sums stay precise.
    for (const double sample : Samples) {
        sum += sample * sample;
    }
    return Samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(Samples.size())));
}

Wave& Wave::Add(const Wave& layer, float gain, float at) {
    const size_t start = SampleCount(at);
    // Taken before the resize, which also lengthens `layer` when it is this wave.
    const size_t count = layer.Samples.size();
    Samples.resize(std::max(Samples.size(), start + count));
    // Adding [1, 2] to itself one sample late gives [1, 3, 2]; going forwards would read the
    // changed 3 and give [1, 3, 3].
    for (size_t i = count; i-- > 0;) { // backwards, so that a wave can be added to itself
        Samples[start + i] += layer.Samples[i] * gain;
    }
    return *this;
}

Wave Wave::Gain(const Contour& level) const {
    return Processed(*this, [&](float sample, float time) { return Flushed(sample * level(time)); });
}

Wave Wave::Normalize(float peak) const {
    const float current = Peak();
    // Silence is returned as it is, since its peak of 0 cannot be divided by.
    return current > 0 ? Gain(peak / current) : *this;
}

Wave Wave::Resize(float seconds) const {
    Wave resized = *this;
    resized.Samples.resize(SampleCount(seconds));
    return resized;
}

Wave Wave::Fade(float inSeconds, float outSeconds) const {
    // A length of 0 skips that ramp. The two factors multiply, so fades may overlap in a short
    // wave.
    const auto ramp = [](float time, float length) { return length > 0 ? Clamp01(time / length) : 1; };
    return Gain([&, end = Seconds()](float time) { return ramp(time, inSeconds) * ramp(end - time, outSeconds); });
}

Wave Wave::Loop(float seconds) const {
    Wave loop(seconds);
    for (size_t i = 0; i < Samples.size() && !loop.Samples.empty(); ++i) {
        // With a 3 s wave and a 2 s loop, the last second lands on the first.
        loop.Samples[i % loop.Samples.size()] += Samples[i];
    }
    return loop;
}

Wave Wave::LowPass(const Contour& cutoff, float resonance) const {
    return Filtered(*this, Band::Low, cutoff, resonance);
}

Wave Wave::HighPass(const Contour& cutoff, float resonance) const {
    return Filtered(*this, Band::High, cutoff, resonance);
}

Wave Wave::BandPass(const Contour& centre, float resonance) const {
    return Filtered(*this, Band::Middle, centre, resonance);
}

Wave Wave::Saturate(float drive) const {
    // The floor keeps `scale` finite. At a drive of 3, an input of 0.5 comes out near 0.91.
    drive = std::max(drive, 0.01f);
    const float scale = 1 / std::tanh(drive);
    return Processed(*this, [&](float sample, float) { return std::tanh(sample * drive) * scale; });
}

Wave Wave::Echo(float delay, float feedback) const {
    constexpr float brightness = 0.4f;
    feedback = Clamp(feedback, Inaudible, 0.95f);
    // Solves feedback ^ repeats = 0.001: a feedback of 0.5 takes 10 repeats, and the limit of 0.95
    // takes 135.
    const float repeats = std::ceil(std::log(Inaudible) / std::log(feedback));
    DelayLine line(delay, brightness);
    return Processed(Resize(Seconds() + delay * repeats), [&](float sample, float) {
        const float result = sample + line.Output() * feedback;
        line.Feed(result);
        return result;
    });
}

// A network of delays that feed each other through a reflection, which keeps their energy.
Wave Wave::Reverb(float decaySeconds, float wet, int room) const {
    constexpr std::array delays{0.0233f, 0.0293f, 0.0353f, 0.0419f, 0.0487f, 0.0571f, 0.0659f, 0.0773f};
    constexpr float brightness = 0.7f;
    decaySeconds = std::max(decaySeconds, 0.05f);
    const float size = 1 + 0.07f * static_cast<float>(room);

    std::vector<DelayLine> lines;
    std::vector<float> losses;
    for (const float delay : delays) {
        // The loss per trip follows from the line's rounded length, so that long and short lines
        // fall by 60 dB in the same time. A line of 0.0773 s keeps about 0.51 per trip at a decay
        // of 0.8 s.
        losses.push_back(std::pow(Inaudible, lines.emplace_back(delay * size, brightness).Seconds() / decaySeconds));
    }
    const Wave input = Diffused(Diffused(Resize(Seconds() + decaySeconds), 0.0047f * size), 0.0113f * size);
    const Wave tail = Processed(input, [&](float sample, float) {
        float sum = 0;
        float heard = 0;
        // The sum must be complete before any line is fed, since Feed moves that line on to its
        // next output.
        for (size_t i = 0; i < lines.size(); ++i) {
            sum += lines[i].Output();
            heard += i % 2 == 0 ? lines[i].Output() : -lines[i].Output();
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            // Taking a quarter of the sum from each of the eight outputs is the reflection: a lone
            // 1 becomes 0.75 in its own line and -0.25 in the other seven, and the squares still
            // add up to 1.
            lines[i].Feed(sample + (lines[i].Output() - sum * 2 / delays.size()) * losses[i]);
        }
        return heard / std::sqrt(static_cast<float>(delays.size()));
    });
    return Wave(*this).Add(tail, wet);
}

} // namespace kovar
