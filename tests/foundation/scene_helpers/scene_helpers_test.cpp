#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "foundation/helpers/math_utils.h"
#include "foundation/helpers/vector_extensions.h"
#include "foundation/scene_helpers/color_animation_proxy.h"
#include "foundation/scene_helpers/lightmap_setter.h"
#include "foundation/scene_helpers/scene_object_switches.h"
#include "foundation/scene_helpers/transform_components.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(SceneHelpers, OtherRenderersKeepTheirLightmapsWhenASetterGoes) {
    TestEngine engine;
    const auto add = [](TexturePtr lightmap) -> SceneObject& {
        return Instantiate([&](SceneObject& root) {
            root.Add<MeshRenderer>();
            root.Add<LightmapSetter>().Lightmap = lightmap;
        });
    };
    const auto lightmapOf = [](const SceneObject& object) {
        return Lighting::Current().Lightmaps.at(object.GetComponent<Renderer>()->LightmapIndex).ColorTexture;
    };
    const TexturePtr shared = std::make_shared<Texture>(Image());
    const TexturePtr own = std::make_shared<Texture>(Image());
    SceneObject& first = add(shared);
    const SceneObject& second = add(shared);
    const SceneObject& third = add(own);
    add(nullptr);
    engine.RunFrames();
    EXPECT_EQ(Logged("Не выставлена лайтмапа"), 1);
    EXPECT_EQ(Lighting::Current().Lightmaps.size(), 2);

    Destroy(first);
    engine.RunFrames();
    EXPECT_EQ(lightmapOf(second), nullptr);
    EXPECT_EQ(lightmapOf(third), own);
}

TEST(SceneHelpers, TransformComponentsFitFollowAndSpin) {
    TestEngine engine;
    SceneObject& plane = Spawn<Camera>().Object().AddChild("Plane");
    plane.SetLocalPosition({0, 0, 10});
    plane.Add<CameraSizedPlane>();
    const auto& orphan = Spawn<CameraSizedPlane>();
    SceneObject& spinner = Spawn<SimpleRotateTransform>([](auto& spin) { spin.Speed = {0, 90, 0}; }).Object();
    auto& link = Spawn<LinkTransform>();
    link.Offset = {1, 0, 0};
    link.IsInheritRotation = true;
    link.SetTarget(spinner);
    EXPECT_EQ(link.Object().Position(), Vec3(1, 0, 0));

    engine.RunSeconds(1);
    EXPECT_LT(glm::distance(plane.LocalScale(), {20.528f, 11.547f, 1}), 1e-3f);
    EXPECT_EQ(Logged("needs reference to Camera"), 1);
    EXPECT_FALSE(orphan.IsEnabled());
    EXPECT_LT(Angle(link.Object().Forward(), Axis::Right), 1);
}

TEST(SceneHelpers, AColourProxyChangesOnlyItsOwnMaterial) {
    TestEngine engine;
    const MaterialPtr shared = MakeMaterial();
    const auto add = [&](int index) -> ColorAnimationProxy& {
        return Spawn<ColorAnimationProxy>([&](ColorAnimationProxy& proxy) {
            AddMesh(proxy.Object(), nullptr, shared);
            proxy.MaterialIdx = index;
        });
    };
    ColorAnimationProxy& proxy = add(0);
    proxy.AnimatedColor = Colors::Red;
    add(1);
    engine.RunFrames(2);
    EXPECT_EQ(Logged("Material id is outside of range"), 1);
    EXPECT_EQ(proxy.GetComponent<Renderer>()->MaterialFor(0).Tint, Colors::Red);
    EXPECT_EQ(shared->Tint, Colors::White);
}

TEST(SceneHelpers, OneObjectSwitchesAnother) {
    TestEngine engine;
    auto& other = Spawn<SceneObjectState>();
    auto& dispatcher = Spawn<SceneObjectEventDispatcher>();
    dispatcher.onDisable.Subscribe(&other, [&] { other.SetInactive(true); });
    dispatcher.Object().Add<DeactivateSceneObjectOnStart>();
    engine.RunFrames();
    EXPECT_FALSE(other.Object().IsActive());
}

TEST(SceneHelpers, ArithmeticAtItsEdges) {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(VectorExtensions::IsInfinity(Vec3(-infinity)));
    EXPECT_FALSE(VectorExtensions::IsInfinity({infinity, -infinity, infinity}));
    EXPECT_LT(glm::distance(MathUtils::PointOnCircle(1, 270), {-1, 0}), 1e-6f);
    EXPECT_EQ(MathUtils::Transfer(25, 10, 20, 20, 40), 50);
    EXPECT_EQ(MathUtils::Rescale(5, 10, 20, 20, 40), 10);
}

} // namespace
} // namespace kovar
