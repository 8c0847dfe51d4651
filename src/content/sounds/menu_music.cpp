#include "content/sounds/menu_music.h"

#include "engine/audio/sound_library.h"
#include "engine/audio/synth.h"

#include <array>

namespace kovar {
namespace {

constexpr float BeatSeconds = 0.75f; // 80 beats a minute
constexpr float BarSeconds = 4 * BeatSeconds;
constexpr int BarsPerChord = 2;
constexpr float ChordSeconds = BarsPerChord * BarSeconds;

/// A chord by its note numbers: the bass, and four notes for the pad and the arpeggio.
struct Chord {
    float Bass;
    std::array<float, 4> Notes;
};

// D major, kept open: a ninth, a minor ninth, a major seventh and a suspended close that leans back to the start.
constexpr std::array<Chord, 4> Progression{{
    {38, {57, 61, 64, 66}},
    {35, {57, 61, 62, 66}},
    {43, {54, 59, 62, 64}},
    {45, {57, 59, 64, 66}},
}};
constexpr int Passes = 2;
constexpr float LoopSeconds = Passes * static_cast<float>(Progression.size()) * ChordSeconds;

/// The peak of the finished loop: well under the effects, which reach 0.5..0.9.
constexpr float LoopPeak = 0.45f;

/// Two slightly detuned saws under a slow, soft filter; it swells in and out across the chord's change.
Wave PadNote(float note, float seconds, float detuneCents) {
    const float frequency = synth::Note(note);
    const float spread = std::exp2(detuneCents / 1200);
    Wave voice = synth::Saw(frequency * spread, seconds);
    voice.Add(synth::Saw(frequency / spread, seconds));
    voice.Add(synth::Triangle(frequency / 2, seconds), 0.5f);
    return voice.LowPass(synth::Wobble(1500, 400, 0.11f)).Gain(synth::Swell(1.6f, seconds - 3.6f, 2.0f));
}

/// Round and low, with a soft start so that nothing clicks.
Wave BassNote(float note, float seconds) {
    const float frequency = synth::Note(note);
    Wave bass = synth::Sine(frequency, seconds);
    bass.Add(synth::Triangle(frequency, seconds), 0.25f);
    return bass.LowPass(420).Gain(synth::Swell(0.03f, seconds * 0.35f, seconds * 0.6f));
}

/// A soft bell: a sine bent by its octave, the bending dying faster than the note.
Wave BellNote(float note) {
    constexpr float seconds = 1.4f;
    return synth::Fm(synth::Note(note), 2, synth::Decay(0.35f, 0.004f), seconds)
        .Gain(synth::Decay(1.2f, 0.006f))
        .LowPass(3500);
}

Wave Shaker(Random& random, float level) {
    return synth::Noise(0.08f, random).HighPass(4000).Gain(synth::Decay(0.05f, 0.002f)).Gain(level);
}

Wave SoftKick() {
    return synth::Sine(synth::Glide(95, 48, 0.12f), 0.4f).Gain(synth::Decay(0.35f, 0.004f));
}

SoundChannels MakeMenuLoop(Random& random) {
    Wave left;
    Wave right;
    Wave bellsLeft;
    Wave bellsRight;
    // The notes that the arpeggio visits, in its pattern of eight a bar.
    constexpr std::array<int, 8> pattern{0, 2, 1, 3, 2, 1, 3, 2};
    for (int pass = 0; pass < Passes; ++pass) {
        for (size_t index = 0; index < Progression.size(); ++index) {
            const Chord& chord = Progression[index];
            const float start =
                (static_cast<float>(pass) * static_cast<float>(Progression.size()) + static_cast<float>(index)) *
                ChordSeconds;
            // The pad lasts into the next chord, which fades in under it.
            const float padSeconds = ChordSeconds + 2.0f;
            for (size_t n = 0; n < chord.Notes.size(); ++n) {
                const float side = n % 2 == 0 ? 1.0f : 0.6f;
                left.Add(PadNote(chord.Notes[n], padSeconds, 6), 0.06f * side, start);
                right.Add(PadNote(chord.Notes[n], padSeconds, -5), 0.06f * (1.6f - side), start);
            }
            // The bass on each bar's first beat, and again, softer, before the third.
            for (int bar = 0; bar < BarsPerChord; ++bar) {
                const float barStart = start + static_cast<float>(bar) * BarSeconds;
                const Wave low = BassNote(chord.Bass, 2.4f * BeatSeconds);
                const Wave pickup = BassNote(chord.Bass + 12, 1.2f * BeatSeconds);
                for (Wave* channel : {&left, &right}) {
                    channel->Add(low, 0.1f, barStart);
                    channel->Add(pickup, 0.05f, barStart + 2.5f * BeatSeconds);
                }
                // The arpeggio: sparse in the first pass and fuller in the second, an octave above the pad.
                for (size_t step = 0; step < pattern.size(); ++step) {
                    const bool sounds = pass == 1 ? !random.Chance(0.15f) : step % 2 == 0 && !random.Chance(0.25f);
                    if (!sounds) {
                        continue;
                    }
                    const float at = barStart + static_cast<float>(step) * BeatSeconds / 2;
                    const float note = chord.Notes[static_cast<size_t>(pattern[step])] + 12;
                    const float level = random.Range(0.07f, 0.1f) * (step == 0 ? 1.2f : 1.0f);
                    const Wave bell = BellNote(note);
                    const float pan = step % 2 == 0 ? 0.7f : 0.3f;
                    bellsLeft.Add(bell, level * (1 - pan) * 2, at);
                    bellsRight.Add(bell, level * pan * 2, at);
                }
                // Light percussion: a soft kick on the bar, a shaker on the off-beats.
                for (Wave* channel : {&left, &right}) {
                    channel->Add(SoftKick(), 0.07f, barStart);
                }
                for (int beat = 0; beat < 4; ++beat) {
                    const float at = barStart + (static_cast<float>(beat) + 0.5f) * BeatSeconds;
                    const float level = random.Range(0.12f, 0.18f);
                    left.Add(Shaker(random, level), 1, at);
                    right.Add(Shaker(random, level), 1, at + 0.004f);
                }
            }
        }
    }
    // The bells echo a dotted eighth later, and the room rings; every tail folds over the seam onto the start.
    constexpr float echoSeconds = 0.75f * BeatSeconds;
    left.Add(bellsLeft.Echo(echoSeconds, 0.3f));
    right.Add(bellsRight.Echo(echoSeconds, 0.3f));
    left = left.Reverb(2.8f, 0.3f, 0).Loop(LoopSeconds);
    right = right.Reverb(2.8f, 0.3f, 3).Loop(LoopSeconds);
    const float peak = std::max(left.Peak(), right.Peak());
    const float gain = peak > 0 ? LoopPeak / peak : 0;
    return {left.Gain(gain), right.Gain(gain)};
}

} // namespace

void RegisterMenuMusic() {
    SoundLibrary::Add({.Name = "menu_calm",
                       .Seconds = LoopSeconds,
                       .Make = MakeMenuLoop,
                       .Volume = 0.8f,
                       .MaxVoices = 2,
                       .Bus = std::string(MusicBus)});
    SoundLibrary::AddPlaylist("menu", {"menu_calm"});
}

} // namespace kovar
