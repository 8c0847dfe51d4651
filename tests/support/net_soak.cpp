/*
 * Runs a server and several clients over a simulated link for a long time and collects every
 * broken promise as a fault. Each beat changes server state, raises numbered events and lets
 * clients act, and now and then a client departs. When the match has settled, each client's
 * entities are compared with the server's and the counts of commands, kills and purchases must add
 * up. One Soak plays two matches in the same engines, so the heap readings after each can be
 * compared.
 */
#include "support/net_soak.h"

#include "engine/net/bit_stream.h"
#include "engine/net/connection.h"
#include "match/net/global_events.h"
#include "match/net/match_schema.h"
#include "match/net/net_scenes.h"
#include "support/heap_in_use.h"
#include "support/net_actors.h"
#include "support/test_network.h"

#include <fmt/format.h>

namespace kovar {
namespace {

constexpr double BeatSeconds = 0.5;
// At half a second a beat, a client departs every 7 s.
constexpr int BeatsBetweenDepartures = 14;
/// Long enough for a silent client to time out, and for all else to get through the worst link.
constexpr double SettlingSeconds = 20;

/// Whether a client holds what the owner would send it.
bool Agree(const net::Property& owner, const net::Property& client) {
    const auto* ownerFloat = dynamic_cast<const net::FloatProperty*>(&owner);
    if (ownerFloat) {
        // Floats need only be close: 1.000 and 1.010 agree, while 1.000 and 1.020 do not.
        constexpr float largestStep = 0.011f;
        return std::abs(*ownerFloat - dynamic_cast<const net::FloatProperty&>(client)) <= largestStep;
    }
    // Other kinds are compared by the bytes they would send, which avoids a case for each property
    // type.
    const auto encode = [](const net::Property& property) {
        net::BitWriter writer;
        property.Write(writer, 0);
        return writer.Take();
    };
    return encode(owner) == encode(client);
}

// Owns the simulated world and the tallies of both matches. The clients' vector gets its size here
// and never changes it, because the listeners set by Replace hold references to its elements.
class Soak : public Tracked {
public:
    Soak(LinkConditions conditions, int clients) : _world(SetUp, conditions), _clients(clients) {
        _world.StepSeconds = 1.0 / 30;
        _server = &AddEngine();
        NetJournal::Current().GivesPlayers = true;
        NetJournal::Current().Heard.Subscribe(this, &Soak::OnServerHeard);
        for (Client& client : _clients) {
            Replace(client);
        }
    }

    NetSoakReport Report;

    /// Returns the heap in use once it has settled.
    size_t RunMatch(int seconds) {
        // Every client of the simulated link comes from one address.
        On(*_server).StartServer(MatchSchema(), net::Endpoint::Any(TestNetwork::Port),
                                 {.MaxConnectionsPerAddress = net::Settings().MaxConnections});
        On(*_server).LoadScene(NetScenes::TestShooting);
        for (Client& client : _clients) {
            Connect(client);
        }
        // A match of 60 s has 120 beats, and so 8 departures.
        for (int beat = 1; beat * BeatSeconds <= seconds; ++beat) {
            StirServer();
            for (Client& client : _clients) {
                Stir(client);
            }
            if (beat % BeatsBetweenDepartures == 0) {
                Depart(_random.Pick(_clients));
            }
            _world.RunSeconds(BeatSeconds);
        }
        Settle();
        for (Client& client : _clients) {
            Check(client);
        }
        // A client that vanished silently leaves its old connection on the server until it times
        // out, so this count is right only after Settle.
        Expect(On(*_server).Connections().size() == _clients.size(), "a departed client is still connected");
        return HeapInUse();
    }

private:
    struct Client {
        TestEngine* Peer = nullptr;
        int Purchases = 0;
        int LastKill = 0;
    };

    static void SetUp() {
        NetJournal::SetUp();
        // Stored lines would pile up over the run and distort the heap readings.
        NetJournal::Current().IsNoting = false;
    }

    TestEngine& AddEngine() {
        TestEngine& engine = _world.AddEngine();
        engine.FrameSeconds = _world.StepSeconds;
        return engine;
    }

    void Expect(bool holds, std::string_view fault) {
        constexpr size_t mostFaults = 20;
        if (!holds && Report.Faults.size() < mostFaults) {
            Report.Faults.emplace_back(fault);
        }
    }

    void Replace(Client& client) {
        client.Peer = &AddEngine();
        NetJournal::Current().Heard.Subscribe(this, [this, &client](const net::NetworkEvent& event) {
            if (const auto* kill = dynamic_cast<const KillLogEvent*>(&event)) {
                // Zero means that nothing was heard since this client connected. A client that
                // joins late may therefore start at kill 37, but must hear 38 next.
                Expect(client.LastKill == 0 || kill->WeaponId == client.LastKill + 1, "a kill came out of turn");
                client.LastKill = kill->WeaponId;
                ++Report.EventsHeard;
            }
        });
    }

    static void Connect(Client& client) {
        // Keeps the engine and clears the counters, since the server also counts a new
        // connection's purchases from zero.
        client = {client.Peer};
        On(*client.Peer).StartClient(MatchSchema());
        On(*client.Peer).Connect(net::Endpoint::Loopback(TestNetwork::Port));
    }

    void Depart(Client& client) {
        // Odd departures start the client again in the same engine. Even ones remove the engine
        // while the link loses everything, so the server hears nothing of it, and a new engine
        // takes the place once the loss is restored.
        if (++Report.Departures % 2 == 0) {
            const float loss = std::exchange(_world.Link.Conditions.Loss, 1); // without a goodbye
            _world.Remove(*client.Peer);
            _world.Link.Conditions.Loss = loss;
            Replace(client);
        }
        Connect(client);
    }

    /// The server keeps the number of a connection's last purchase in its user data.
    static int PurchasesOf(const net::Connection& connection) {
        // A connection without user data has bought nothing yet, so its first purchase must be
        // number 1.
        return connection.UserData.has_value() ? std::any_cast<int>(connection.UserData) : 0;
    }

    void OnServerHeard(const net::NetworkEvent& event) {
        if (const auto* purchase = dynamic_cast<const BuyWeapon*>(&event)) {
            Expect(purchase->WeaponId == PurchasesOf(*event.RaisedBy()) + 1, "a purchase came out of turn");
            event.RaisedBy()->UserData = purchase->WeaponId;
            ++Report.EventsHeard;
        }
    }

    void StirServer() {
        net::Network& network = On(*_server);
        auto kill = KillLogEvent::Create();
        // The numbering runs on through the second match. Clients accept that because connecting
        // sets their LastKill to 0.
        kill.WeaponId = ++_kills;
        kill.Send();

        network.Destroy(_grenade);
        _grenade = network.Instantiate(NetTemplates::Grenade);
        for (const Handle<net::Entity>& entity : network.Entities()) {
            if (const Handle<NetWalker> walker = entity->GetComponent<NetWalker>()) {
                // Set again at every beat, because walkers come and go with their connections.
                walker->OnFirstExecution = [this](TutorialPlayerCommand&) { ++Report.CommandsRun; };
                Expect(walker->OutOfOrder == 0, "a command ran out of turn");
                Stir(walker->State());
            }
        }
    }

    void Stir(ITutorialPlayerState& state) {
        state.Health = _random.RangeInt(0, 101);
        state.Dead = _random.Chance(0.1f);
        if (_random.Chance(0.1f)) {
            state.Money = _random.RangeInt(0, 16001);
            state.PrimaryWeapon.ItemId = _random.RangeInt(-1, 511);
            state.NickName = std::string(_random.RangeInt(0, 100), 'n');
        }
    }

    static void Stir(Client& client) {
        client.Peer->MakeCurrent();
        if (const Handle<NetWalker> walker = ControlledWalker()) {
            walker->Steer = NetWalker::Circle;
            auto purchase = BuyWeapon::Create();
            purchase.WeaponId = ++client.Purchases;
            purchase.Send();
        }
    }

    void Settle() {
        On(*_server).Destroy(_grenade);
        // The first wait comes before the commands are stopped, since a walker that arrived later
        // would still be queuing them. The second wait lets the last commands and events get
        // through.
        _world.RunSeconds(SettlingSeconds); // the latest to join get their players
        for (const Client& client : _clients) {
            client.Peer->MakeCurrent();
            if (const Handle<NetWalker> walker = ControlledWalker()) {
                walker->CommandsPerTick = 0;
            }
        }
        _world.RunSeconds(SettlingSeconds);
    }

    void Check(const Client& client) {
        // A copy of the server's list, taken before the client's engine is made current for the
        // checks that follow.
        const std::vector<Handle<net::Entity>> owned = On(*_server).Entities();
        net::Network& network = On(*client.Peer);
        Expect(network.IsConnected() && ControlledWalker(), "a client has lost its server or its player");
        Expect(network.Entities().size() == owned.size(), "a client has other entities than the server");
        Expect(client.LastKill == 0 || client.LastKill == _kills, "a kill never came");
        for (const Handle<net::Entity>& original : owned) {
            if (const Handle<net::Entity> copy = network.FindEntity(original->Id())) {
                Compare(*original, *copy, client);
            }
        }
    }

    void Compare(net::Entity& original, net::Entity& copy, const Client& client) {
        Expect(copy.Object().Position() == original.Object().Position(), "a position differs");
        for (const net::Property* property : original.State().Properties()) {
            // A property that is not for everyone may differ on the controlling client's copy, so
            // it is compared only on the other clients.
            const bool isSent = property->Options().To == net::SendTo::Everyone || !copy.HasControl();
            Expect(!isSent || Agree(*property, copy.State().GetProperty(property->Path())),
                   property->Path() + " differs");
        }
        if (copy.HasControl()) {
            const NetWalker& real = NetWalker::Of(original);
            // With 600 commands queued, 597 executed and 3 dropped add up. This holds only because
            // Settle stopped the queuing.
            Expect(real.Executed + real.Dropped == NetWalker::Of(copy).Queued, "a command never ran");
            // A client's prediction may be corrected only if the server skipped some of its
            // commands.
            Expect(copy.Corrections() == 0 || real.Dropped > 0, "a prediction was corrected");
            Report.CommandsDropped += real.Dropped;
            Expect(PurchasesOf(*original.Controller()) == client.Purchases, "a purchase never came");
        }
    }

    TestNetwork _world;
    TestEngine* _server;
    std::vector<Client> _clients;
    // The fixed seed makes each run draw the same sequence of changes and departures.
    Random _random{7};
    Handle<net::Entity> _grenade;
    int _kills = 0;
};

} // namespace

NetSoakReport RunNetSoak(LinkConditions conditions, int clients, int seconds) {
    Soak soak(conditions, clients);
    // Both calls use the same Soak, so faults and tallies add up over the two matches. The halves
    // are whole seconds: 61 gives 30 each.
    soak.Report.HeapAtHalf = soak.RunMatch(seconds / 2);
    soak.Report.HeapAtEnd = soak.RunMatch(seconds / 2);
    return soak.Report;
}

} // namespace kovar
