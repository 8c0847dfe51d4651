/*
 * Runs a small simulated match and spoils the traffic between the server and one client, as
 * directed by the fuzzer's input. The input is read as a script: each packet towards the victim
 * consumes one step, until the script ends or a read fails. Fresh entities and events every few
 * ticks keep real packets flowing for Corrupt to work on. A failed check aborts the process, which
 * is how a fuzzer sees a finding.
 */
#include "support/net_fuzzing.h"

#include "engine/net/packet.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "support/net_actors.h"
#include "support/test_network.h"

#include <cstdlib>

namespace kovar {
namespace {

constexpr int MaxTicks = 48;

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

/// Random bytes alone would hardly ever get past the header, so most steps build on the real packet.
void Corrupt(Bytes& packet, net::BitReader& script) {
    enum Step { Replace, Flip, AddChunk, AddMessage, Count };
    // A step is a byte for its kind, a byte of parameter, a byte of length and then that many
    // bytes of data. A first byte of 6 gives 6 % 4 = 2, which is AddChunk.
    const std::uint32_t step = script.Read(8) % Count;
    const std::uint32_t parameter = script.Read(8);
    const Bytes data = script.ReadBytes(script.Read(8));
    if (step == Replace) {
        packet = data;
    } else if (step == Flip) {
        for (size_t i = 0; i < data.size(); ++i) {
            packet[(parameter + i) % packet.size()] ^= data[i];
        }
    } else {
        net::BitWriter payload;
        if (step == AddMessage) {
            payload.WriteVarint(parameter);
            payload.WriteVarint(static_cast<std::uint32_t>(data.size()));
        }
        payload.WriteBytes(data);
        net::BitWriter chunk;
        chunk.WriteBytes(packet);
        // AddChunk takes its kind from the parameter, so unknown kinds occur too. AddMessage fixes
        // the kind to Fragment and has put the parameter and the data's length before the data,
        // which gets it further into the parsing.
        chunk.Write(step == AddMessage ? static_cast<std::uint32_t>(net::ChunkKind::Fragment) : parameter, 8);
        chunk.WriteVarint(static_cast<std::uint32_t>(payload.ByteCount()));
        chunk.WriteBytes(payload.Finish());
        packet = chunk.Take();
    }
}

/// Real traffic of every kind, to be corrupted.
void Stir(Engine& server, Engine& client) {
    net::Entity& bot = On(server).Instantiate(NetTemplates::BotPlayer);
    bot.State<ITutorialPlayerState>().NickName = "bot";
    On(server).Instantiate(NetTemplates::Grenade);
    LogRewardEvent::Create(On(server).Entities().front()).Send();

    client.MakeCurrent();
    BuyWeapon::Create().Send();
    if (const Handle<NetWalker> walker = ControlledWalker()) {
        walker->Steer = NetWalker::Circle;
        SetPlayerProfile::Create(walker->GetEntity()).Send();
    }
}

} // namespace

void FuzzNetPeer(FuzzedPeer victim, ByteView input) {
    Console::SetPrinting(false);
    const Console::Listener watch([](const LogMessage& message) { Require(message.Type != LogType::Exception); });
    TestNetwork world(NetJournal::SetUp);
    world.StepSeconds = 1.0 / 30;
    TestEngine& server = world.StartServer();
    NetJournal::Current().GivesPlayers = true;
    TestEngine& honest = world.Join();
    TestEngine& client = world.Join();

    net::BitReader script(input);
    const int port = On(client).LocalPort();
    const Subscription corrupts = world.Link.Sending.Listen([&](Bytes& packet, int from, int to) {
        // Only the link between this client and the server is touched. The honest client's packets
        // pass unchanged, so losing that client would be the server's doing.
        if ((victim == FuzzedPeer::Server ? from : to) == port && !script.IsComplete() && !script.HasFailed()) {
            Corrupt(packet, script);
        }
    });
    // At most 12 rounds of 4 ticks, or 1.6 s of simulated time, which bounds the cost of one
    // input.
    for (int tick = 0; tick < MaxTicks && !script.IsComplete() && !script.HasFailed(); tick += 4) {
        Stir(server, client);
        world.RunSeconds(4 * world.StepSeconds);
    }

    Require(On(honest).IsConnected());
    for (TestEngine* peer : {&server, &honest, &client}) {
        for (const Handle<net::Entity>& entity : On(*peer).Entities()) {
            Require(IsFinite(entity->Object().Position()) && IsFinite(entity->DrawnPose().Position));
        }
    }
}

} // namespace kovar
