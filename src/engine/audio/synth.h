#pragma once

#include "engine/audio/wave.h"
#include "engine/core/random.h"

/// The sources of sound, and contours to shape them with. Frequencies are in Hz and times in seconds.
namespace kovar::synth {

/// The frequency of a note by its number: 60 is middle C, 69 is 440 Hz, and 12 more is an octave up.
float Note(float number);

/// Rises to 1 in `attack`, then dies away; it is at -60 dB `seconds` later.
Contour Decay(float seconds, float attack = 0.001f);
/// Rises to 1, stays, and sinks to 0, all smoothly.
Contour Swell(float attack, float hold, float release);
/// From one frequency to another at an even musical pace, and then level. Both are above 0.
Contour Glide(float from, float to, float seconds);
/// Swings `depth` above and below `centre`, `rate` times a second: vibrato or tremolo.
Contour Wobble(float centre, float depth, float rate);

Wave Sine(const Contour& frequency, float seconds);
Wave Triangle(const Contour& frequency, float seconds);
Wave Saw(const Contour& frequency, float seconds);
Wave Square(const Contour& frequency, float seconds);
/// A sine whose phase another, at `ratio` times its frequency, bends by `depth` radians. Whole ratios give keys and
/// brass, others bells and metal.
Wave Fm(const Contour& frequency, float ratio, const Contour& depth, float seconds);

/// White: hiss, cracks and clicks.
Wave Noise(float seconds, Random& random);
/// Equal energy in every octave: wind, cloth and tails.
Wave PinkNoise(float seconds, Random& random);
/// Mostly bass: rumble.
Wave BrownNoise(float seconds, Random& random);
/// Sparse clicks of uneven strength, `rate` a second: debris and gravel.
Wave Crackle(const Contour& rate, float seconds, Random& random);

struct Partial {
    float Frequency;
    float Level;
    float DecaySeconds;
};

/// Something struck: a sum of dying sines, as long as the longest.
Wave Strike(const std::vector<Partial>& partials);

} // namespace kovar::synth
