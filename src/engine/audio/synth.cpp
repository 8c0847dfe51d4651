/*
 * Computes waves sample by sample, and contours, the functions of time that drive frequency or
 * loudness. Generate calls its function in order, which lets oscillators and noises carry state
 * from one sample to the next. Tones add up their phase step by step, so a changing frequency
 * bends the pitch without a jump. Noises depend on the order of draws from the given Random, so
 * one draw more changes what a seed sounds like.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

namespace kovar::synth {
namespace {

/// `next` takes the time of each sample, in order.
template <class Next>
Wave Generate(float seconds, Next next) {
    Wave wave(seconds);
    for (size_t i = 0; i < wave.Samples.size(); ++i) {
        wave.Samples[i] = next(static_cast<float>(i) / SampleRate);
    }
    return wave;
}

/// Counts cycles, in 0..1.
struct Phase {
    double Cycles = 0;

    float Advance(float step) {
        const auto before = static_cast<float>(Cycles);
        Cycles += step;
        Cycles -= std::floor(Cycles);
        return before;
    }
};

/// `shape` takes the phase and its step for one sample.
template <class Shape>
Wave Oscillate(const Contour& frequency, float seconds, Shape shape) {
    Phase phase;
    return Generate(seconds, [&](float time) {
        const float step = frequency(time) / SampleRate;
        return shape(phase.Advance(step), step);
    });
}

/// A ramp whose drop is rounded over two samples; a sharp one would alias.
float SawAt(float phase, float step) {
    const float ramp = 2 * phase - 1;
    // With a step of 0.1, phase 0.95 gives 0.9 - 0.25 = 0.65 and phase 0 gives -1 + 1 = 0, where
    // both sides of the drop meet. A step of 0 takes neither branch, so nothing is divided by it.
    if (phase < step) {
        const float rest = 1 - phase / step;
        return ramp + rest * rest;
    }
    if (phase > 1 - step) {
        const float into = 1 - (1 - phase) / step;
        return ramp - into * into;
    }
    return ramp;
}

float SmoothRise(float time, float length) {
    return length > 0 ? glm::smoothstep(0.0f, length, time) : time >= 0 ? 1 : 0;
}

} // namespace

float Note(float number) {
    return 440 * std::exp2((number - 69) / 12);
}

Contour Decay(float seconds, float attack) {
    // The logarithm of 1000 brings the level to 0.001 after `seconds`; the lower limit avoids a
    // division by zero.
    const float rate = std::log(1000.0f) / std::max(seconds, 1e-4f);
    return [=](float time) { return time < attack ? time / attack : std::exp((attack - time) * rate); };
}

Contour Swell(float attack, float hold, float release) {
    // With 0.1, 0.5 and 0.4 it stays at 1 from 0.1 to 0.6 and is back at 0 at 1.0.
    return [=](float time) { return SmoothRise(time, attack) - SmoothRise(time - attack - hold, release); };
}

Contour Glide(float from, float to, float seconds) {
    // Halfway from 200 to 800 is 400, not 500.
    return [=](float time) { return time < seconds ? from * std::pow(to / from, time / seconds) : to; };
}

Contour Wobble(float centre, float depth, float rate) {
    return [=](float time) { return centre + depth * std::sin(2 * Pi * rate * time); };
}

Wave Sine(const Contour& frequency, float seconds) {
    return Oscillate(frequency, seconds, [](float phase, float) { return std::sin(2 * Pi * phase); });
}

Wave Triangle(const Contour& frequency, float seconds) {
    // The shift makes it begin at 0: phases 0, 0.25, 0.5 and 0.75 give 0, 1, 0 and -1.
    return Oscillate(frequency, seconds,
                     [](float phase, float) { return 1 - 4 * std::abs(Repeat(phase + 0.25f, 1) - 0.5f); });
}

Wave Saw(const Contour& frequency, float seconds) {
    return Oscillate(frequency, seconds, SawAt);
}

Wave Square(const Contour& frequency, float seconds) {
    // Two saws half a cycle apart: phase 0.25 gives 0.5 - (-0.5) = 1 and phase 0.75 gives -1, with
    // both edges rounded.
    return Oscillate(frequency, seconds,
                     [](float phase, float step) { return SawAt(Repeat(phase + 0.5f, 1), step) - SawAt(phase, step); });
}

Wave Fm(const Contour& frequency, float ratio, const Contour& depth, float seconds) {
    Phase carrier;
    Phase modulator;
    return Generate(seconds, [&](float time) {
        const float step = frequency(time) / SampleRate;
        const float bend = depth(time) * std::sin(2 * Pi * modulator.Advance(step * ratio));
        return std::sin(2 * Pi * carrier.Advance(step) + bend);
    });
}

Wave Noise(float seconds, Random& random) {
    return Generate(seconds, [&](float) { return random.Range(-1, 1); });
}

// Rows of held noise, each renewed half as often as the one before.
Wave PinkNoise(float seconds, Random& random) {
    std::array<float, 10> rows{};
    unsigned count = 0;
    const auto next = [&](float) {
        // The trailing zeros of the count pick the row: counts 1, 2, 3 and 4 renew rows 0, 1, 0
        // and 2. Anything past the last row falls to that row.
        rows[std::min<size_t>(std::countr_zero(++count), rows.size() - 1)] = random.Range(-1, 1);
        return std::accumulate(rows.begin(), rows.end(), random.Range(-1, 1));
    };
    return Generate(seconds, next).Normalize(1);
}

Wave BrownNoise(float seconds, Random& random) {
    constexpr float leak = 0.99f;
    float level = 0;
    // The leak holds the sum within 1 / (1 - 0.99) = 100; without it the level could wander off.
    return Generate(seconds, [&](float) { return level = level * leak + random.Range(-1, 1); }).Normalize(1);
}

Wave Crackle(const Contour& rate, float seconds, Random& random) {
    return Generate(seconds,
                    [&](float time) { return random.Chance(rate(time) / SampleRate) ? random.Range(-1, 1) : 0.0f; });
}

Wave Strike(const std::vector<Partial>& partials) {
    Wave sum;
    for (const Partial& partial : partials) {
        // Each sine lasts as long as its decay, so it has sunk to about -60 dB where it is cut.
        sum.Add(Sine(partial.Frequency, partial.DecaySeconds).Gain(Decay(partial.DecaySeconds)), partial.Level);
    }
    return sum;
}

} // namespace kovar::synth
