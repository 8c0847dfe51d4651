// net_server PORT: a server of walkers for one client. It exits with 0 when that client has left, if all its commands
// ran in order.

#include "engine/net/network.h"
#include "engine/scene/engine.h"
#include "match/net/match_schema.h"
#include "match/net/net_scenes.h"
#include "support/net_actors.h"
#include "support/net_program.h"

#include <cstdio>

namespace kovar {
namespace {

class Host final : public net::GlobalListener {
    void NetStartDone() override {
        // The scene load is requested before the line is printed. The flush matters when stdout is
        // a pipe, where the line would otherwise wait in the buffer while the server runs on.
        net::Network::Current().LoadScene(NetScenes::TestShooting);
        std::puts("listening");
        std::fflush(stdout);
    }

    void NetStartFailed() override { Engine::Current().Quit(1); }

    // The player is made only once the client has loaded the scene, and control then passes to
    // that client.
    void SceneLoadRemoteDone(net::Connection& connection) override {
        net::Entity& entity = net::Network::Current().Instantiate(NetTemplates::TutorialPlayer);
        entity.AssignControl(connection);
        _walker = NetWalker::Of(entity);
        _walker->State().NickName = std::string(5000, 'n');
        // Money goes up by one for each command that is executed for the first time.
        _walker->OnFirstExecution = [this](TutorialPlayerCommand&) { _walker->State().Money += 1; };
    }

    void Disconnected(net::Connection&) override {
        // A client that leaves before it got a walker also gives 1.
        Engine::Current().Quit(_walker && _walker->OutOfOrder == 0 ? 0 : 1);
    }

    Handle<NetWalker> _walker;
};

} // namespace
} // namespace kovar

int main(int count, char** arguments) {
    using namespace kovar;
    return RunNetProgram(count, arguments, 1, [](net::Network& network, std::uint16_t port) {
        NetJournal::SetUp();
        // Added before the server starts, so that Host hears whether the start succeeded.
        network.AddGlobalBehaviour<Host>();
        network.StartServer(MatchSchema(), net::Endpoint::Loopback(port), {.TimeoutSeconds = 30});
    });
}
