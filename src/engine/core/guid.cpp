/*
 * Creates ids and converts them between text, stored bytes and the in-memory form. Memory holds
 * the bytes in the order in which the text shows them, so text conversion is plain hexadecimal
 * plus dashes, and only the stored form needs reordering.
 */
#include "engine/core/guid.h"

#include "engine/core/strings.h"

#include <unistd.h>

#include <algorithm>
#include <random>

namespace kovar {
namespace {

/// Its own inverse.
constexpr std::array<std::size_t, Guid::Size> StoredOrder{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
// Positions in the finished text of 36 characters. Inserting them in ascending order therefore
// puts each dash in its final place.
constexpr std::array<std::size_t, 4> DashPositions{8, 13, 18, 23};

} // namespace

Guid Guid::New() {
    Guid id;
    // All sixteen bytes in one call, with no device to open: a server makes an id for each report, once a second.
    if (getentropy(id._inTextOrder.data(), id._inTextOrder.size()) != 0) {
        std::random_device entropy("/dev/urandom");
        std::ranges::generate(id._inTextOrder, [&] { return static_cast<std::uint8_t>(entropy()); });
    }
    // Only the upper four bits change: 0xAB becomes 0x4B, so the third group starts with 4.
    id._inTextOrder[6] = (id._inTextOrder[6] & 0x0F) | 0x40; // version
    // Replaces the top two bits with 10: 0xFF becomes 0xBF, so the fourth group starts with 8, 9,
    // a or b.
    id._inTextOrder[8] = (id._inTextOrder[8] & 0x3F) | 0x80; // variant
    return id;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    std::string digits(text);
    if (text.size() == 2 * Size + DashPositions.size() &&
        std::ranges::all_of(DashPositions, [&](std::size_t position) { return text[position] == '-'; })) {
        // Removes all dashes, but one too many leaves fewer than 32 digits and fails the size
        // check below.
        std::erase(digits, '-');
    }
    const std::optional<Bytes> bytes = Strings::FromHex(digits);
    if (!bytes || bytes->size() != Size) {
        return std::nullopt;
    }
    Guid id;
    std::ranges::copy(*bytes, id._inTextOrder.begin());
    return id;
}

std::optional<Guid> Guid::FromBytes(ByteView bytes) {
    if (bytes.size() != Size) {
        return std::nullopt;
    }
    Guid id;
    // The same table serves both directions, because swapping the bytes twice restores them.
    std::ranges::transform(StoredOrder, id._inTextOrder.begin(), [&](std::size_t from) { return bytes[from]; });
    return id;
}

std::string Guid::ToString() const {
    std::string text = Strings::ToHex(_inTextOrder);
    for (const std::size_t position : DashPositions) {
        text.insert(position, 1, '-');
    }
    return text;
}

Bytes Guid::ToBytes() const {
    Bytes bytes(Size);
    std::ranges::transform(StoredOrder, bytes.begin(), [&](std::size_t from) { return _inTextOrder[from]; });
    return bytes;
}

} // namespace kovar
