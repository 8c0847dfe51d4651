/*
 * Keeps each engine's sound groups and playlists, and renders a group's variations to samples.
 * Groups is in order of registration and IndexByName points into it, so a group is replaced in its
 * place and not removed. Readers share ownership, so a group that is being played or rendered
 * outlives its replacement.
 */
#include "engine/audio/sound_library.h"

#include "engine/core/random.h"
#include "engine/scene/per_engine.h"

#include <algorithm>
#include <map>

namespace kovar {
namespace {

struct Library {
    std::vector<std::shared_ptr<const SoundGroup>> Groups;
    std::map<std::string, size_t, std::less<>> IndexByName;
    std::map<std::string, std::vector<std::string>, std::less<>> Playlists;
};

const PerEngine<Library> TheLibrary;

void CutTo(Wave& wave, float seconds) {
    constexpr float fadeSeconds = 0.03f;
    // Compares sample counts, and leaves a shorter wave as it is. One cut to 0.04 s fades over its
    // last 0.01 s.
    if (wave.Samples.size() > Wave(seconds).Samples.size()) {
        wave = wave.Resize(seconds).Fade(0, std::min(fadeSeconds, seconds / 4));
    }
}

} // namespace

SoundChannels SoundGroup::Render(int variation) const {
    auto seed = static_cast<std::uint64_t>(variation);
    for (const char c : Name) {
        // The unsigned cast gives the same seed whether char is signed or not; overflow just
        // wraps.
        seed = seed * 131 + static_cast<std::uint8_t>(c);
    }
    Random random(seed);
    SoundChannels channels = Make(random);
    CutTo(channels.Left, Seconds);
    CutTo(channels.Right, Seconds);
    if (const float peak = std::max(channels.Left.Peak(), channels.Right.Peak()); peak > 1) {
        // Both channels get the same factor, which keeps their balance: with a peak of 2 it is
        // 0.495.
        return {channels.Left.Gain(0.99f / peak), channels.Right.Gain(0.99f / peak)};
    }
    return channels;
}

void SoundLibrary::Add(SoundGroup group) {
    // Mixer::PickVariation takes a remainder by this, so it must not be 0.
    group.Variations = std::max(group.Variations, 1);
    const auto [entry, isNew] = TheLibrary->IndexByName.try_emplace(group.Name, TheLibrary->Groups.size());
    if (isNew) {
        TheLibrary->Groups.emplace_back();
    }
    TheLibrary->Groups[entry->second] = std::make_shared<const SoundGroup>(std::move(group));
}

std::shared_ptr<const SoundGroup> SoundLibrary::Find(std::string_view name) {
    const auto entry = TheLibrary->IndexByName.find(name);
    return entry == TheLibrary->IndexByName.end() ? nullptr : TheLibrary->Groups[entry->second];
}

std::vector<std::shared_ptr<const SoundGroup>> SoundLibrary::All() {
    return TheLibrary->Groups;
}

void SoundLibrary::AddPlaylist(std::string name, std::vector<std::string> tracks) {
    TheLibrary->Playlists[std::move(name)] = std::move(tracks);
}

std::vector<std::string> SoundLibrary::FindPlaylist(std::string_view name) {
    const auto entry = TheLibrary->Playlists.find(name);
    return entry == TheLibrary->Playlists.end() ? std::vector<std::string>() : entry->second;
}

} // namespace kovar
