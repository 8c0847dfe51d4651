/*
 * Packs chosen properties of an entity into bits and unpacks them. Received bytes go through
 * twice: CheckProperties walks them without storing anything, and ReadProperties then applies them
 * with no checks of its own. Both must step through the bits exactly as WriteProperties laid them
 * down.
 */
#include "engine/net/state_codec.h"

#include "engine/net/property_mask.h"

namespace kovar::net {
namespace {

constexpr int MaxUpdateBits = 512;
constexpr int MaxUpdateProperties = 16;

// Five properties need 3 bits, which can also carry 5 to 7, so a reader must check the range. The
// `| 1` keeps the width at 1 or more.
int IndexBits(const EntityState& state) {
    return static_cast<int>(std::bit_width(state.Properties().size() | 1));
}

} // namespace

void WriteProperties(BitWriter& writer, const EntityState& state, PropertyMask which, PropertyCount count, int frame) {
    const int indexBits = IndexBits(state);
    writer.Write(std::popcount(which), static_cast<int>(count));
    ForEachIndex(which, [&](int index) {
        writer.Write(index, indexBits);
        state.Properties()[index]->Write(writer, frame);
    });
}

std::optional<PropertyMask> CheckProperties(ByteView bytes, const EntityState& state, PropertyCount count) {
    BitReader reader(bytes);
    PropertyMask found = 0;
    for (std::uint32_t left = reader.Read(static_cast<int>(count)); left > 0; --left) {
        const std::uint32_t index = reader.Read(IndexBits(state));
        if (index >= state.Properties().size() || state.Properties()[index]->Options().To == SendTo::Nobody) {
            return std::nullopt;
        }
        state.Properties()[index]->Skip(reader);
        found |= MaskOf(static_cast<int>(index));
    }
    return reader.IsComplete() ? std::optional(found) : std::nullopt;
}

void ReadProperties(ByteView bytes, EntityState& state, PropertyCount count, int frame) {
    BitReader reader(bytes);
    for (std::uint32_t left = reader.Read(static_cast<int>(count)); left > 0; --left) {
        state.Properties()[reader.Read(IndexBits(state))]->Receive(reader, frame);
    }
}

void UpdateChooser::Offer(PropertyMask candidates) {
    const int indexBits = IndexBits(_state);
    const auto consider = [&](int index) {
        const int bits = _bits + indexBits + _state.Properties()[index]->Bits();
        if (bits <= MaxUpdateBits && std::popcount(_chosen) < MaxUpdateProperties) {
            _bits = bits;
            _chosen |= MaskOf(index);
        } else if (!std::exchange(_isFull, true)) {
            // Only the first property that does not fit moves the cursor; smaller ones after it
            // may still be chosen.
            _cursor = index;
        }
    };
    // Fixed before the cursor can move. With the cursor at 3, candidates 1, 3 and 5 are tried as
    // 3, 5, 1.
    const PropertyMask beforeCursor = MaskOf(_cursor) - 1;
    ForEachIndex(candidates & ~beforeCursor, consider);
    ForEachIndex(candidates & beforeCursor, consider);
}

} // namespace kovar::net
