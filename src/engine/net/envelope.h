#pragma once

#include "engine/net/bit_stream.h"
#include "engine/net/schema.h"

#include <optional>

namespace kovar::net {

/// What a peer is to an event.
struct Recipient {
    bool IsServer = false;
    bool IsRaiser = false;
    bool IsController = false;
    /// The connection that the raiser named.
    bool IsChosen = false;
};

/// An event with its address, decoded and as it travels.
struct Envelope {
    /// `targets` is a GlobalTargets if `entity` is zero, and otherwise an EntityTargets.
    static Bytes Encode(NetworkEvent& event, NetworkId entity, int targets);
    /// Empty if it is malformed, or addressed in a way that its type never is.
    static std::optional<Envelope> Decode(ByteView payload, const Schema& schema);

    bool IsFor(const Recipient& peer) const;
    bool IsOnlyForRaiser() const;
    Raiser WhoMayRaise() const { return Entity ? Entry->Type->OnEntity : Entry->Type->Global; }

    const Schema::EventEntry* Entry = nullptr;
    NetworkId Entity;
    int Targets = 0;
    std::unique_ptr<NetworkEvent> Contents;
    Bytes Payload;
};

} // namespace kovar::net
