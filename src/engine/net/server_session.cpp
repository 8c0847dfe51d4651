/*
 * Runs the server's side of a session: it admits and drops clients, takes in their packets, passes
 * events on and sends each client one packet per tick. Receive raises the frame number, works off
 * messages left from earlier ticks and then handles the new arrivals; Transmit ends the tick.
 * Clients live in _clients by peer id, and entity control is looked up through the grants of the
 * replicas. What a client sends is limited by allowances, and acted on only if the client may do
 * it.
 */
#include "engine/net/server_session.h"

#include "engine/core/console.h"
#include "engine/net/field_codec.h"
#include "engine/net/global_listener.h"
#include "engine/net/hitbox.h"
#include "engine/net/network_error.h"
#include "engine/scene/platform.h"

namespace kovar::net {
namespace {

/// Room in the transport for peers that are only there to be refused, or are still saying goodbye.
constexpr int SparePeers = 32;

struct ClientChunks {
    std::vector<Envelope> Events;
    std::vector<std::pair<CommandChunk, std::unique_ptr<Command>>> Commands;
    /// What is left of the sender's message allowance once these events are charged. Events beyond it are dropped
    /// before they are decoded, as they would be after.
    int Allowance = 0;
};

// False condemns the whole packet, not just this chunk. An event beyond the allowance still gives
// true, since it is skipped and not malformed.
bool DecodeChunk(const Chunk& chunk, const Schema& schema, ClientChunks& decoded) {
    if (chunk.Kind == ChunkKind::Event) {
        if (decoded.Allowance <= 0) {
            return true;
        }
        // Charged before decoding, so a malformed event costs as well. An allowance of 1 still
        // admits one event of any size, after which it may be negative.
        decoded.Allowance -= RemoteClient::MessageCharge(chunk.Payload.size());
        std::optional<Envelope> envelope = Envelope::Decode(chunk.Payload, schema);
        if (envelope) {
            decoded.Events.push_back(std::move(*envelope));
        }
        return envelope.has_value();
    }
    if (chunk.Kind == ChunkKind::Command) {
        const std::optional<CommandChunk> header = CommandChunk::Parse(chunk.Payload);
        std::unique_ptr<Command> command = header ? schema.MakeCommand(header->Type) : nullptr;
        if (!command || !DecodeFields(header->Fields, command->InputFields())) {
            return false;
        }
        decoded.Commands.emplace_back(*header, std::move(command));
        return true;
    }
    // Fragments are left for the link to deal with; any other kind is not accepted from a client.
    return chunk.Kind == ChunkKind::Fragment;
}

bool ClientMayRaise(Raiser raiser, bool isController) {
    switch (raiser) {
    case Raiser::AnyPeer: return true;
    // A client is never the server, so for it this case comes down to being the controller.
    case Raiser::ServerOrController:
    case Raiser::Controller: return isController;
    case Raiser::DebuggingController: return isController && Platform::Current().IsDebugBuild;
    case Raiser::Nobody:
    case Raiser::Server: break;
    }
    return false;
}

} // namespace

ServerSession::ServerSession(Network& network, const Schema& schema, const Settings& settings)
    : Session(network, schema, settings) {
    // Receive adds one before it does anything else, so the first tick received is frame 2.
    SetFrame(1);
}

int ServerSession::MaxPeers() const {
    // A limit of 16 connections gives the transport room for 48 peers, so that one too many can
    // still connect and be told that it is refused.
    return GetSettings().MaxConnections + SparePeers;
}

void ServerSession::Connections(std::vector<Handle<Connection>>& into) const {
    into.clear();
    into.reserve(_clients.size());
    for (const auto& [peer, client] : _clients) {
        into.emplace_back(client->GetLink());
    }
}

void ServerSession::LoadScene(std::string_view name) {
    const int index = GetSchema().GetSceneIndex(name);
    // Checked before anything is detached, so an unknown name leaves the running scene untouched.
    if (index < 0 || !Scenes::IsRegistered(name)) {
        throw NetworkError(fmt::format("The network cannot load the unknown scene '{}'", name));
    }
    DetachAll();
    _sceneIndex = index;
    // The count tells loads apart even when the same scene is loaded twice, so a client's late
    // report of load 1 is not taken for load 2.
    ++_sceneLoads;
    for (const auto& [peer, client] : _clients) {
        client->RequireScene(_sceneLoads, _sceneIndex);
    }
    BeginSceneLoad(name);
}

Entity& ServerSession::Instantiate(TemplateId id, const NetPose& pose) {
    const Schema::EntityEntry* type = GetSchema().FindEntity(id.Value);
    if (!type) {
        throw NetworkError(fmt::format("{} is not in the schema", id.Path));
    }
    return Add(std::make_unique<Replica>(*this, NewEntityId(), *type), pose);
}

bool ServerSession::Receive(std::span<const Arrival> arrivals) {
    SetFrame(Frame() + 1);
    for (const auto& [peer, client] : _clients) {
        client->BeginTick();
        ReceiveMessages(*client); // those that were over its allowance
    }
    for (const Arrival& arrival : arrivals) {
        // A listener called for an earlier arrival may have closed the session.
        if (!IsOpen()) {
            break;
        }
        const TransportEvent& event = arrival.Event;
        if (event.What == TransportEvent::Kind::Connected) {
            Admit(event);
        } else if (event.What == TransportEvent::Kind::Disconnected) {
            Drop(event.Peer);
        } else if (const auto found = _clients.find(event.Peer); found != _clients.end()) {
            // Packets of a peer that is not in _clients, such as a refused one, fall through
            // unread.
            ReceivePacket(*found->second, arrival);
        }
    }
    return true;
}

void ServerSession::Admit(const TransportEvent& request) {
    // Those that are still joining: one with a player is bounded by the player limit.
    const auto fromAddress = std::ranges::count_if(_clients, [&](const auto& entry) {
        const RemoteClient& client = *entry.second;
        return !client.HasJoined() && client.GetLink().RemoteEndpoint().Address == request.Remote.Address;
    });
    // The first reason that applies is the one logged. If MaxConnectionsPerAddress is 4, a fifth
    // connection is refused while four from its address are still joining, but not once one of
    // them has a player.
    const char* refusal = nullptr;
    if (std::ssize(_clients) >= GetSettings().MaxConnections) {
        refusal = "the server is full";
    } else if (request.Word != Fingerprint()) {
        refusal = "its schema differs";
    } else if (fromAddress >= GetSettings().MaxConnectionsPerAddress) {
        refusal = "its address has as many joining connections as one address may";
    }
    if (refusal) {
        Console::Info("Refused {}: {}", request.Remote.ToString(), refusal);
        Transport().Disconnect(request.Peer, static_cast<std::uint32_t>(Farewell::Refused));
        return;
    }
    RemoteClient& client =
        *(_clients[request.Peer] = std::make_unique<RemoteClient>(request.Peer, request.Remote, GetSettings(), Now()));
    // Done before the listeners hear of the client, so events that they send it are already held
    // back until its scene is loaded.
    if (_sceneLoads > 0) {
        client.RequireScene(_sceneLoads, _sceneIndex);
    } else {
        client.NoteLoaded(Now()); // there is nothing to load
    }
    Tell([&](GlobalListener& listener) { listener.Connected(client.GetLink()); });
}

bool ServerSession::HasJoinedInTime(RemoteClient& client, std::span<Replica* const> replicas) const {
    const std::optional<double> due = client.JoinDue();
    if (!due) {
        return true;
    }
    const Link& link = client.GetLink();
    // At once, so that it no longer counts among its address's joining connections.
    if (std::ranges::any_of(replicas, [&](const Replica* replica) { return replica->GrantOf(link) != 0; })) {
        client.NoteControl();
        return true;
    }
    if (Now() < *due) {
        return true;
    }
    if (client.HasLoaded()) {
        Console::Info("Ended {}: it controlled nothing {} s after it loaded the scene",
                      link.RemoteEndpoint().ToString(), GetSettings().JoinTimeoutSeconds);
    } else {
        Console::Info("Ended {}: it had not loaded the scene {} s after it was admitted",
                      link.RemoteEndpoint().ToString(), GetSettings().LoadTimeoutSeconds);
    }
    return false;
}

void ServerSession::Drop(PeerId peer) {
    // Extracting takes the client out of _clients first, so listeners no longer find it there,
    // while the node keeps its link alive to the end of this method. A second Drop of the same
    // peer finds nothing and returns.
    const auto leaver = _clients.extract(peer);
    if (leaver.empty() || !IsOpen()) {
        return;
    }
    Link& link = leaver.mapped()->GetLink();
    Transport().Disconnect(peer, static_cast<std::uint32_t>(Farewell::Closed));
    Tell([&](GlobalListener& listener) { listener.Disconnected(link); });
    // Control is taken away after Disconnected is told, so a listener can still see what the
    // leaver controlled.
    for (Replica* replica : Replicas()) {
        if (replica->GrantOf(link) != 0) {
            replica->SetController(nullptr, false);
        }
    }
}

void ServerSession::ReceivePacket(RemoteClient& client, const Arrival& arrival) {
    const Bytes& bytes = arrival.Event.Data;
    // The rate is charged first, so a packet that does not parse uses up allowance too.
    if (!client.TakePacketAllowance(arrival.Time) || !Packet::Parse(bytes, _packet)) {
        return;
    }
    // A copy of the allowance, to limit decoding; the client's own is charged further down, when
    // events are really received.
    ClientChunks decoded{.Allowance = client.MessageAllowance()};
    const auto decode = [&](const Chunk& chunk) { return DecodeChunk(chunk, GetSchema(), decoded); };
    // Every chunk must decode before the link accepts the packet, so a malformed one changes
    // neither the link nor the game.
    if (!std::ranges::all_of(_packet.Chunks, decode)) {
        return;
    }
    // A lambda of one reference, which the function object holds without taking memory.
    const Link::Verdict verdict =
        client.GetLink().Accept(_packet, bytes.size(), arrival.Time, [&client](const Receipt& receipt, int frameSent) {
            client.MarkDelivered(receipt, frameSent);
        });
    if (verdict == Link::Verdict::Refused) {
        return;
    }

    for (auto& [chunk, command] : decoded.Commands) {
        // A non-zero grant means that SetController has made the queue, so Received is not null
        // here. Commands for entities that the client does not control are dropped.
        if (Replica* replica = Find(chunk.Entity); replica && replica->GrantOf(client.GetLink()) != 0) {
            replica->Received()->Add(chunk, std::move(command));
        }
    }
    for (Envelope& envelope : decoded.Events) {
        // Unreliable events count only in the newest packet, whereas the commands above are taken
        // from any packet that was not refused.
        if (verdict == Link::Verdict::Newest && client.HasMessageAllowance()) {
            client.ChargeMessage(envelope.Payload.size());
            ReceiveEvent(client, envelope, Reliability::Unreliable);
        }
    }
    ReceiveMessages(client);
}

void ServerSession::ReceiveMessages(RemoteClient& client) {
    // When the allowance runs out, the remaining messages stay in the link, and Receive comes back
    // for them in the next tick after BeginTick. The last message may take the allowance below
    // zero.
    while (IsOpen() && client.HasMessageAllowance()) {
        const std::optional<Bytes> message = client.GetLink().NextMessage();
        if (!message) {
            return;
        }
        client.ChargeMessage(message->size());
        BitReader reader(*message);
        const auto kind = static_cast<MessageKind>(reader.Read(8));
        if (kind == MessageKind::Event) {
            if (std::optional<Envelope> envelope = Envelope::Decode(reader.ViewRest(), GetSchema())) {
                ReceiveEvent(client, *envelope, Reliability::ReliableOrdered);
            }
        } else if (kind == MessageKind::SceneLoaded && client.NoteSceneLoaded(reader.ReadVarint(), Now())) {
            Tell([&](GlobalListener& listener) { listener.SceneLoadRemoteDone(client.GetLink()); });
        }
    }
}

void ServerSession::ReceiveEvent(RemoteClient& client, Envelope& envelope, Reliability reliability) {
    Link& raiser = client.GetLink();
    const Replica* replica = Find(envelope.Entity);
    // An event that names an entity unknown here is dropped. One that names none has no
    // controller, so a client may raise it only if any peer may.
    if ((envelope.Entity && !replica) ||
        !ClientMayRaise(envelope.WhoMayRaise(), replica && replica->GrantOf(raiser) != 0)) {
        return;
    }
    // Forwarding just queues the event, so the replica is still there for the test below. Dispatch
    // runs game code, which may end the entity, and therefore comes last.
    Forward(envelope, reliability, nullptr, &raiser);
    if (envelope.IsFor({.IsServer = true, .IsController = replica && replica->State().HasControl()})) {
        Dispatch(envelope, &raiser);
    }
}

void ServerSession::Post(const Envelope& envelope, Reliability reliability, const Connection* chosen) {
    Forward(envelope, reliability, chosen, nullptr);
}

void ServerSession::Forward(const Envelope& envelope, Reliability reliability, const Connection* chosen,
                            const Connection* raiser) {
    const Replica* replica = Find(envelope.Entity);
    for (const auto& [peer, client] : _clients) {
        const Link& link = client->GetLink();
        // Worked out anew for each client, since the same event may be meant for the controller
        // alone or for one chosen connection. A null `chosen` matches no client.
        const Recipient recipient{.IsController = replica && replica->GrantOf(link) != 0, .IsChosen = &link == chosen};
        if (&link != raiser && envelope.IsFor(recipient)) {
            client->QueueEvent(envelope, reliability);
        }
    }
}

void ServerSession::Transmit() {
    HitboxBody::RecordAll(Frame(), GetSettings().HistoryFrames);
    const std::span<Replica* const> replicas = CopyReplicas(_transmitted);
    std::vector<PeerId> leavers;
    // A new number makes the updates cached by the replicas stale, so none from the last tick is
    // sent again; within the round, clients share them.
    ++_rounds;
    for (const auto& [peer, client] : _clients) {
        Transport().Send(peer, client->WritePacket(replicas, Frame(), _rounds, Now()));
        if (client->GetLink().ShouldEnd(Now()) || !HasJoinedInTime(*client, replicas)) {
            // Leavers are collected and dropped after the loop, because Drop removes them from the
            // map being walked. They still get this tick's packet.
            leavers.push_back(peer);
        }
    }
    for (const PeerId peer : leavers) {
        Drop(peer);
    }
}

} // namespace kovar::net
