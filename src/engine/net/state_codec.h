#pragma once

// Some of a state's properties on the wire: their count, then the index and the value of each.

#include "engine/net/bit_stream.h"
#include "engine/net/entity_state.h"

#include <optional>

namespace kovar::net {

/// The width of the count. An update holds only a few properties; a reliable message may hold them all.
enum class PropertyCount { InUpdate = 5, InMessage = 7 };

void WriteProperties(BitWriter& writer, const EntityState& state, PropertyMask which, PropertyCount count, int frame);
/// Which properties `bytes` hold; empty if they are malformed. It changes nothing.
std::optional<PropertyMask> CheckProperties(ByteView bytes, const EntityState& state, PropertyCount count);
/// `bytes` must have passed CheckProperties.
void ReadProperties(ByteView bytes, EntityState& state, PropertyCount count, int frame);

/// Picks what one packet's update holds, within its limits on bits and properties.
class UpdateChooser {
public:
    /// `cursor` is where the last choice for the same client ran out of room, so that no property waits for ever.
    UpdateChooser(const EntityState& state, int& cursor) : _state(state), _cursor(cursor) {}

    /// What is offered first has priority.
    void Offer(PropertyMask candidates);
    PropertyMask Chosen() const { return _chosen; }

private:
    const EntityState& _state;
    int& _cursor;
    PropertyMask _chosen = 0;
    int _bits = 0;
    bool _isFull = false;
};

} // namespace kovar::net
