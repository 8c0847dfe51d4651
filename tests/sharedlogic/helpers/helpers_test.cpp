/*
 * Pins the helpers at the inputs where a plausible rewrite would differ: ties, reversed or equal
 * bounds, empty input, negative times and zero weights.
 */
#include "sharedlogic/helpers/array_extensions.h"
#include "sharedlogic/helpers/proportion_value.h"
#include "sharedlogic/helpers/time_utils.h"
#include "sharedlogic/helpers/vorlan_mathf.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

namespace M = VorlanMathf;

// Ties round to even, InverseLerp clamps and gives 0 for equal ends, and LerpAngle does not wrap:
// 350 + 20 * 0.5 stays 360. Gamma keeps the sign and passes values beyond the maximum through.
TEST(SharedLogicHelpers, MathsAtItsEdges) {
    const std::pair<float, float> cases[] = {
        {M::Round(2.5f), 2},
        {M::Round(-3.5f), -4},
        {M::Repeat(-1, 360), 359},
        {M::DeltaAngle(10, 350), -20},
        {M::LerpAngle(350, 10, 0.5f), 360},
        {M::InverseLerp(10, 0, 12), 0},
        {M::InverseLerp(10, 0, -1), 1},
        {M::InverseLerp(3, 3, 3), 0},
        {M::Gamma(-2, 1, 0.5f), -2},
        {M::Gamma(-0.25f, 1, 0.5f), -0.5f},
        {M::Max(std::vector<float>()), 0},
        {M::Min(std::vector{3.0f, 1.0f}), 1},
        {M::SmoothStep(0, 4, 0.25f), 0.625f},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
    EXPECT_TRUE(M::Approximately(1, 1.0000009f) && M::Approximately(0, 1e-44f));
    EXPECT_FALSE(M::Approximately(1, 1.0000012f) || M::Approximately(0, 2e-44f));
    // Half a second before the epoch rounds down to -1; truncation would give 0.
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(UnixEpochTicks - TicksPerSecond / 2), -1);
}

TEST(SharedLogicHelpers, ChoicesAndArrays) {
    const std::vector<ProportionValue<char>> weighted{{1, 'a'}, {0, 'b'}, {3, 'c'}};
    // The weights add up to 4, so 0.25 lands exactly on 1, the end of 'a'. The boundary belongs to
    // the next entry with a weight, which skips 'b'.
    EXPECT_EQ(*Proportions::ChooseByPredefinedRandom(weighted, 0.25f), 'c');
    Random random;
    EXPECT_EQ(Proportions::ChooseByRandom(weighted, [](const auto&) { return 0.0f; }, random), nullptr);

    const std::vector odd{1, 2, 3};
    // Roughen pairs up neighbours, so the unpaired 3 is lost.
    EXPECT_EQ(DictFlattenExtensions::Flatten(DictFlattenExtensions::Roughen(odd)), (std::vector{1, 2}));
    EXPECT_EQ(ArrayExtensions::IndexOf(odd, 3), 2);
    EXPECT_EQ(ArrayExtensions::IndexOf(odd, [](int value) { return value > 3; }), -1);
}

} // namespace

} // namespace kovar
