#include "engine/net/envelope.h"
#include "engine/net/field_codec.h"
#include "engine/net/packet.h"
#include "engine/net/remote_client.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "support/net_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace kovar::net {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Alice is the hostile one.
class NetHostileClient : public NetFixture {
protected:
    /// Lets `tamper` rewrite the chunks of her packets from now on.
    void Tamper(std::function<void(const Chunk& chunk, PacketWriter& forged)> tamper) {
        _tampering = World.Link.Sending.Listen([tamper, port = On(Alice).LocalPort()](Bytes& bytes, int from, int) {
            if (from == port) {
                const Packet packet = Packet::Parse(bytes).value();
                PacketWriter forged;
                forged.Begin(packet.Header);
                for (const Chunk& chunk : packet.Chunks) {
                    tamper(chunk, forged);
                }
                const ByteView result = forged.Finish();
                bytes.assign(result.begin(), result.end());
            }
        });
    }

    void TamperWithCommands(const std::function<void(CommandChunk&)>& tamper) {
        Tamper([tamper](const Chunk& chunk, PacketWriter& forged) {
            CommandChunk command = CommandChunk::Parse(chunk.Payload).value();
            tamper(command);
            forged.Add(ChunkKind::Command, command.Encode());
        });
    }

    /// Her next packet holds just these events.
    void Forge(const std::vector<Bytes>& events) {
        Tamper([pending = events](const Chunk&, PacketWriter& forged) mutable {
            for (const Bytes& event : std::exchange(pending, {})) {
                forged.Add(ChunkKind::Event, event);
            }
        });
        World.RunSeconds(0.3);
    }

    template <class T>
    static Bytes Forged(NetworkId entity = {}, T event = {}) {
        return Envelope::Encode(event, entity, 0);
    }

private:
    Subscription _tampering;
};

TEST_F(NetHostileClient, EventsThatSheMayNotRaiseAreNeitherHeardNorRelayed) {
    Forge({Forged<KillLogEvent>(), Forged<DefusingFinished>(), Forged<DefusingFinished>(AlicesId),
           Forged<LogRewardEvent>(AlicesId), Forged<SuicideEvent>(BobsId), Forged<SuicideEvent>(NetworkId{99}),
           Forged<SuicideEvent>(AlicesId)});
    EXPECT_THAT(Notes(Server), ElementsAre("[SuicideEvent] on entity"));
    EXPECT_THAT(Notes(Bob), ElementsAre("[SuicideEvent] on entity"));
}

TEST_F(NetHostileClient, AMalformedPacketIsDiscardedWhole) {
    Bytes truncated = Forged<BuyWeapon>();
    truncated.pop_back();
    for (const Bytes& malformed : {truncated, Forged<SuicideEvent>(), Bytes{200, 1, 0, 0, 0}}) {
        Forge({Forged<BuyWeapon>(), malformed});
        EXPECT_THAT(Notes(Server), IsEmpty());
    }
    EXPECT_EQ(On(Server).Connections().size(), 2);
}

TEST_F(NetHostileClient, CommandsForAnotherPlayerAreDropped) {
    WalkerOn(Bob, BobsId).CommandsPerTick = 0;
    World.RunSeconds(0.3);
    const int executed = WalkerOn(Server, BobsId).Executed;
    TamperWithCommands([executed](CommandChunk& command) {
        command.Entity = BobsId;
        command.Sequence = executed + 1;
    });
    World.RunSeconds(1);
    EXPECT_EQ(WalkerOn(Server, BobsId).Executed, executed);
}

TEST_F(NetHostileClient, InputOfAllOnesIsNeutralOrInRange) {
    TutorialPlayerCommandInput input;
    const Bytes ones(EncodeFields(input).size(), 0xFF);
    TamperWithCommands([&](CommandChunk& command) { command.Fields = ones; });
    WalkerOn(Server, AlicesId).OnFirstExecution = [&](TutorialPlayerCommand& command) { input = command.Input; };
    World.RunSeconds(0.5);
    EXPECT_TRUE(input.Fire);
    EXPECT_EQ(input.Pitch, 0);
    EXPECT_EQ(input.Horizontal, 1);
    EXPECT_EQ(input.GrenadeAltitude, 1);
    EXPECT_EQ(input.CameraRotation, Quat());
}

TEST_F(NetHostileClient, HerFramesWindBackNoFurtherThanHerRoundTripAllowsAndNeverGoBack) {
    World.Link.Conditions.Latency = 0.05;
    World.RunSeconds(5);
    int lastFrame = 0;
    const Connection& her = *WalkerOn(Server, AlicesId).GetEntity().Controller();
    WalkerOn(Server, AlicesId).OnFirstExecution = [&](TutorialPlayerCommand& command) {
        const int now = Network::Current().ServerFrame();
        // The round trip, the frame by which proxies are drawn behind the newest snapshot, and a fifth of a second.
        const int seen = now - static_cast<int>(std::ceil(her.PingNetwork() * 30)) - 1 - 6;
        EXPECT_GE(command.ServerFrame, std::max(lastFrame, seen));
        EXPECT_LT(command.ServerFrame, now);
        lastFrame = command.ServerFrame;
    };
    for (const int claimed : {0, 1'000'000, 0}) {
        TamperWithCommands([claimed](CommandChunk& command) { command.Frame = claimed; });
        World.RunSeconds(4);
    }
    EXPECT_GT(lastFrame, 0);
}

TEST_F(NetHostileClient, HerCountAndHerGunRunNoFurtherAheadOfTheServersFramesThanAFewFramesWhateverSheSends) {
    struct Lie {
        const char* Name;
        std::function<void(CommandChunk&)> Tamper;
    };
    // She holds her frame for three seconds and then claims six frames more with each command; she sends nothing for
    // three seconds, and then what her client has not had acknowledged; she skips a number after every thirty.
    std::optional<std::pair<std::uint32_t, int>> start;
    const std::vector<Lie> lies{
        {"frames held and spent",
         [&](CommandChunk& command) {
             if (!start) {
                 start = {command.Sequence, command.Frame};
             }
             command.Frame = start->second + std::max(0, static_cast<int>(command.Sequence - start->first) - 90) * 6;
         }},
        {"commands withheld", {}},
        {"sequence numbers skipped",
         [&](CommandChunk& command) {
             if (!start) {
                 start = {command.Sequence, command.Frame};
             }
             command.Sequence += (command.Sequence - start->first) / 30;
         }},
    };
    struct Taken {
        int Now;
        int Clock;
        int Frame;
    };
    for (const Lie& lie : lies) {
        World.RunSeconds(2);
        start.reset();
        Subscription silence;
        if (lie.Tamper) {
            TamperWithCommands(lie.Tamper);
        } else {
            silence = World.Link.Sending.Listen(
                [this, port = On(Alice).LocalPort(), until = World.Link.Now() + 3](Bytes& bytes, int from, int) {
                    if (from == port && World.Link.Now() < until) {
                        bytes.clear();
                    }
                });
        }
        std::vector<Taken> taken;
        NetGun gun;
        WalkerOn(Server, AlicesId).OnFirstExecution = [&](TutorialPlayerCommand& command) {
            taken.push_back({Network::Current().ServerFrame(), command.ClockFrame, command.ServerFrame});
            gun.Pull(command);
        };
        World.RunSeconds(6);
        TamperWithCommands([](CommandChunk&) {});
        WalkerOn(Server, AlicesId).OnFirstExecution = nullptr;
        ASSERT_GT(taken.size(), 60) << lie.Name;
        int gained = 0;
        for (std::size_t i = 0; i < taken.size(); ++i) {
            for (std::size_t j = i + 1; j < taken.size(); ++j) {
                gained = std::max(gained, taken[j].Clock - taken[i].Clock - (taken[j].Now - taken[i].Now));
            }
        }
        EXPECT_LE(gained, 4) << lie.Name << ": frames that her count ran ahead of the server's";
        // The gun fires by her count, so no faster than its cycle, less what her count may run ahead.
        ASSERT_GT(gun.Shots.size(), 10) << lie.Name;
        int shortest = NetGun::Cycle;
        for (std::size_t i = 1; i < gun.Shots.size(); ++i) {
            shortest = std::min(shortest, gun.Shots[i].At - gun.Shots[i - 1].At);
        }
        EXPECT_GE(shortest, NetGun::Cycle - 4) << lie.Name << ": server frames between two of her shots";
    }
}

TEST_F(NetHostileClient, ACommandFloodDoesNotMakeHerFaster) {
    // Her count runs ten times as fast as the server's frames, so her commands wait and the backlog is dropped.
    WalkerOn(Alice, AlicesId).CommandsPerTick = 10;
    World.RunSeconds(10);
    EXPECT_LE(WalkerOn(Server, AlicesId).Executed, WalkerOn(Server, BobsId).Executed + 5);
}

TEST_F(NetHostileClient, AnEventFloodCostsOnlyHer) {
    for (int frame = 0; frame < 60 * 20; ++frame) {
        On(Alice);
        for (int i = 0; i < 20; ++i) {
            BuyWeapon::Create().Send();
        }
        World.Step();
    }
    EXPECT_LT(Notes(Bob).size(), 1500);
    const int executed = WalkerOn(Server, BobsId).Executed;
    EXPECT_NEAR(executed, WalkerOn(Bob, BobsId).Queued, 3);
}

/// The server reads a client's packets as they come at its frames, 30 a second, and at most as many as an honest
/// client sends: however an honest client's packets clump on the way, all are read, and of a flood hardly any.
TEST(NetPacketAllowance, AnHonestClientsClumpsAndBurstsAreAllReadAndOfAFloodOnlyItsShare) {
    constexpr double Tick = 1.0 / 30;
    /// The server's frame at which a packet sent at `sent` seconds is read, after `delay`.
    const auto readAt = [](double sent, double delay) { return std::ceil((sent + delay) / Tick) * Tick; };
    std::mt19937 random(3);
    std::uniform_real_distribution<double> jitter(-0.1, 0.1);
    struct Case {
        const char* Name;
        std::vector<double> Arrivals;
        size_t MostRead;
    };
    std::vector<Case> cases{{"steady"},           {"jitter of 100 ms"},      {"clumps of three"},
                            {"a stall of 1.9 s"}, {"a hitch of the client"}, {"32 a tick"}};
    for (int i = 0; i < 30 * 60; ++i) {
        const double sent = i * Tick;
        cases[0].Arrivals.push_back(readAt(sent, 0.02));
        cases[1].Arrivals.push_back(readAt(sent, 0.15 + jitter(random)));
        cases[2].Arrivals.push_back(readAt(std::floor(sent / 0.1) * 0.1, 0.02));
        cases[3].Arrivals.push_back(readAt(sent >= 20 && sent < 21.9 ? 21.9 : sent, 0.02));
        // The client's frame stood for a third of a second every ten seconds, and then it ran the ticks that it owed.
        cases[4].Arrivals.push_back(
            readAt(std::fmod(sent, 10) < 1.0 / 3 ? std::floor(sent / 10) * 10 + 1.0 / 3 : sent, 0.02));
    }
    for (int i = 0; i < 30 * 10 * 32; ++i) {
        cases[5].Arrivals.push_back(readAt((i / 32) * Tick, 0.02));
    }
    for (Case& test : cases) {
        std::ranges::sort(test.Arrivals);
        test.MostRead = test.Arrivals.size();
    }
    cases[5].MostRead = 60 + static_cast<size_t>(30 * 1.25 * 10) + 1; // its burst, and a quarter more than its rate

    for (const Case& test : cases) {
        RemoteClient client(1, Endpoint::Loopback(), Settings(), 0);
        size_t read = 0;
        for (const double arrival : test.Arrivals) {
            read += client.TakePacketAllowance(arrival) ? 1 : 0;
        }
        if (test.MostRead == test.Arrivals.size()) {
            EXPECT_EQ(read, test.Arrivals.size()) << test.Name;
        } else {
            EXPECT_LE(read, test.MostRead) << test.Name;
            EXPECT_GE(read, 30 * 10) << test.Name << ": as many as an honest client's";
        }
    }
}

} // namespace
} // namespace kovar::net
