/*
 * Checks that a CameraStack keeps just its top camera on. The first test pushes and removes two
 * cameras by hand and reads the order of the switches from OnCameraChanged. The second starts a
 * whole game, where CameraStackNode components put their cameras on the stack by themselves and
 * take them off when destroyed.
 */
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "support/test_application.h"
#include "ui/framework/camera_stack.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(CameraStack, OnlyTheTopIsOnAndTheLastOneStays) {
    TestEngine engine;
    auto& stack = Spawn<CameraStack>();
    const Handle<Camera> a = Spawn<Camera>();
    const Handle<Camera> b = Spawn<Camera>();
    const auto& ears = a->Object().Add<AudioListener>();
    std::string changes;
    // Logs a sign and a letter per switch: pushing b over a adds "-a+b", so the old camera goes
    // off before the new one comes on.
    const Subscription watch = stack.OnCameraChanged.Listen(
        [&](Camera& camera, bool on) { changes += fmt::format("{}{}", on ? '+' : '-', a == &camera ? 'a' : 'b'); });

    stack.Push(a);
    stack.Push(b);
    EXPECT_FALSE(a->IsEnabled() || ears.IsEnabled());
    stack.Push(a);
    stack.RemoveCamera(a);
    stack.Push(a);
    // These three removals log nothing: b lies under a, then b is already gone, then a is the last
    // camera and stays.
    stack.RemoveCamera(b);
    stack.RemoveCamera(b);
    stack.RemoveCamera(a);
    EXPECT_EQ(changes, "+a-a+b-b+a-a+b-b+a");
    EXPECT_TRUE(a->IsEnabled() && ears.IsEnabled() && !b->IsEnabled());

    Destroy(a->Object());
    engine.RunFrames();
    EXPECT_FALSE(stack.TopCamera());
    stack.Push(nullptr);
    EXPECT_EQ(Logged("Can't push null to camera stack"), 1);
    stack.Push(b);
    EXPECT_TRUE(b->IsEnabled());
    // Only b is alive here, so the other entry counted refers to no camera.
    EXPECT_EQ(stack.Cameras.size(), 2);
}

TEST(CameraStack, NodesJoinAtTheirStartAndLeaveWhenDestroyed) {
    TestApplication game;
    ASSERT_TRUE(game.RunStartup());
    // The camera is added after its node but before a frame runs, so it is there when the node
    // starts.
    const auto add = [&](bool activate) {
        auto& node = Spawn<CameraStackNode>([&](CameraStackNode& made) { made.ActivateOnStart = activate; });
        const Handle<Camera> camera = node.Object().Add<Camera>();
        game.RunFrames();
        return camera;
    };
    const Handle<Camera> first = add(true);
    const Handle<Camera> second = add(true);
    EXPECT_FALSE(add(false)->IsEnabled());
    EXPECT_EQ(game.Resolve<CameraStack>()->TopCamera(), second);
    Destroy(second->Object());
    game.RunFrames();
    EXPECT_TRUE(first->IsEnabled());
}

} // namespace
} // namespace kovar
