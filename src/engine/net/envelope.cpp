/*
 * Packs an event with its address into bytes, unpacks it, and decides which peers it is for.
 * Encode and Decode must agree on the order: type id, entity id, eight bits of targets, then the
 * event's fields. A non-zero entity makes Targets an EntityTargets and zero makes it a
 * GlobalTargets, so the number means nothing without Entity.
 */
#include "engine/net/envelope.h"

#include "engine/net/field_codec.h"
#include "engine/net/wire_values.h"

namespace kovar::net {
namespace {

bool Reaches(GlobalTargets targets, const Recipient& peer) {
    switch (targets) {
    case GlobalTargets::Everyone: return true;
    case GlobalTargets::Others: return !peer.IsRaiser;
    case GlobalTargets::AllClients: return !peer.IsServer;
    case GlobalTargets::OnlyServer: return peer.IsServer;
    case GlobalTargets::OnlySelf: return peer.IsRaiser;
    case GlobalTargets::OneConnection: return peer.IsChosen;
    }
    // Targets arrive as a raw number, so one that names no enumerator ends up here and reaches
    // nobody.
    return false;
}

// The server counts as the owner, so the Owner targets test IsServer.
bool Reaches(EntityTargets targets, const Recipient& peer) {
    switch (targets) {
    case EntityTargets::Everyone: return true;
    case EntityTargets::EveryoneExceptOwner: return !peer.IsServer;
    case EntityTargets::EveryoneExceptController: return !peer.IsController;
    case EntityTargets::EveryoneExceptOwnerAndController: return !peer.IsServer && !peer.IsController;
    case EntityTargets::OnlyController: return peer.IsController;
    case EntityTargets::OnlyControllerAndOwner: return peer.IsController || peer.IsServer;
    case EntityTargets::OnlyOwner: return peer.IsServer;
    case EntityTargets::OnlySelf: return peer.IsRaiser;
    }
    return false;
}

} // namespace

// The event is not const because WriteFields clamps out-of-range values in it.
Bytes Envelope::Encode(NetworkEvent& event, NetworkId entity, int targets) {
    BitWriter writer;
    writer.WriteVarint(event.GetType().Id);
    WriteId(writer, entity);
    writer.Write(targets, 8);
    WriteFields(writer, event);
    return writer.Take();
}

std::optional<Envelope> Envelope::Decode(ByteView payload, const Schema& schema) {
    BitReader reader(payload);
    // Braced initializers run from left to right, which keeps these reads in wire order.
    Envelope envelope{.Entry = schema.FindEvent(static_cast<int>(reader.ReadVarint())),
                      .Entity = ReadId(reader),
                      .Targets = static_cast<int>(reader.Read(8))};
    // Entry is tested before WhoMayRaise, which reads through it.
    if (reader.HasFailed() || !envelope.Entry || envelope.WhoMayRaise() == Raiser::Nobody) {
        return std::nullopt;
    }
    envelope.Contents = envelope.Entry->Make();
    if (!DecodeFields(reader.ViewRest(), *envelope.Contents)) {
        return std::nullopt;
    }
    envelope.Payload.assign(payload.begin(), payload.end());
    return envelope;
}

bool Envelope::IsFor(const Recipient& peer) const {
    return Entity ? Reaches(static_cast<EntityTargets>(Targets), peer)
                  : Reaches(static_cast<GlobalTargets>(Targets), peer);
}

bool Envelope::IsOnlyForRaiser() const {
    return Targets == (Entity ? static_cast<int>(EntityTargets::OnlySelf) : static_cast<int>(GlobalTargets::OnlySelf));
}

} // namespace kovar::net
