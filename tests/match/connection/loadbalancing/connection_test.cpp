#include "engine/sockets/tcp_stream.h"
#include "match/connection/loadbalancing/client.h"
#include "support/free_port.h"
#include "support/log_watch.h"
#include "support/stand_in_load_balancer.h"

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>

namespace kovar {
namespace {

using namespace MasterServerProtocol;
using namespace NetTransport;
using Behaviour = StandInLoadBalancer::Behaviour;

/// Keeps what reaches its processing step.
class Recorder : public Connection {
public:
    std::vector<MessagePtr> Processed() const {
        const std::scoped_lock lock(_mutex);
        return _processed;
    }

protected:
    void ProcessMessage(const MessagePtr& message) override {
        const std::scoped_lock lock(_mutex);
        _processed.push_back(message);
    }

private:
    mutable std::mutex _mutex;
    std::vector<MessagePtr> _processed;
};

/// Gives up after 10 s of real time, which no passing run comes near.
bool Eventually(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

/// The failures that a client reports, from its thread.
struct FailureLog {
    void operator()(const Failure& failure) {
        const std::scoped_lock lock(Mutex);
        Failures.push_back(failure);
    }
    std::size_t Count() {
        const std::scoped_lock lock(Mutex);
        return Failures.size();
    }

    std::mutex Mutex;
    std::vector<Failure> Failures;
};

std::shared_ptr<RequestServer> Request(std::string matchmaking) {
    auto request = std::make_shared<RequestServer>();
    request->MatchmakingData = std::move(matchmaking);
    return request;
}

TEST(MessageConnection, QueuedRecordsGoOutInOrderAndARepliesCallbackRunsOnce) {
    StandInLoadBalancer balancer;
    balancer.Answer(Behaviour::Answer, {"10.1.2.3", 7001, Guid::New(), "de_oldtown"});
    auto connection = std::make_shared<Recorder>();
    auto first = Request("first");
    int callbacks = 0;
    connection->SendMessage(first, [&](const MessagePtr& reply) {
        EXPECT_EQ(reply->MessageId, first->MessageId);
        ++callbacks;
    });
    connection->SendMessage(Request("second"));
    {
        const Client<Recorder> client(connection, "127.0.0.1", balancer.Port());
        ASSERT_TRUE(Eventually([&] { return connection->Processed().size() == 2; }));
        auto reply = connection->SendMessageAsync<RequestServerResponse>(Request("third"));
        ASSERT_EQ(reply.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(reply.get()->JoinInfo->Port, 7001);
        auto wrongType = connection->SendMessageAsync<Error>(Request("fourth"));
        ASSERT_EQ(wrongType.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_THROW(wrongType.get(), std::bad_cast);
    }
    EXPECT_EQ(callbacks, 1);
    const auto received = balancer.Received();
    ASSERT_EQ(received.size(), 4);
    EXPECT_EQ(static_cast<const RequestServer&>(*received[0]).MatchmakingData, "first");
    EXPECT_EQ(static_cast<const RequestServer&>(*received[1]).MatchmakingData, "second");
    EXPECT_EQ(connection->Processed().at(0)->TypeName(), "RequestServerResponse");
    EXPECT_EQ(connection->OutboxSize(), 0);
}

TEST(MessageConnection, ARefusedClientReportsOnceWhenItsAttemptsRunOut) {
    struct Case {
        bool AutoReconnect;
        int Warnings;
    };
    for (const auto& [autoReconnect, warnings] : {Case{true, 11}, Case{false, 1}}) {
        FailureLog failures;
        auto connection = std::make_shared<Recorder>();
        connection->SendMessage(Request("waits"));
        Client<Recorder> client(connection, "127.0.0.1", FreePort(),
                                {.ReconnectDelayMs = 1, .AutoReconnect = autoReconnect});
        client.SetOnConnectionFailed(std::ref(failures));
        ASSERT_TRUE(Eventually([&] { return client.IsStopped(); }));
        EXPECT_EQ(failures.Count(), 1);
        EXPECT_EQ(Logged("disconnected"), warnings);
        EXPECT_EQ(Logged("Failed to connect"), 1);
        EXPECT_EQ(connection->OutboxSize(), 1) << "nothing was written";
    }
}

TEST(MessageConnection, DropsAreReconnectedAtOnceAndReportedWhenTheAttemptsRunOut) {
    StandInLoadBalancer balancer;
    balancer.Answer(Behaviour::CloseAtOnce);
    FailureLog failures;
    Client<Recorder> client(std::make_shared<Recorder>(), "127.0.0.1", balancer.Port(),
                            {.ReconnectDelayMs = 60'000, .MaxReconnectAttemp = 3});
    client.SetOnConnectionFailed(std::ref(failures));
    ASSERT_TRUE(Eventually([&] { return client.IsStopped(); })) << "a pause after a drop would hold it for a minute";
    EXPECT_EQ(balancer.Connections(), 4);
    ASSERT_EQ(failures.Count(), 1);
    EXPECT_EQ(failures.Failures[0].Source, "Connection lost");
    Logged("Failed to connect");
}

TEST(MessageConnection, ADisposedClientStopsWithoutAReport) {
    StandInLoadBalancer balancer;
    balancer.Answer(Behaviour::Silent);
    FailureLog failures;
    auto connection = std::make_shared<Recorder>();
    Client<Recorder> client(connection, "127.0.0.1", balancer.Port());
    client.SetOnConnectionFailed(std::ref(failures));
    client.SendMessage(Request("unanswered"));
    ASSERT_TRUE(Eventually([&] { return balancer.Received().size() == 1; }));
    client.Dispose();
    client.Dispose();
    ASSERT_TRUE(Eventually([&] { return client.IsStopped(); }));
    EXPECT_EQ(failures.Count(), 0);
    Logged("disconnected");
}

TEST(MessageConnection, AMalformedFrameDropsTheConnection) {
    TcpListener listener("127.0.0.1", 0);
    auto connection = std::make_shared<Recorder>();
    Client<Recorder> client(connection, "127.0.0.1", listener.Port(), {.MaxReconnectAttemp = 0});
    const auto peer = listener.Accept({});
    peer->WriteAll("\x05{\"a\":", {});
    peer->WriteAll(std::string("\xFF\xFF\xFF\xFF\x0F", 5), {});
    ASSERT_TRUE(Eventually([&] { return client.IsStopped(); }));
    EXPECT_TRUE(connection->Processed().empty());
    EXPECT_EQ(Logged("disconnected"), 0) << "a lost stream is handled inside the connection";
    EXPECT_EQ(Logged("no attempts are left"), 1);
}

} // namespace
} // namespace kovar
