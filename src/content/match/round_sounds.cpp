/*
 * Synthesizes the round's effects and announcer cues from tones and noise, and enters each in the
 * sound library under its name. An entry pairs a length in seconds with a function that makes the
 * wave, and the noisy sounds draw on the Random they are handed. The start and win cues share one
 * arpeggio builder and differ in notes, spacing and ring.
 */
#include "content/match/round_sounds.h"

#include "engine/audio/sound_library.h"
#include "engine/audio/synth.h"

#include <initializer_list>

namespace kovar {
namespace {

// Only the blast overrides the far distance, with 200 in place of 60.
void Add(std::string name, float seconds, std::function<SoundChannels(Random&)> make, float farDistance = 60) {
    SoundLibrary::Add(
        {.Name = std::move(name), .Seconds = seconds, .Make = std::move(make), .FarDistance = farDistance});
}

/// Notes struck one after another, each ringing on under the next.
Wave Arpeggio(std::initializer_list<float> notes, float spacing, float ring) {
    // Notes start `spacing` apart but last `ring`, so they overlap: with 0.15 and 0.9, four notes
    // start at 0, 0.15, 0.3 and 0.45 s and the last ends at 1.35 s, within the 1.5 s of a win cue.
    Wave wave;
    float at = 0;
    for (const float note : notes) {
        wave.Add(synth::Fm(synth::Note(note), 2, synth::Decay(ring, 0.01f), ring).Gain(synth::Decay(ring, 0.005f)),
                 0.5f, at);
        at += spacing;
    }
    return wave.Reverb(0.8f, 0.15f).Normalize(0.8f);
}

} // namespace

void RegisterRoundSounds() {
    Add("c4_click", 0.09f, [](Random&) {
        return synth::Sine(2300, 0.09f).Add(synth::Sine(4600, 0.09f), 0.2f).Gain(synth::Decay(0.07f)).Normalize(0.6f);
    });
    Add("c4_plant", 0.3f, [](Random& random) {
        Wave latch = synth::Noise(0.3f, random).BandPass(1400, 3).Gain(synth::Decay(0.08f));
        latch.Add(synth::Sine(synth::Glide(220, 90, 0.1f), 0.3f).Gain(synth::Decay(0.15f)), 0.8f);
        return latch.Normalize(0.8f);
    });
    Add("bombpl", 0.7f, [](Random&) {
        Wave alert = synth::Square(synth::Note(79), 0.3f).LowPass(2500).Gain(synth::Swell(0.01f, 0.22f, 0.05f));
        // Starts at 0.35 s, after the first tone's 0.3 s are over, and ends at 0.65 s, inside the
        // entry's 0.7 s.
        alert.Add(synth::Square(synth::Note(74), 0.3f).LowPass(2500).Gain(synth::Swell(0.01f, 0.22f, 0.05f)), 1, 0.35f);
        return alert.Normalize(0.7f);
    });
    Add("c4_disarm", 0.5f, [](Random&) {
        return synth::Sine(synth::Glide(500, 1800, 0.35f), 0.5f).Gain(synth::Swell(0.02f, 0.3f, 0.15f)).Normalize(0.7f);
    });
    Add(
        "c4_explode1", 3,
        [](Random& random) {
            Wave blast = synth::Noise(3, random).LowPass(synth::Glide(6000, 200, 1.2f)).Gain(synth::Decay(1.5f));
            blast.Add(synth::BrownNoise(3, random).Gain(synth::Decay(2.5f)), 1.5f);
            blast.Add(synth::Sine(synth::Glide(90, 30, 0.8f), 2).Gain(synth::Decay(1.5f)), 0.8f);
            // Length and level are set last, because the layers, the saturation and the reverb all
            // change the wave.
            return blast.Saturate(3).Reverb(1.5f, 0.3f).Resize(3).Normalize();
        },
        200);
    Add("w_ssg08_clipin", 0.2f, [](Random&) {
        return synth::Strike({{1900, 1, 0.05f}, {3100, 0.6f, 0.04f}, {5200, 0.3f, 0.03f}}).Resize(0.2f).Normalize(0.7f);
    });
    // The announcer's cues: a rising call to arms, and a chord for each side's win.
    Add("round_begin", 1.2f, [](Random&) { return Arpeggio({67, 72, 76, 79}, 0.12f, 0.6f).Resize(1.2f); });
    Add("terwin", 1.5f, [](Random&) { return Arpeggio({69, 65, 62, 57}, 0.15f, 0.9f).Resize(1.5f); });
    Add("ctwin", 1.5f, [](Random&) { return Arpeggio({60, 64, 67, 72}, 0.15f, 0.9f).Resize(1.5f); });
    Add("bombdef", 1.8f, [](Random&) {
        Wave cue = Arpeggio({60, 64, 67, 72}, 0.15f, 0.9f);
        // The c4_disarm sweep again, quieter, from 1 s to 1.5 s. It is added to a cue that is
        // already normalized, so the sum is normalized once more.
        cue.Add(synth::Sine(synth::Glide(500, 1800, 0.35f), 0.5f).Gain(synth::Swell(0.02f, 0.3f, 0.15f)), 0.3f, 1);
        return cue.Resize(1.8f).Normalize(0.8f);
    });
}

} // namespace kovar
