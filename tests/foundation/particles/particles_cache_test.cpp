#include "engine/render/camera.h"
#include "foundation/injection/container_extensions.h"
#include "foundation/particles/particles_cache.h"
#include "support/test_engine.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/particles_cache_proxy_angle_dependent.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

class ParticlesCacheTest : public testing::Test {
protected:
    template <class Proxy = ParticlesCacheProxy>
    Proxy& AddProxy(float x, std::string name = "Glow") {
        return Spawn<Proxy>([&](Proxy& proxy) {
            proxy.Cache = Cache;
            proxy.ParticleSystemName = name;
            proxy.Object().SetPosition({x, 0, 0});
        });
    }

    std::vector<Particle> ShownAfter(int frames) {
        Game.RunFrames(frames);
        std::vector<Particle> particles(System->ParticleCount());
        System->GetParticles(particles);
        return particles;
    }

    TestEngine Game;
    Handle<ParticleSystem> System;
    Handle<ParticlesCache> Cache = Spawn<ParticlesCache>([this](ParticlesCache& cache) {
        System = cache.Object().AddChild("Glow").Add<ParticleSystem>();
        System->Life = {0.05f};
    });
};

TEST_F(ParticlesCacheTest, ShowsOneParticleForEachEnabledProxy) {
    ParticlesCacheProxy& first = AddProxy(1);
    AddProxy(2).ApplyStartSize = false;
    AddProxy(3).StartSize = 4;
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(ShownAfter(1).size(), 3) << "those that die are made up for";
    }
    EXPECT_EQ(ShownAfter(1).at(1).StartSize, System->Size.Min);

    first.SetEnabled(false);
    const std::vector<Particle> shown = ShownAfter(1);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].Position.x, 3);
    EXPECT_EQ(shown[0].StartSize, 4);
    EXPECT_EQ(shown[1].Position.x, 2);
}

TEST_F(ParticlesCacheTest, AProxyWithoutItsSystemOrACacheShowsNothing) {
    AddProxy(0, "Spark");
    EXPECT_EQ(Logged("Cache doesn't contain Spark"), 1);
    Cache = nullptr;
    AddProxy(0);
    Logged("ParticlesCache");
    EXPECT_TRUE(ShownAfter(2).empty());
}

TEST_F(ParticlesCacheTest, AGlareFadesAsItTurnsAway) {
    ContainerExtensions::RegisterEngineSingleton<CameraStack>(ContainerHolder::Container());
    ContainerHolder::Container().Resolve<CameraStack>()->Push(Spawn<Camera>());
    auto& glare = AddProxy<ParticlesCacheProxyAngleDependent>(0);
    glare.AngleToSize = {{0, 0.2f}, {1, 1}};
    EXPECT_EQ(ShownAfter(1).at(0).StartColor.A, 51);
    glare.Object().SetRotation(Euler(0, 180, 0));
    EXPECT_NEAR(ShownAfter(1).at(0).StartSize, 1, 1e-4f);
}

} // namespace
} // namespace kovar
