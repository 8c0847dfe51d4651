#include "engine/net/remote_client.h"

#include "engine/net/state_codec.h"
#include "engine/net/wire_values.h"

namespace kovar::net {
namespace {

/// An honest client sends a packet every ClientSendRate ticks, by its own clock. They may arrive in clumps: jitter,
/// a stall of the link that then delivers what it held, a hitch of the client that sends several ticks' packets at
/// once or of the server that reads them at once. So a client may send two seconds' worth in a burst, and over time a
/// quarter more than its rate, for a clock that runs fast.
constexpr double PacketBurstSeconds = 2;
constexpr double PacketRateMargin = 1.25;

double HonestPacketsPerSecond(const Settings& settings) {
    return static_cast<double>(settings.FramesPerSecond) / std::max(settings.ClientSendRate, 1);
}

/// In bytes, with a surcharge on each message: about forty small events a second, and several hundred in a burst.
constexpr int MessageSurcharge = 32;
constexpr int MessageAllowancePerTick = 64;
constexpr int MaxMessageAllowance = 16 * 1024;
constexpr size_t MaxQueuedEventBytes = MaxServerMessageBytes;

} // namespace

RemoteClient::RemoteClient(PeerId peer, Endpoint remote, const Settings& settings, double now)
    : _link(peer, remote, settings, MaxClientMessageBytes, now),
      _packetsPerSecond(HonestPacketsPerSecond(settings) * PacketRateMargin),
      _packetBurst(HonestPacketsPerSecond(settings) * PacketBurstSeconds), _packetAllowance(_packetBurst),
      _packetsCountedAt(now), _messageAllowance(MaxMessageAllowance), _joinTimeoutSeconds(settings.JoinTimeoutSeconds),
      _joinDue(now + settings.LoadTimeoutSeconds) {}

void RemoteClient::BeginTick() {
    _messageAllowance = std::min(_messageAllowance + MessageAllowancePerTick, MaxMessageAllowance);
}

bool RemoteClient::TakePacketAllowance(double now) {
    const double elapsed = std::max(now - std::exchange(_packetsCountedAt, now), 0.0);
    _packetAllowance = std::min(_packetAllowance + elapsed * _packetsPerSecond, _packetBurst);
    if (_packetAllowance < 1) {
        return false;
    }
    _packetAllowance -= 1;
    return true;
}

int RemoteClient::MessageCharge(size_t bytes) {
    return static_cast<int>(bytes) + MessageSurcharge;
}

void RemoteClient::RequireScene(std::uint32_t load, int sceneIndex) {
    _awaitedScene = {load, sceneIndex};
}

bool RemoteClient::NoteSceneLoaded(std::uint32_t load, double now) {
    if (!_awaitedScene || !_awaitedScene->IsSent || _awaitedScene->Load != load) {
        return false;
    }
    _awaitedScene.reset();
    NoteLoaded(now);
    return true;
}

void RemoteClient::NoteLoaded(double now) {
    if (_joinDue && !std::exchange(_hasLoaded, true)) {
        _joinDue = now + _joinTimeoutSeconds;
    }
}

void RemoteClient::QueueEvent(const Envelope& envelope, Reliability reliability) {
    if (_awaitedScene && reliability == Reliability::Unreliable) {
        return;
    }
    _eventBytes += envelope.Payload.size();
    if (_eventBytes > MaxQueuedEventBytes) {
        _link.Disconnect();
        return;
    }
    _events.push_back({envelope.Entity, envelope.Payload, reliability});
}

void RemoteClient::MarkDelivered(const Receipt& receipt, int frameSent) {
    const auto found = _views.find(receipt.Entity);
    if (found == _views.end()) {
        return;
    }
    View& view = found->second;
    if (view.Source && view.KnownSinceFrame && frameSent >= *view.KnownSinceFrame) {
        view.Pending &= ~view.Source->UnchangedSince(frameSent, receipt.What);
    }
}

ByteView RemoteClient::WritePacket(std::span<Replica* const> replicas, int frame, std::uint64_t round, double now) {
    _link.BeginPacket(frame, frame, now);
    // This order is what lets an event name any entity that existed when it was raised.
    if (!_awaitedScene) {
        // Both are in the order of their ids, so one walk pairs them.
        auto view = _views.begin();
        for (Replica* replica : replicas) {
            while (view != _views.end() && view->first < replica->Id()) {
                ++view;
            }
            if (view != _views.end() && view->first == replica->Id()) {
                Follow((view++)->second, frame);
            } else {
                Introduce(*replica, frame);
            }
        }
        SendEvents();
    }
    SendDestructions();
    SendSceneRequest();

    for (const auto& [id, view] : _views) {
        if (view.Grant != 0) {
            _link.Add(ChunkKind::Result, view.Source->Received()->LatestAnswer());
        }
    }
    _link.AddMessagesAndEvents();
    AddUpdates(frame, round);
    return _link.FinishPacket();
}

void RemoteClient::Introduce(Replica& replica, int frame) {
    View& view = _views[replica.Id()] = {.Source = replica, .Grant = replica.GrantOf(_link)};
    const SceneObject& object = replica.GetEntity().Object();
    BitWriter message = BeginMessage(MessageKind::Create);
    WriteId(message, replica.Id());
    message.WriteVarint(replica.GetTemplateId().Value);
    message.WriteVarint(view.Grant);
    message.WriteVarint(frame);
    WriteVector(message, object.Position());
    WriteRotation(message, object.Rotation());
    WriteProperties(message, replica.State(), replica.EverChanged() & replica.SentTo(view.Grant != 0),
                    PropertyCount::InMessage, frame);
    SendIntroduction(view, message);
}

void RemoteClient::SendIntroduction(View& view, BitWriter& message) {
    _link.Stream().Add(message.Finish());
    view.IntroducedAt = _link.Stream().End();
    view.KnownSinceFrame.reset();
}

void RemoteClient::Follow(View& view, int frame) {
    const Replica& replica = *view.Source;
    PropertyMask changed = replica.ChangedThisTick();
    if (const std::uint32_t grant = replica.GrantOf(_link); grant != view.Grant) {
        view.Grant = grant;
        BitWriter message = BeginMessage(MessageKind::Control);
        WriteId(message, replica.Id());
        message.WriteVarint(grant);
        SendIntroduction(view, message);
        // A former controller has only its own predictions of these, even of those that never changed here.
        changed |= replica.SentTo(false) & ~replica.SentTo(true);
    }
    if (!view.KnownSinceFrame && _link.Stream().IsDeliveredUpTo(view.IntroducedAt)) {
        view.KnownSinceFrame = frame;
    }

    const PropertyMask wanted = replica.SentTo(view.Grant != 0);
    if (const PropertyMask bulky = changed & wanted & replica.Bulky()) {
        BitWriter message = BeginMessage(MessageKind::Update);
        WriteId(message, replica.Id());
        message.WriteVarint(frame);
        WriteProperties(message, replica.State(), bulky, PropertyCount::InMessage, frame);
        _link.Stream().Add(message.Finish());
    }
    view.Pending = (view.Pending | changed) & wanted & ~replica.Bulky();
    view.Unsent = (view.Unsent | changed) & view.Pending;
}

void RemoteClient::SendEvents() {
    for (const QueuedEvent& event : _events) {
        const auto view = _views.find(event.Entity);
        if (event.Entity && view == _views.end()) {
            continue;
        }
        const bool couldOvertakeEntity = event.Entity && !view->second.KnownSinceFrame;
        _link.SendEvent(event.Payload, event.Delivery == Reliability::ReliableOrdered || couldOvertakeEntity);
    }
    _events.clear();
    _eventBytes = 0;
}

void RemoteClient::SendDestructions() {
    std::erase_if(_views, [this](const auto& entry) {
        const auto& [id, view] = entry;
        if (view.Source && view.Source->IsAttached()) {
            return false;
        }
        BitWriter message = BeginMessage(MessageKind::Destroy);
        WriteId(message, id);
        _link.Stream().Add(message.Finish());
        return true;
    });
}

void RemoteClient::SendSceneRequest() {
    if (_awaitedScene && !std::exchange(_awaitedScene->IsSent, true)) {
        BitWriter message = BeginMessage(MessageKind::LoadScene);
        message.WriteVarint(_awaitedScene->Load);
        message.WriteVarint(_awaitedScene->Index);
        _link.Stream().Add(message.Finish());
    }
}

void RemoteClient::AddUpdates(int frame, std::uint64_t round) {
    // When a packet runs out of room, the next one begins with the entity that was left out.
    auto next = _views.lower_bound(_firstToUpdate);
    for (size_t i = 0; i < _views.size(); ++i, ++next) {
        if (next == _views.end()) {
            next = _views.begin();
        }
        if (next->second.Pending != 0 && !AddUpdate(next->second, frame, round)) {
            _firstToUpdate = next->first;
            return;
        }
    }
}

bool RemoteClient::AddUpdate(View& view, int frame, std::uint64_t round) {
    const Replica& replica = *view.Source;
    const Replica::Update update = replica.ChooseUpdate(view.Unsent, view.Pending, view.Cursor, frame, round);
    if (!_link.Add(ChunkKind::Update, update.Payload, Receipt{replica.Id(), update.Chosen})) {
        return false;
    }
    view.Unsent &= ~update.Chosen;
    return true;
}

} // namespace kovar::net
