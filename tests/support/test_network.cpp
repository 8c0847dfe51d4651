/*
 * Runs several engines in one thread by giving each its frames in turn. Every member keeps its own
 * account of simulated time owed to it, which a step tops up and whole frames pay off. Engines
 * made here are owned by their member entry, while adopted ones stay with the caller.
 */
#include "support/test_network.h"

#include "match/net/match_schema.h"

#include <ctime>

namespace kovar {
namespace {

// CPU time of the calling thread alone, so sleeping and the work of other threads do not count.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

TestNetwork::TestNetwork(std::function<void()> setUp, LinkConditions conditions)
    : Link(conditions), _setUp(std::move(setUp)) {}

TestNetwork::~TestNetwork() = default;

TestEngine& TestNetwork::AddEngine(Platform platform) {
    // Seeds run 1, 2, 3 in the order of creation, so engines differ from each other but not from
    // one run to the next.
    auto owned = std::make_unique<TestEngine>(std::move(platform), ++_lastSeed);
    TestEngine& engine = *owned;
    Adopt(engine);
    _members.back().Owned = std::move(owned);
    if (_setUp) {
        _setUp();
    }
    return engine;
}

TestEngine& TestNetwork::StartServer(Platform platform) {
    TestEngine& engine = AddEngine(std::move(platform));
    On(engine).StartServer(MatchSchema(), net::Endpoint::Any(Port));
    return engine;
}

TestEngine& TestNetwork::StartClient(Platform platform) {
    TestEngine& engine = AddEngine(std::move(platform));
    On(engine).StartClient(MatchSchema());
    On(engine).Connect(net::Endpoint::Loopback(Port));
    return engine;
}

TestEngine& TestNetwork::Join(Platform platform) {
    TestEngine& engine = StartClient(std::move(platform));
    if (!RunUntil([&] { return On(engine).IsConnected(); })) {
        throw std::runtime_error("The client did not connect");
    }
    return engine;
}

void TestNetwork::Adopt(TestEngine& engine) {
    engine.MakeCurrent();
    Link.Install();
    _members.push_back({&engine});
}

void TestNetwork::Remove(TestEngine& engine) {
    // Erasing the entry destroys an engine that it owns, so the reference is dead afterwards
    // unless the engine was adopted.
    std::erase_if(_members, [&](const Member& member) { return member.Peer == &engine; });
    if (!_members.empty()) {
        _members.front().Peer->MakeCurrent();
    }
}

void TestNetwork::Step() {
    // Sums of fractions such as 1/60 can end a hair below a whole frame; without this allowance
    // that frame would slip to the next step.
    constexpr double roundingError = 1e-9;
    Engine& current = Engine::Current();
    Link.Advance(StepSeconds);
    for (Member& member : _members) {
        member.SecondsDue += StepSeconds;
        // With steps of 1/60, an engine at 1/30 runs a frame every second step and one at 1/120
        // runs two in each; the remainder carries over. The callbacks must not add or remove
        // members, since the loop is walking the vector.
        for (; member.SecondsDue + roundingError >= member.Peer->FrameSeconds;
             member.SecondsDue -= member.Peer->FrameSeconds) {
            if (FrameBegins) {
                FrameBegins(*member.Peer);
            }
            const double before = FrameTimer ? ThreadSeconds() : 0;
            member.Peer->RunFrames();
            if (FrameTimer) {
                FrameTimer(*member.Peer, ThreadSeconds() - before);
            }
        }
    }
    current.MakeCurrent();
}

void TestNetwork::RunSeconds(double seconds) {
    for (long left = std::lround(seconds / StepSeconds); left > 0; --left) {
        Step();
    }
}

bool TestNetwork::RunUntil(const std::function<bool()>& done, double timeout) {
    // Counts steps instead of comparing times: 10 seconds at 1/60 allow 600 steps, and the
    // condition is tested once more after the last.
    for (long left = std::lround(timeout / StepSeconds); !done(); --left) {
        if (left == 0) {
            return false;
        }
        Step();
    }
    return true;
}

net::Network& On(Engine& engine) {
    engine.MakeCurrent();
    return net::Network::Current();
}

} // namespace kovar
