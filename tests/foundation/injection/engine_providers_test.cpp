#include "foundation/injection/container_extensions.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using namespace ContainerExtensions;

struct Service : Component, Injectable {
    void OnInjected() override { ++BuildUps; }
    int BuildUps = 0;
};

struct Asset : IDependent {
    void OnInjected() override { ++BuildUps; }
    int BuildUps = 0;
    int Value = 0;
};

class EngineProviders : public testing::Test {
protected:
    void ChangeScene() {
        Scenes::Register("other", [](Scene&) {});
        Scenes::Load("other");
        _engine.RunFrames();
    }

    TestEngine _engine;
    Container& _container = ContainerHolder::Container();
};

TEST_F(EngineProviders, ASingletonMadeFromNothingIsBuiltUpOnceAndPersists) {
    RegisterEngineSingleton<Service>(_container);
    const Handle<Service> made = _container.Resolve<Service>();
    EXPECT_EQ(made->BuildUps, 1);
    EXPECT_EQ(made->Object().Name(), TypeId::Of<Service>().FullName());

    ChangeScene();
    EXPECT_EQ(_container.Resolve<Service>().Get(), made.Get());
    EXPECT_EQ(made->BuildUps, 1);
}

TEST_F(EngineProviders, AFoundOrCopiedSingletonIsBuiltUpAtTheSecondResolve) {
    const Service& first = Spawn<Service>();
    Spawn<Service>();
    RegisterEngineSingleton<Service>(_container, {}, false);
    EXPECT_EQ(_container.Resolve<Service>()->BuildUps, 0);
    EXPECT_EQ(Logged("never be more than 1 singleton with type Service"), 1);
    _container.Resolve<Service>();
    EXPECT_EQ(first.BuildUps, 1);

    ChangeScene();
    Resources::AddTemplate("Singleton/Service", [](SceneObject& root) { root.Add<Service>().BuildUps = 10; });
    RegisterEngineSingleton<Service>(_container);
    EXPECT_EQ(_container.Resolve<Service>()->BuildUps, 10);
    ChangeScene();
    EXPECT_EQ(_container.Resolve<Service>()->BuildUps, 11);
}

TEST_F(EngineProviders, AssetsAndTemplatesAreCopiedOrSharedAsRegistered) {
    Resources::AddAsset<Asset>("Singleton/Asset", [] { return std::make_shared<Asset>(); });
    Resources::AddTemplate("Thing", [](SceneObject& root) { root.Add<Service>(); });
    Resources::LoadAsset<Asset>("Singleton/Asset")->Value = 5;
    RegisterEngineAsset<Asset>(_container);
    RegisterEngineAssetLazyOrNot<Asset>(_container, "shared", true, "Singleton/Asset");
    RegisterEngineResource<Service>(_container, "Thing");
    RegisterEngineSingletonLazyOrNot<Service>(_container, "eager", true, false, "Missing");

    EXPECT_EQ(Logged("Loading \"Missing\" failed"), 1);
    EXPECT_EQ(_container.Resolve<Asset>()->Value, 0);
    EXPECT_EQ(_container.Resolve<Asset>()->BuildUps, 1);
    EXPECT_EQ(_container.Resolve<Asset>("shared")->Value, 5);
    EXPECT_NE(_container.Resolve<Service>().Get(), _container.Resolve<Service>().Get());
}

TEST_F(EngineProviders, ASearchByTagSkipsBareObjectsAndLogsAFailure) {
    RegisterEngineTag<Service>(_container, "Main");
    EXPECT_FALSE(_container.Resolve<Service>());
    EXPECT_EQ(Logged("Can't find game object with tag \"Main\""), 1);

    SceneObject::Create("Bare").SetTag("Main");
    EXPECT_FALSE(_container.Resolve<Service>());
    EXPECT_EQ(Logged("\" of game object with tag \"Main\""), 1);

    Spawn<Service>().Object().SetTag("Main");
    EXPECT_TRUE(_container.Resolve<Service>());
}

TEST_F(EngineProviders, APathMayStandForTheFirstActiveChild) {
    SceneObject& root = SceneObject::Create("A");
    root.AddChild("Off").SetActive(false);
    const SceneObject& wanted = root.AddChild("B").AddChild("C");
    EXPECT_EQ(RegisterSceneObject<SceneObject>(_container, "/A/*/C").Resolve<SceneObject>().Get(), &wanted);

    const std::map<std::string, std::string> failures{
        {"A//C", "Invalid path: A//C"},
        {"/", "Invalid path: /"},
        {"*/C", "Path can't start with symbol \"*\"!"},
        {"/B", "Can't find game object \"/B\""},
        {"B/D", "Can't find game object \"/A/B/D\""},
        {"B/C", "\" of game object \"B/C\""},
    };
    for (const auto& [path, message] : failures) {
        EXPECT_FALSE(RegisterSceneObject<Service>(_container, path).Resolve<Service>());
        EXPECT_EQ(Logged(message), 1) << path;
    }
}

} // namespace
} // namespace kovar
