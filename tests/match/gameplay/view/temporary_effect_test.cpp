#include "match/gameplay/view/temporary_effect.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

// A play of power p starts the curve (1 - p) of the way along, unless a running play is further from its end.
TEST(TemporaryEffectTest, APlayNeverSetsBackAStrongerOneAndAFreshEffectReadsAsItsEnd) {
    TemporaryEffect effect;
    effect.animationCurve = Curve::Linear({{0, 1}, {1, 0}});
    effect.maxDuration = 1;
    EXPECT_FLOAT_EQ(effect.Update(0.1f), 0) << "not played yet";
    struct Case {
        float Now, Power, Normalized;
    };
    for (const Case& c : {Case{10, 1, 0}, Case{10.2f, 0.5f, 0.2f}, Case{10.5f, 0, 0.5f}, Case{12, 0.5f, 0.5f},
                          Case{12, 2, 0}, Case{13, -1, 1}}) {
        effect.PlayEffect(c.Power, c.Now);
        EXPECT_NEAR(effect.normalizedTime(c.Now), c.Normalized, 1e-5f) << c.Now << " " << c.Power;
    }
    EXPECT_NEAR(effect.elapsedTime(13.25f), 1.25f, 1e-5f);
    EXPECT_FLOAT_EQ(effect.Update(13.25f), 0) << "past its end";
    effect.PlayEffect(1, 20);
    EXPECT_NEAR(effect.Update(20.25f), 0.75f, 1e-5f);
}

} // namespace
} // namespace kovar
