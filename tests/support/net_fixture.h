#pragma once

#include "engine/net/connection.h"
#include "support/net_actors.h"
#include "support/test_network.h"

#include <gmock/gmock.h>

namespace kovar {

/// A server with two clients, each of which controls a walker: entity 1 is Alice's and entity 2 is Bob's.
class NetFixture : public testing::Test {
protected:
    static constexpr net::NetworkId AlicesId{1};
    static constexpr net::NetworkId BobsId{2};
    static constexpr LinkConditions MobileLink{.Latency = 0.1, .Loss = 0.1f};

    NetFixture() : Server(StartServer()), Alice(World.Join()), Bob(World.Join()) {
        World.RunSeconds(0.5);
        for (TestEngine* engine : {&Server, &Alice, &Bob}) {
            Notes(*engine);
        }
    }

    /// Each of these makes `engine` current.
    static std::vector<std::string> Notes(Engine& engine) { return Journal(engine).Take(); }
    static NetWalker& WalkerOn(Engine& engine, net::NetworkId id) { return NetWalker::Of(On(engine).FindEntity(id)); }
    static NetJournal& Journal(Engine& engine) {
        engine.MakeCurrent();
        return NetJournal::Current();
    }

    TestNetwork World{NetJournal::SetUp};
    TestEngine& Server;
    TestEngine& Alice;
    TestEngine& Bob;

private:
    TestEngine& StartServer() {
        TestEngine& server = World.StartServer();
        NetJournal::Current().GivesPlayers = true;
        return server;
    }
};

} // namespace kovar
