/*
 * Checks two lookups by name that treat duplicates in opposite ways: the last animation set of a
 * name is kept, while clip overrides read and write the first pair of a name.
 */
#include "content/models/character_clips.h"
#include "match/gameplay/view/character_animation_set.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(CharacterAnimationSets, FieldsFollowTheControllersClipsAndTheLaterSetOfANameWins) {
    // Stops the test on a mismatch, because the loop indexes both lists by the size of one.
    ASSERT_EQ(AnimationSet::Fields().size(), CharacterClipNames.size());
    for (size_t i = 0; i < CharacterClipNames.size(); ++i) {
        EXPECT_EQ(AnimationSet::Fields()[i].Name, CharacterClipNames[i]);
    }

    PlayerAnimationSets sets;
    sets.animationSets.push_back({.Name = "Pistol", .Rifle_Idle = CharacterClip("Pistol", "Rifle_Idle")});
    sets.animationSets.push_back({.Name = "Rifle"});
    sets.animationSets.push_back({.Name = "Pistol", .Rifle_Idle = CharacterClip("Grenade", "Rifle_Idle")});
    ASSERT_EQ(sets.AnimationSetsByName().size(), 2u);
    EXPECT_EQ(sets.AnimationSetsByName().at("Pistol").Rifle_Idle, CharacterClip("Grenade", "Rifle_Idle"));

    // Only pairs that exist change; the first of a name answers.
    AnimationClipOverrides overrides(2);
    overrides.Add(CharacterClip("Rifle", "Rifle_Idle"), nullptr);
    overrides.Add(CharacterClip("Rifle", "Rifle_Idle"), CharacterClip("Pistol", "Rifle_Idle"));
    // The first pair holds null, and Get does not go on to the second pair, which has a clip.
    EXPECT_EQ(overrides.Get("Rifle_Idle"), nullptr);
    overrides.Set("Rifle_Idle", CharacterClip("Grenade", "Rifle_Idle"));
    overrides.Set("Rifle_Reload_2", CharacterClip("Grenade", "Rifle_Reload_2"));
    EXPECT_EQ(overrides.Get("Rifle_Idle"), CharacterClip("Grenade", "Rifle_Idle"));
    EXPECT_EQ(overrides.Pairs()[1].second, CharacterClip("Pistol", "Rifle_Idle"));
    // Null alone could also mean a pair without an override; the unchanged size below shows that
    // Set added none.
    EXPECT_EQ(overrides.Get("Rifle_Reload_2"), nullptr);
    EXPECT_EQ(overrides.Pairs().size(), 2u);
}

} // namespace
} // namespace kovar
