/*
 * Checks the static rules that turn a shot into spread, criticals and damage. Spread and criticals
 * are drawn from a number passed in, a seed or a frame, so the same input gives the same result
 * wherever it is computed. The tests therefore run over fixed ranges of seeds and compare
 * averages, and they cannot pass on one run and fail on the next.
 */
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(ShotDispersion, SpreadIsTheFramesAndLeansToOneSide) {
    TestEngine engine;
    EXPECT_EQ(PlayerWeaponSlot::RandomVec2(1000), PlayerWeaponSlot::RandomVec2(1000));
    EXPECT_NE(PlayerWeaponSlot::RandomVec2(1000), PlayerWeaponSlot::RandomVec2(1001));

    // r in 0..1 and a uniform angle give a mean of (0, 0.75): the yaw offset leans by 0.75 of the dispersion.
    Vec2 sum;
    constexpr int samples = 20000;
    for (int seed = 0; seed < samples; ++seed) {
        const Vec2 sample = PlayerWeaponSlot::RandomVec2(seed);
        // Samples lie in a disc of radius 1 around (0, 0.75); the extra 0.0001 allows for float
        // rounding.
        ASSERT_LE(glm::length(sample - Vec2(0, 0.75f)), 1.0001f);
        sum += sample;
    }
    EXPECT_NEAR(sum.x / samples, 0, 0.02);
    EXPECT_NEAR(sum.y / samples, 0.75, 0.02);
}

TEST(ShotDispersion, CriticalsByFrameAreSharedAndDoNotComeInRuns) {
    WeaponDef weapon;
    weapon.DamageReductionDistance = 20;
    weapon.CritChanceShortDistance = 0.2f;
    weapon.CritChanceLongDistance = 0;

    // Both distances are below 20 and share a chance, so the frame alone decides. From 20 on, the
    // chance here is 0.
    EXPECT_EQ(PlayerWeaponSlot::IsCriticalHit(5, weapon, 77), PlayerWeaponSlot::IsCriticalHit(19, weapon, 77));
    EXPECT_FALSE(PlayerWeaponSlot::IsCriticalHit(20, weapon, 77)) << "the fall-off distance itself is long";

    // Consecutive frames must be unrelated, or criticals come in streaks.
    constexpr int frames = 30000;
    int criticals = 0;
    int pairs = 0;
    int longestRun = 0;
    int run = 0;
    bool previous = false;
    for (int frame = 1; frame <= frames; ++frame) {
        const bool critical = PlayerWeaponSlot::IsCriticalHit(1, weapon, frame);
        criticals += critical;
        // This must read the previous frame's result before it is overwritten below. Independent
        // frames give 0.2 * 0.2 = 0.04 pairs a frame, about 1200 in all; a draw that repeats
        // itself could keep the rate of 0.2 and still fail here.
        pairs += critical && previous;
        run = critical ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
        previous = critical;
    }
    EXPECT_NEAR(static_cast<double>(criticals) / frames, 0.2, 0.01);
    EXPECT_NEAR(static_cast<double>(pairs) / frames, 0.04, 0.006);
    EXPECT_LT(longestRun, 10);
}

TEST(ShotDispersion, DamageFallsOffAndCriticalsRoundHalvesToEven) {
    WeaponDef weapon;
    weapon.DamageReductionDistance = 20;
    weapon.DamageReductionCoeff = 0.5f;
    weapon.CritDamageCoeff = 2.5f;
    struct Case {
        std::uint8_t Damage;
        float Distance;
        bool Critical;
        int Expected;
    };
    // From 20 m on, damage is halved: 30 becomes 15, and a critical makes it 37.5, rounded to 38.
    // 18 becomes 9, then 22.5, rounded to 22. 200 would give 500 and is capped at 255.
    const Case cases[] = {
        {30, 19.9f, false, 30}, {30, 20, false, 15}, {30, 20, true, 38}, {18, 25, true, 22}, {200, 1, true, 255},
    };
    for (const Case& test : cases) {
        weapon.Damage = test.Damage;
        EXPECT_EQ(PlayerWeaponSlot::PelletDamage(weapon, test.Distance, test.Critical), test.Expected)
            << int(test.Damage) << " at " << test.Distance;
    }
}

} // namespace
} // namespace kovar
