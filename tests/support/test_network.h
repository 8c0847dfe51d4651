#pragma once

#include "engine/net/network.h"
#include "support/simulated_link.h"
#include "support/test_engine.h"

namespace kovar {

/// Several engines that run side by side on one simulated clock and talk over a simulated link.
///
///     TestNetwork world(RegisterMyTemplates, {.Latency = 0.05, .Loss = 0.1f});
///     TestEngine& server = world.StartServer();
///     TestEngine& client = world.Join();
///     net::Entity& player = On(server).Instantiate(NetTemplates::TutorialPlayer);
///     world.RunSeconds(1);
///     EXPECT_TRUE(On(client).FindEntity(player.Id()));
///
/// Make an engine current, with On, before touching anything that lives in it.
class TestNetwork {
public:
    static constexpr std::uint16_t Port = 8888;

    /// `setUp` runs in each engine that this makes, before its network starts.
    explicit TestNetwork(std::function<void()> setUp = {}, LinkConditions conditions = {});
    ~TestNetwork();

    SimulatedLink Link;
    /// How far each step moves the clock. An engine runs a frame whenever its own FrameSeconds have passed.
    double StepSeconds = 1.0 / 60;

    /// An engine whose network has not been started. It is left current, as by the next three.
    TestEngine& AddEngine(Platform platform = {});
    /// With the match's schema, on Port.
    TestEngine& StartServer(Platform platform = {});
    /// A client that has begun to connect to Port.
    TestEngine& StartClient(Platform platform = {});
    /// The same, run until it is connected. Throws if it never is.
    TestEngine& Join(Platform platform = {});

    /// Puts an engine of the caller's on the link and steps it with the others: for a whole game that starts its
    /// network by itself. Remove it before it is destroyed, unless nothing is run after that.
    void Adopt(TestEngine& engine);
    /// Stops stepping it, and destroys it unless it was adopted.
    void Remove(TestEngine& engine);

    /// When set, called after each frame of an engine with the thread's CPU seconds that the frame took.
    std::function<void(const TestEngine&, double)> FrameTimer;
    /// When set, called before each frame of an engine.
    std::function<void(const TestEngine&)> FrameBegins;

    /// Each leaves current the engine that was current before.
    void Step();
    void RunSeconds(double seconds);
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, double timeout = 10);

private:
    struct Member {
        TestEngine* Peer;
        std::unique_ptr<TestEngine> Owned;
        double SecondsDue = 0;
    };

    std::function<void()> _setUp;
    std::vector<Member> _members;
    std::uint64_t _lastSeed = 0;
};

/// Makes `engine` current, and returns its network.
net::Network& On(Engine& engine);

} // namespace kovar
