/*
 * Runs a short burst effect and follows it from its late placement to its own removal.
 */
#include "engine/render/particle_system.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(ParticleSystem, AnEffectStartsWhereItWasPutAndRemovesItself) {
    TestEngine engine;
    const Handle<ParticleSystem> effect = Spawn<ParticleSystem>([](ParticleSystem& system) {
        system.Burst = 5;
        system.Rate = 21;
        system.Duration = 0.5f;
        system.DestroyWhenDone = true;
    });
    effect->Object().SetPosition({10, 0, 0});
    engine.RunSeconds(0.8);
    // 5 at once and 21 * 0.5 = 10.5 over the duration, of which 10 are whole: 15.
    EXPECT_EQ(effect->ParticleCount(), 15);
    EXPECT_GT(effect->WorldBounds().Min.x, 9);
    engine.RunSeconds(0.8);
    EXPECT_FALSE(effect);
}

} // namespace
} // namespace kovar
