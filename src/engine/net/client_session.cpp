/*
 * Runs the client's end of a single link: packets from the server become replica state, command
 * results, events and messages, and Transmit sends predicted commands and queued messages back.
 * ReceivePacket decodes every chunk before the link accepts the packet and Apply changes anything.
 * The first accepted packet, not the transport's own event, makes the session connected. Listeners
 * and event handlers may shut the session down or connect elsewhere, so IsUsing is asked again
 * between steps that can run them.
 */
#include "engine/net/client_session.h"

#include "engine/core/console.h"
#include "engine/net/field_codec.h"
#include "engine/net/global_listener.h"
#include "engine/net/hitbox.h"
#include "engine/net/state_codec.h"
#include "engine/net/wire_values.h"
#include "engine/scene/time.h"

namespace kovar::net {
namespace {

/// The server, and earlier ones that are still saying goodbye.
constexpr int ClientPeers = 8;
constexpr size_t MaxEntities = 4096;

/// Proxies are drawn this far behind the newest snapshot on average, which is where the server rewinds a shot to.
constexpr double DisplayDelayFrames = 1;
/// The share of its error that the display clock makes up in a tick. More would show as uneven speed.
constexpr double ClockCorrectionPerTick = 0.03;
// Further behind than this, or twice as far off in either direction, the display clock jumps; it
// may also run at most this far ahead of its target.
constexpr double MaxClockErrorFrames = 6;

} // namespace

// What one packet holds, gathered before any of it is applied. Updates has views into the packet's
// bytes and plain Replica pointers, so it must be used up while both still exist.
struct ClientSession::ServerChunks {
    std::vector<std::pair<Replica*, ByteView>> Updates;
    std::vector<CommandChunk> Results;
    std::vector<Envelope> Events;
};

int ClientSession::MaxPeers() const {
    return ClientPeers;
}

void ClientSession::Connections(std::vector<Handle<Connection>>& into) const {
    into.clear();
    if (_isConnected) {
        into.emplace_back(*_link);
    }
}

Handle<Connection> ClientSession::Server() const {
    return _isConnected ? Handle<Connection>(*_link) : nullptr;
}

void ClientSession::Connect(Endpoint server) {
    if (_link) {
        Transport().Disconnect(_link->Peer(), static_cast<std::uint32_t>(Farewell::Closed));
    }
    const PeerId peer = Transport().Connect(server, Fingerprint());
    _link = std::make_shared<Link>(peer, server, GetSettings(), MaxServerMessageBytes, Time::Real());
    _isConnected = false;
    _sceneLoad = 0;
    _requestedScene.reset();
    // ReceivePacket only ever raises the frame, so without this a new server with lower frame
    // numbers would seem to send nothing but late packets.
    SetFrame(0);
    DetachAll();
}

void ClientSession::EndLink(Farewell farewell) {
    // Both members are cleared before the listeners run, so one of them may call Connect at once
    // and its new link stays in place.
    const std::shared_ptr<Link> link = std::move(_link);
    const bool wasConnected = std::exchange(_isConnected, false);
    Transport().Disconnect(link->Peer(), static_cast<std::uint32_t>(Farewell::Closed));
    Tell([&](GlobalListener& listener) {
        if (wasConnected) {
            listener.Disconnected(*link);
        } else if (farewell == Farewell::Refused) {
            listener.ConnectRefused(link->RemoteEndpoint());
        } else {
            listener.ConnectFailed(link->RemoteEndpoint());
        }
    });
}

void ClientSession::AdvanceClock(double ticks) {
    // Snapshots come unevenly, so the clock runs by itself and is only nudged towards them.
    const double target = Frame() - DisplayDelayFrames;
    const double error = target - _displayedFrame;
    if (std::abs(error) > 2 * MaxClockErrorFrames || error > MaxClockErrorFrames) {
        _displayedFrame = target;
    }
    // With the target at 102 and the clock at 100, one tick adds 1 and a nudge of 2 * 0.03, which
    // gives 101.06. The cap of 1.0 keeps a step of many ticks from correcting past the target.
    const double nudge = (target - _displayedFrame) * std::min(ClockCorrectionPerTick * ticks, 1.0);
    _displayedFrame = std::min(_displayedFrame + ticks + nudge, target + MaxClockErrorFrames);
}

bool ClientSession::Receive(std::span<const Arrival> arrivals) {
    for (const Arrival& arrival : arrivals) {
        // Handling an earlier arrival may have run game code that closed the session.
        if (!IsOpen()) {
            return false;
        }
        const TransportEvent& event = arrival.Event;
        if (!_link || event.Peer != _link->Peer()) {
            // Late events of a link that Connect has replaced end up here too.
            Transport().Disconnect(event.Peer, static_cast<std::uint32_t>(Farewell::Refused));
        } else if (event.What == TransportEvent::Kind::Disconnected) {
            EndLink(static_cast<Farewell>(event.Word));
        } else if (event.What == TransportEvent::Kind::Received) {
            ReceivePacket(arrival);
        }
    }
    // Done after the loop, so that of several requests in one batch only the last is loaded.
    LoadRequestedScene();
    return _isConnected;
}

// Changes nothing in the session. False makes ReceivePacket drop the whole packet, not just this
// chunk.
bool ClientSession::DecodeChunk(const Chunk& chunk, ServerChunks& decoded) const {
    switch (chunk.Kind) {
    case ChunkKind::Update: {
        BitReader reader(chunk.Payload);
        Replica* replica = Find(ReadId(reader));
        if (!replica) {
            return !reader.HasFailed(); // it has overtaken the entity's creation, or outlived it
        }
        const ByteView properties = reader.ViewRest();
        decoded.Updates.emplace_back(replica, properties);
        return CheckProperties(properties, replica->State(), PropertyCount::InUpdate).has_value();
    }
    case ChunkKind::Result: {
        const std::optional<CommandChunk> result = CommandChunk::Parse(chunk.Payload);
        // This command serves only to test that the type is known and that the fields decode;
        // NoteResult later gets the raw chunk.
        const std::unique_ptr<Command> command = result ? GetSchema().MakeCommand(result->Type) : nullptr;
        if (command) {
            decoded.Results.push_back(*result);
        }
        return command && DecodeFields(result->Fields, command->ResultFields());
    }
    case ChunkKind::Event: {
        std::optional<Envelope> envelope = Envelope::Decode(chunk.Payload, GetSchema());
        if (envelope) {
            decoded.Events.push_back(std::move(*envelope));
        }
        return envelope.has_value();
    }
    // Fragments are not decoded here; a chunk of any other kind spoils the packet.
    default: return chunk.Kind == ChunkKind::Fragment;
    }
}

void ClientSession::ReceivePacket(const Arrival& arrival) {
    const std::optional<Packet> packet = Packet::Parse(arrival.Event.Data);
    ServerChunks decoded;
    if (!packet ||
        !std::ranges::all_of(packet->Chunks, [&](const Chunk& chunk) { return DecodeChunk(chunk, decoded); })) {
        return;
    }
    const auto onDelivered = [this](const Receipt& receipt, int /*frameSent*/) {
        // The entity may have gone, or no longer be predicted, since the command was sent.
        if (Replica* replica = Find(receipt.Entity); replica && replica->Predicted()) {
            replica->Predicted()->MarkDelivered(receipt);
        }
    };
    const std::shared_ptr<Link> link = _link;
    const Link::Verdict verdict = link->Accept(*packet, arrival.Event.Data.size(), arrival.Time, onDelivered);
    if (verdict == Link::Verdict::Refused) {
        return;
    }

    const int frame = packet->Header.Frame;
    // Must be worked out before SetFrame, after which no frame would be newer. If 10 arrives after
    // 12, its properties, results and messages still count, but its events are skipped and no
    // snapshot ends.
    const bool isNewest = frame > Frame();
    SetFrame(std::max(frame, Frame()));
    // Set before the listeners are told, so that Server() already gives them the connection.
    if (!std::exchange(_isConnected, true)) {
        _displayedFrame = frame - DisplayDelayFrames;
        Tell([&](GlobalListener& listener) { listener.Connected(*link); });
    }
    if (IsUsing(*link)) {
        Apply(decoded, frame, isNewest);
    }
}

void ClientSession::Apply(ServerChunks& decoded, int frame, bool isNewest) {
    const std::shared_ptr<Link> link = _link;
    // Properties go first, while the pointers found in decoding still hold: the events and
    // messages below may detach replicas. Handlers thus also see the packet's new state.
    for (const auto& [replica, properties] : decoded.Updates) {
        ReadProperties(properties, replica->State(), PropertyCount::InUpdate, frame);
    }
    for (const CommandChunk& result : decoded.Results) {
        if (Replica* replica = Find(result.Entity); replica && replica->Predicted()) {
            replica->Predicted()->NoteResult(result);
        }
    }
    // An unreliable event may be lost, but it must not undo a later one.
    for (Envelope& envelope : decoded.Events) {
        if (isNewest && IsUsing(*link)) {
            Dispatch(envelope, link.get());
        }
    }
    // IsUsing is asked first, so no message is taken from a link that the previous one made game
    // code give up.
    for (std::optional<Bytes> message; IsUsing(*link) && (message = link->NextMessage());) {
        ReceiveMessage(*message, *link);
    }
    // Comes last, so that entities created by the messages above are part of this snapshot.
    if (isNewest && IsUsing(*link)) {
        EndSnapshot(frame);
    }
}

void ClientSession::EndSnapshot(int frame) {
    for (Replica* replica : Replicas()) {
        replica->EndSnapshot(frame);
    }
    // Recorded after every replica has ended its snapshot, under the same frame number.
    HitboxBody::RecordAll(frame, GetSettings().HistoryFrames);
}

void ClientSession::ReceiveMessage(ByteView message, Link& link) {
    BitReader reader(message);
    const auto kind = static_cast<MessageKind>(reader.Read(8));
    if (kind == MessageKind::Event) {
        if (std::optional<Envelope> envelope = Envelope::Decode(reader.ViewRest(), GetSchema())) {
            Dispatch(*envelope, &link);
        }
    } else if (kind == MessageKind::LoadScene) {
        const std::uint32_t load = reader.ReadVarint();
        const int index = static_cast<int>(reader.ReadVarint());
        if (reader.IsComplete()) {
            // OnSceneLoaded sends this number back, which tells the server which of its requests
            // was carried out.
            _sceneLoad = load;
            _requestedScene = index;
        }
    } else if (kind == MessageKind::Create) {
        ReceiveCreation(reader);
    } else {
        ReceiveEntityMessage(kind, reader);
    }
}

void ClientSession::ReceiveCreation(BitReader& reader) {
    const NetworkId id = ReadId(reader);
    const Schema::EntityEntry* type = GetSchema().FindEntity(static_cast<int>(reader.ReadVarint()));
    const std::uint32_t grant = reader.ReadVarint();
    const int frame = ReadFrame(reader);
    // The braces guarantee that the vector is read before the rotation; as ordinary function
    // arguments the two could be read in either order.
    const NetPose pose{ReadVector(reader), ReadRotation(reader)};
    // An identifier already in use is ignored, so a second creation cannot replace a living
    // entity.
    if (reader.HasFailed() || !id || !type || Find(id) || EntityCount() >= MaxEntities) {
        return;
    }
    auto replica = std::make_unique<Replica>(*this, id, *type);
    // The replica joins the session only once its first state has been read; otherwise it is
    // simply destroyed here.
    if (replica->ReadFirstState(reader.ViewRest(), frame, grant)) {
        Guarded([&] { Add(std::move(replica), pose); });
    }
}

void ClientSession::ReceiveEntityMessage(MessageKind kind, BitReader& reader) {
    Replica* replica = Find(ReadId(reader));
    if (!replica || reader.HasFailed()) {
        return;
    }
    if (kind == MessageKind::Destroy) {
        replica->Detach();
    } else if (kind == MessageKind::Control) {
        if (const std::uint32_t grant = reader.ReadVarint(); reader.IsComplete()) {
            replica->SetGrant(grant);
        }
    } else if (kind == MessageKind::Update) {
        const int frame = ReadFrame(reader);
        // Checked before reading, so that properties which fail the check leave the replica as it
        // was.
        if (const ByteView bytes = reader.ViewRest();
            CheckProperties(bytes, replica->State(), PropertyCount::InMessage)) {
            ReadProperties(bytes, replica->State(), PropertyCount::InMessage, frame);
        }
    }
}

void ClientSession::LoadRequestedScene() {
    // Taken out at once, so a request is handled only once, even if it is dropped because the
    // connection has ended.
    const std::optional<int> index = std::exchange(_requestedScene, std::nullopt);
    if (!index || !IsOpen() || !_isConnected) {
        return;
    }
    if (const std::string_view name = GetSchema().GetSceneName(*index); Scenes::IsRegistered(name)) {
        BeginSceneLoad(name);
    } else {
        Console::Error("The server wants scene {} '{}', which this client does not have", *index, name);
        _link->Disconnect();
    }
}

void ClientSession::OnSceneLoaded() {
    // A scene may also load without a server, when _link can be null.
    if (_isConnected) {
        BitWriter message = BeginMessage(MessageKind::SceneLoaded);
        message.WriteVarint(_sceneLoad);
        _link->Stream().Add(message.Finish());
    }
}

// The chosen connection is ignored, as a client sends only to its server. Events posted before the
// first packet from the server are handed to the link, but Transmit sends nothing until then.
void ClientSession::Post(const Envelope& envelope, Reliability reliability, const Connection* /*chosen*/) {
    if (envelope.Payload.size() >= MaxClientMessageBytes) {
        Console::Error("{} is too large for a client to send", envelope.Entry->Type->Name);
    } else if (_link) {
        _link->SendEvent(envelope.Payload, reliability == Reliability::ReliableOrdered);
    }
}

void ClientSession::Transmit() {
    if (!_link) {
        return;
    }
    const bool shouldEnd = _link->ShouldEnd(Now());
    // At a ClientSendRate of 2 a packet goes out every second tick. A link about to end gets one
    // at once, so that what is queued has a last chance to leave before EndLink.
    if (_isConnected && (shouldEnd || Tick() % GetSettings().ClientSendRate == 0)) {
        _link->BeginPacket(Frame(), Tick(), Now());
        // Commands are written before messages and events, so they have first call on the packet's
        // room.
        for (Replica* replica : Replicas()) {
            if (PredictedCommands* commands = replica->Predicted()) {
                commands->Write(*_link, Tick());
            }
        }
        _link->AddMessagesAndEvents();
        Transport().Send(_link->Peer(), _link->FinishPacket());
    }
    if (shouldEnd) {
        EndLink(Farewell::Closed);
    }
}

} // namespace kovar::net
