#include "foundation/injection/container.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

struct Missing;
struct Pong;

struct Ping : Injectable {
    void OnInjected() override { ++Injections; }

    Dependency<Missing> Absent{this};
    Dependency<Pong> Partner{this};
    int Injections = 0;
};

struct Pong : Injectable {
    Dependency<Ping> Partner{this};
};

struct First {
    int A = 1;
};
struct Second {
    int B = 2;
};
struct Both : First, Second {};

TEST(Container, SingletonsMayInjectEachOther) {
    Container container;
    container.RegisterSingleton<Ping>().RegisterSingleton<Pong>();
    const Resolved<Ping> ping = container.Resolve<Ping>();
    EXPECT_EQ(ping->Partner->Partner, ping);
    EXPECT_FALSE(ping->Absent);
    EXPECT_EQ(container.Resolve<Ping>()->Injections, 1);
}

TEST(Container, ABaseKeyGetsAnAdjustedPointer) {
    Container container;
    container.RegisterType<Second, Both>("fresh");
    container.RegisterTypeProviderWithInheritance<Both, First, Second>(std::make_shared<SingletonProvider<Both>>());
    EXPECT_EQ(container.Resolve<Second>()->B, 2);
    EXPECT_EQ(container.Resolve<Second>(), container.Resolve<Both>());
    EXPECT_EQ(container.Resolve<Second>("fresh")->B, 2);
    EXPECT_NE(container.Resolve<Second>("fresh"), container.Resolve<Second>("fresh"));
}

TEST(Container, AReplacedRegistrationsObjectLivesOn) {
    Container container;
    const Resolved<int> old = container.RegisterInstance<int>(std::make_shared<int>(1)).Resolve<int>();
    container.RegisterInstance<int>(std::make_shared<int>(2));
    EXPECT_EQ(*old, 1);
    EXPECT_EQ(*container.Resolve<int>(), 2);
    EXPECT_FALSE(container.Resolve<int>(""));
}

TEST(Container, FailuresAreReportedAndResolveToNull) {
    Container parent;
    Container child;
    std::vector<std::string> reports;
    const Subscription listening = child.OnErrorLog.Listen([&](const std::string& text) { reports.push_back(text); });
    child.RegisterCustom<First>([]() -> Resolved<First> { throw ContainerException("broken"); });
    parent.RegisterSingleton<Second>();

    EXPECT_FALSE(child.Resolve<First>());
    EXPECT_FALSE(child.Resolve<Second>());
    child.ParentContainer = &parent;
    EXPECT_TRUE(child.Resolve<Second>());
    EXPECT_FALSE(child.IsRegistred<Second>());
    EXPECT_THAT(reports,
                testing::ElementsAre("Cannot resolve dependency for type First broken",
                                     testing::MatchesRegex("Cannot resolve dependency for type kovar::.*Second")));
}

} // namespace
} // namespace kovar
