#pragma once

#include "engine/core/bytes.h"

#include <array>
#include <compare>
#include <optional>
#include <string>

namespace kovar {

/// A 128-bit identity; all zero by default. Ids sort as their texts do.
class Guid {
public:
    static constexpr std::size_t Size = 16;

    /// Version 4, from the system's entropy: unguessable, and not repeatable by a seed.
    static Guid New();
    /// 32 hexadecimal digits in either case, plain or as 8-4-4-4-12.
    static std::optional<Guid> Parse(std::string_view text);
    /// The inverse of ToBytes. Empty unless there are exactly 16 bytes.
    static std::optional<Guid> FromBytes(ByteView bytes);

    /// "00112233-4455-6677-8899-aabbccddeeff".
    std::string ToString() const;
    /// The stored and transmitted form. The first three groups are little-endian, so the id above becomes
    /// 33 22 11 00 55 44 77 66 88 99 aa bb cc dd ee ff.
    Bytes ToBytes() const;

    bool IsEmpty() const { return *this == Guid(); }
    auto operator<=>(const Guid&) const = default;

private:
    std::array<std::uint8_t, Size> _inTextOrder{};
};

} // namespace kovar
