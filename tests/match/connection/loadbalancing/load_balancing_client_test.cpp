#include "foundation/config/kovar_config.h"
#include "foundation/injection/container.h"
#include "match/connection/loadbalancing/load_balancing_client.h"
#include "support/stand_in_load_balancer.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using namespace MasterServerProtocol;
using NetMasterServerClient::LoadBalancingClient;
using Behaviour = StandInLoadBalancer::Behaviour;

class LoadBalancing : public testing::Test {
protected:
    LoadBalancingClient& StartClient(std::vector<std::string> addresses) {
        auto config = std::make_shared<KovarConfig>();
        config->LoadBalancingIP = std::move(addresses);
        ContainerHolder::Container().RegisterInstance<Config>(std::shared_ptr<Config>(config));
        auto& client = Spawn<LoadBalancingClient>([&](LoadBalancingClient& made) { made.Port = _balancer.Port(); });
        client.OnConnectionFailed.Subscribe(
            &client, [this](const NetTransport::Failure& failure) { _failures.push_back(failure); });
        _engine.RunFrames();
        return client;
    }

    void Request(LoadBalancingClient& client) {
        auto request = std::make_shared<RequestServer>();
        request->MatchmakingData = R"({"tier":"1"})";
        client.RequestServer([this](const MessagePtr& answer) { _answers.push_back(answer); }, request);
    }

    TestEngine _engine;
    StandInLoadBalancer _balancer;
    std::vector<MessagePtr> _answers;
    std::vector<NetTransport::Failure> _failures;
};

TEST_F(LoadBalancing, AnAnswerReachesTheCallerOnTheMainThreadAndKeepsTheConnection) {
    _balancer.Answer(Behaviour::Answer, {"10.0.0.9", 7010, Guid::New(), "de_oldtown"});
    auto& client = StartClient({"127.0.0.1"});
    ASSERT_EQ(client.IpToPing().size(), 1);
    Request(client);
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return !_answers.empty(); }));
    EXPECT_EQ(std::dynamic_pointer_cast<RequestServerResponse>(_answers[0])->JoinInfo->Port, 7010);
    EXPECT_TRUE(client.HasConnection());
    EXPECT_TRUE(_failures.empty());
    EXPECT_EQ(static_cast<const RequestServer&>(*_balancer.Received().at(0)).MatchmakingData, R"({"tier":"1"})");
}

TEST_F(LoadBalancing, EveryFailureIsRaisedOnceAndLeavesNoConnection) {
    struct Case {
        Behaviour Mode;
        ErrorCode Code;
        std::string Source;
    };
    for (const auto& [mode, code, source] : {
             Case{Behaviour::Error, ErrorCode::SERVERS_ARE_FULL, "SERVERS_ARE_FULL"},
             Case{Behaviour::Error, ErrorCode::COMPATIBLE_MASTER_NOT_FOUND, "COMPATIBLE_MASTER_NOT_FOUND"},
             Case{Behaviour::Error, static_cast<ErrorCode>(7), "7"},
             Case{Behaviour::CloseAtOnce, {}, "Connection lost"},
         }) {
        _failures.clear();
        _balancer.Answer(mode, {}, code);
        auto& client = StartClient({"127.0.0.1"});
        Request(client);
        ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return !_failures.empty(); })) << source;
        _engine.RunFrames(3);
        ASSERT_EQ(_failures.size(), 1);
        EXPECT_EQ(_failures[0].Source, source);
        EXPECT_FALSE(client.HasConnection());
        EXPECT_TRUE(_answers.empty());
        EXPECT_EQ(Logged("Something went really wrong"), 1);
        Logged("Failed to connect");
        Destroy(Handle<SceneObject>(client.Object()));
        _engine.RunFrames();
    }
}

TEST_F(LoadBalancing, ASecondRequestReplacesTheFirstConnection) {
    _balancer.Answer(Behaviour::Silent);
    auto& client = StartClient({"127.0.0.1"});
    Request(client);
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return _balancer.Received().size() == 1; }));
    _balancer.Answer(Behaviour::Answer, {"10.0.0.1", 7020, Guid::New(), "m"});
    Request(client);
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return !_answers.empty(); }));
    EXPECT_EQ(_balancer.Connections(), 2);
    EXPECT_TRUE(_failures.empty()) << "the first connection's end is no failure of the second";
}

TEST_F(LoadBalancing, WithNoBalancersTheConnectionIsNeverGood) {
    auto& client = StartClient({});
    EXPECT_FALSE(client.IsConnectionGood());
    EXPECT_EQ(client.FastestServer(), std::nullopt);
    auto& unreachable = StartClient({"192.0.2.1"});
    EXPECT_FALSE(unreachable.IsConnectionGood()) << "an unanswered ping is never fast";
    EXPECT_EQ(unreachable.FastestServer()->second, LoadBalancingClient::Unmeasured);
}

} // namespace
} // namespace kovar
