/*
 * Makes the sounds of guns, reloads, grenades, hits and steps from noise, sine waves and struck
 * tones, with no recordings. Each sound is registered by name as a recipe: a function that takes a
 * random source and returns the wave, together with its length, reach and number of variations.
 * Shots go through Shot and mechanical noises through Clack, so those entries are mostly numbers,
 * while the others mix their layers in place. A recipe's stated length has to match the length its
 * wave is cut to, as the two are written separately.
 */
#include "content/sounds/fight_sounds.h"

#include "engine/audio/sound_library.h"
#include "engine/audio/synth.h"

namespace kovar {
namespace {

/// How a class of gun sounds: a shot is a click of the action, a body of the blast and a tail of the room.
struct ShotVoice {
    /// The crack's brightness and the body's pitch, in Hz.
    float Crack;
    // Also scales the blast's filter, which closes at three times this pitch, and the thump, which
    // falls from about 2.2 times to 0.7 times it.
    float Body;
    /// How long the body and the tail ring, in seconds.
    float BodySeconds;
    // Sets the reverb and the whole length as well: the sound lasts this long plus 0.1 s.
    float TailSeconds;
    /// 1 is a rifle; more is heavier.
    float Weight;
    /// Heard this far, in metres.
    float Far;
};

Wave Shot(const ShotVoice& voice, Random& random) {
    // AddShot works out the same sum for the library, so change both together. A tail of 0.35
    // gives 0.45 s.
    const float length = voice.TailSeconds + 0.1f;
    // The click: the action and the first edge of the blast.
    Wave shot = synth::Noise(0.02f, random).HighPass(voice.Crack * 0.5f).Gain(synth::Decay(0.012f));
    // Two short partials give the click a pitch. With a crack of 2600 they lie at 2600 and 4160
    // Hz.
    shot.Add(synth::Strike({{voice.Crack, 0.5f, 0.015f}, {voice.Crack * 1.6f, 0.3f, 0.01f}}), 0.4f);
    // The body: a falling thump under a burst of filtered noise.
    const float jitter = random.Range(0.94f, 1.06f);
    // The filter closes as the blast dies, which dulls it. For the pistol it falls from about 3120
    // Hz (before the jitter of up to 6 percent) to 450 Hz in 0.09 s.
    shot.Add(synth::Noise(voice.BodySeconds, random)
                 .LowPass(synth::Glide(voice.Crack * 1.2f * jitter, voice.Body * 3, voice.BodySeconds))
                 .Gain(synth::Decay(voice.BodySeconds, 0.0015f)),
             1.0f);
    // The thump under the noise. For the pistol it falls from about 330 to 105 Hz in 0.054 s at a
    // level of 0.7 * 0.7 = 0.49; a heavier gun gets more of it.
    shot.Add(synth::Sine(synth::Glide(voice.Body * 2.2f * jitter, voice.Body * 0.7f, voice.BodySeconds * 0.6f),
                         voice.BodySeconds)
                 .Gain(synth::Decay(voice.BodySeconds * 0.8f)),
             0.7f * voice.Weight);
    // The tail: the blast coming back from the walls.
    shot.Add(synth::PinkNoise(voice.TailSeconds, random)
                 .LowPass(synth::Glide(2400, 300, voice.TailSeconds))
                 .Gain(synth::Decay(voice.TailSeconds, 0.02f)),
             0.18f * voice.Weight, 0.01f);
    // The order matters: saturating first keeps the echo undistorted, resizing cuts off what the
    // reverb adds past the end, and normalizing last brings light and heavy guns to one level.
    // Weight therefore changes the character of a shot, not its peak.
    return shot.Saturate(1.5f + voice.Weight).Reverb(voice.TailSeconds, 0.12f).Resize(length).Normalize(0.85f);
}

/// Metal on metal: a latch, a magazine, a bolt.
Wave Clack(float pitch, float seconds, Random& random, float scrape = 0) {
    // A brief burst of noise for the contact; the tones added next are the ring. Their ratios of
    // 2.7 and 4.1 are not whole numbers, which makes them sound like metal and not like a note.
    Wave clack = synth::Noise(0.03f, random).BandPass(pitch * 1.5f, 2).Gain(synth::Decay(0.025f));
    clack.Add(synth::Strike({{pitch, 0.6f, 0.05f}, {pitch * 2.7f, 0.35f, 0.03f}, {pitch * 4.1f, 0.2f, 0.02f}}), 0.6f,
              0.004f);
    // A slide before the clack: the magazine or the bolt travelling.
    Wave sound;
    // Without a scrape the wave stays empty, and the clack is laid in at time 0.
    if (scrape > 0) {
        // The three parts of the swell, 0.3, 0.3 and 0.4 of the scrape, add up to its full length,
        // so the slide fades out just as it ends.
        sound = synth::Noise(scrape, random)
                    .BandPass(synth::Glide(pitch, pitch * 2, scrape), 3)
                    .Gain(synth::Swell(scrape * 0.3f, scrape * 0.3f, scrape * 0.4f));
        sound = sound.Gain(0.35f);
    }
    // The clack starts before the slide is over, at 80 percent of it: a scrape of 0.06 s puts it
    // at 0.048 s. The two overlap and so sound like one movement.
    sound.Add(clack, 1, scrape * 0.8f);
    // Resizing may cut through a tone that still rings; fading the last 0.01 s keeps that cut from
    // clicking.
    return sound.Resize(seconds).Fade(0, 0.01f).Normalize(0.7f);
}

// By default a sound reaches 60 metres and has a single variation with no pitch jitter.
void Add(std::string name, float seconds, std::function<SoundChannels(Random&)> make, float far = 60,
         int variations = 1, float jitter = 0) {
    SoundLibrary::Add({.Name = std::move(name),
                       .Seconds = seconds,
                       .Make = std::move(make),
                       .Variations = variations,
                       .PitchJitter = jitter,
                       .FarDistance = far});
}

void AddShot(std::string name, const ShotVoice& voice) {
    // The voice is captured by value, because the caller's braces make a temporary that is gone
    // once AddShot returns, while the recipe may be called later.
    Add(
        std::move(name), voice.TailSeconds + 0.1f, [voice](Random& random) { return Shot(voice, random); }, voice.Far,
        3, 0.03f);
}

} // namespace

void RegisterFightSounds() {
    // Shots, one voice a class of gun.
    AddShot("pistol_shoot", {2600, 150, 0.09f, 0.35f, 0.7f, 60});
    // The values follow the order of ShotVoice: crack, body, body seconds, tail seconds, weight,
    // reach.
    AddShot("magnum_shoot", {2100, 90, 0.16f, 0.7f, 1.5f, 90});
    AddShot("smg_shoot", {3200, 170, 0.07f, 0.3f, 0.65f, 60});
    AddShot("carbine_shoot", {2800, 120, 0.1f, 0.45f, 0.95f, 80});
    AddShot("rifle_shoot", {2400, 105, 0.12f, 0.55f, 1.1f, 90});
    // The extreme of the set: the lowest body, the longest tail, the greatest weight and the
    // farthest reach. It lasts 1.1 + 0.1 = 1.2 s.
    AddShot("sniper_shoot", {1900, 70, 0.2f, 1.1f, 1.8f, 140});
    AddShot("machinegun_shoot", {2200, 95, 0.11f, 0.5f, 1.25f, 100});
    AddShot("shotgun_shoot", {1500, 75, 0.2f, 0.8f, 1.7f, 90});
    // The same numbers as `rifle_shoot`, under a name of its own; a change to one does not reach
    // the other.
    AddShot("ak47_shoot", {2400, 105, 0.12f, 0.55f, 1.1f, 90});

    // Reloads and equips: lighter clacks for lighter guns.
    const auto clack = [](std::string name, float pitch, float seconds, float scrape = 0) {
        // All these clacks share a reach of 25 metres, two variations and a slight jitter. The
        // recipe copies its numbers, since the lambda's parameters are gone after the call.
        Add(
            std::move(name), seconds,
            [pitch, seconds, scrape](Random& random) { return Clack(pitch, seconds, random, scrape); }, 25, 2, 0.03f);
    };
    clack("pistol_clip_out", 2400, 0.25f, 0.06f);
    clack("pistol_clip_in", 1800, 0.2f);
    clack("pistol_equip", 2100, 0.3f, 0.12f);
    clack("rifle_clip_out", 1500, 0.35f, 0.1f);
    clack("rifle_clip_in", 1200, 0.3f);
    clack("rifle_equip", 1300, 0.45f, 0.2f);
    clack("ak47_clipout", 1500, 0.35f, 0.1f);
    clack("ak47_clipin", 1200, 0.3f);
    clack("shotgun_clip_out", 900, 0.3f, 0.12f);
    clack("shotgun_clip_in", 1100, 0.25f, 0.04f);
    clack("shotgun_equip", 800, 0.5f, 0.25f);
    clack("machinegun_clip_out", 900, 0.5f, 0.2f);
    clack("machinegun_clip_in", 750, 0.45f, 0.1f);
    // The lowest and longest clack: its slide lasts 0.3 s, so the clack falls at 0.24 s and has
    // 0.36 s left to ring.
    clack("machinegun_equip", 700, 0.6f, 0.3f);
    clack("grenade_clip_out", 3200, 0.2f);
    clack("grenade_clip_in", 2800, 0.15f);
    clack("grenade_equip", 2600, 0.3f, 0.1f);
    // Registered directly and not through `clack`, because it carries only 15 metres and varies a
    // little more in pitch.
    Add("dry_fire", 0.12f, [](Random& random) { return Clack(3400, 0.12f, random); }, 15, 2, 0.04f);
    // A throw: cloth and air.
    Add(
        "grenade_shoot", 0.4f,
        [](Random& random) {
            // The rising filter makes the rush of air. The swell takes 0.08 + 0.1 + 0.2 = 0.38 s
            // and so ends inside the 0.4 s.
            return synth::PinkNoise(0.4f, random)
                .BandPass(synth::Glide(500, 1800, 0.3f), 1.5f)
                .Gain(synth::Swell(0.08f, 0.1f, 0.2f))
                .Normalize(0.6f);
        },
        25, 2, 0.05f);

    // Grenades going off.
    Add(
        "hegrenade-1", 2.2f,
        [](Random& random) {
            Wave blast = synth::Noise(2.2f, random).LowPass(synth::Glide(7000, 180, 0.9f)).Gain(synth::Decay(1.1f));
            blast.Add(synth::Sine(synth::Glide(110, 35, 0.5f), 1.2f).Gain(synth::Decay(1.0f)), 0.9f);
            // Debris: the crackle thins out from 200 to 10 over 1.5 s and starts 0.05 s late, so
            // that the blast is heard first.
            blast.Add(synth::Crackle(synth::Glide(200, 10, 1.5f), 2, random).LowPass(3000), 0.25f, 0.05f);
            return blast.Saturate(3).Reverb(1.2f, 0.25f).Resize(2.2f).Normalize();
        },
        150, 2);
    Add(
        "flashbang-1", 1.6f,
        [](Random& random) {
            // Cutting the noise below 800 Hz leaves the low range to the thump added next, which
            // falls from 160 to 60 Hz.
            Wave pop = synth::Noise(1.6f, random).HighPass(800).Gain(synth::Decay(0.5f));
            pop.Add(synth::Sine(synth::Glide(160, 60, 0.2f), 0.4f).Gain(synth::Decay(0.35f)), 0.6f);
            // The ring in the ears.
            pop.Add(synth::Sine(3800, 1.5f).Gain(synth::Swell(0.05f, 0.6f, 0.8f)), 0.12f, 0.05f);
            // The ring starts at 0.05 s and lasts 1.5 s, so it ends at 1.55 s, just before the cut
            // at 1.6 s.
            return pop.Saturate(2).Reverb(0.9f, 0.2f).Resize(1.6f).Normalize(0.85f);
        },
        120, 2);

    // Hits.
    Add(
        "bhit_flesh-1", 0.25f,
        [](Random& random) {
            Wave hit = synth::BrownNoise(0.25f, random).LowPass(900).Gain(synth::Decay(0.12f));
            hit.Add(synth::Sine(synth::Glide(180, 70, 0.08f), 0.15f).Gain(synth::Decay(0.1f)), 0.8f);
            // A very short tick on top; without it the hit would be all low thud.
            hit.Add(synth::Noise(0.04f, random).BandPass(2500, 2).Gain(synth::Decay(0.03f)), 0.3f);
            return hit.Resize(0.25f).Normalize(0.75f);
        },
        30, 3, 0.08f);
    Add(
        "headshot2", 0.4f,
        [](Random& random) {
            // The higher a partial, the weaker it is and the sooner it dies, from 0.15 s down to
            // 0.06 s.
            Wave hit = synth::Strike({{1900, 0.7f, 0.15f}, {3100, 0.5f, 0.1f}, {5300, 0.3f, 0.06f}});
            hit.Add(synth::BrownNoise(0.3f, random).LowPass(1200).Gain(synth::Decay(0.12f)), 0.6f);
            return hit.Resize(0.4f).Normalize(0.8f);
        },
        40, 2);
    Add(
        "ricochet_0", 0.6f,
        [](Random& random) {
            Wave zing = synth::Noise(0.05f, random).BandPass(3000, 2).Gain(synth::Decay(0.04f));
            // The starting pitch is drawn anew on each call, between 3600 and 4400 Hz, so the
            // variations whine differently and not just at shifted speed.
            zing.Add(synth::Sine(synth::Glide(random.Range(3600, 4400), 1400, 0.45f), 0.5f)
                         .Gain(synth::Swell(0.01f, 0.1f, 0.35f)),
                     0.3f, 0.01f);
            zing.Add(synth::Crackle(40, 0.2f, random).LowPass(4000), 0.2f, 0.02f);
            return zing.Resize(0.6f).Normalize(0.6f);
        },
        40, 3, 0.1f);

    // The body moving.
    Add(
        "pl_step1", 0.2f,
        [](Random& random) {
            // Steps repeat often, so they get four variations, more than any other sound here, and
            // jitter on top.
            Wave step = synth::BrownNoise(0.2f, random).LowPass(700).Gain(synth::Decay(0.1f, 0.004f));
            step.Add(synth::Crackle(120, 0.12f, random).BandPass(2500, 1), 0.25f, 0.01f);
            return step.Resize(0.2f).Normalize(0.5f);
        },
        20, 4, 0.08f);
    Add(
        "pl_jump2", 0.35f,
        [](Random& random) {
            // Heavier than a step: a darker filter, 500 against 700 Hz, a longer decay, and a
            // thump falling from 120 to 50 Hz that a step does not have.
            Wave land = synth::BrownNoise(0.35f, random).LowPass(500).Gain(synth::Decay(0.2f, 0.003f));
            land.Add(synth::Sine(synth::Glide(120, 50, 0.1f), 0.2f).Gain(synth::Decay(0.15f)), 0.7f);
            land.Add(synth::Crackle(200, 0.2f, random).BandPass(2200, 1), 0.3f, 0.01f);
            return land.Resize(0.35f).Normalize(0.6f);
        },
        25, 2, 0.06f);
}

} // namespace kovar
