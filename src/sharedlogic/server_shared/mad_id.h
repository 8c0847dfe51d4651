#pragma once

// A 32-bit identifier that travels as a MessagePack unsigned integer.

#include "engine/io/codec.h"

#include <string>

namespace kovar::S {

struct MadId {
    std::uint32_t _data = 0;
    /// Filled by whoever shows it; never travels.
    std::string _stringValue;

    bool operator==(const MadId& other) const { return _data == other._data; }
};

/// Writes the value in the shortest unsigned form and reads it back with an empty text; a value beyond 32 bits throws.
struct MadIdFormatter {
    static const MadIdFormatter Instance;

    void Serialize(ValueWriter& writer, const MadId& value) const { writer.WriteUnsigned(value._data); }
    MadId Deserialize(ValueReader& reader) const {
        return {detail::Narrowed<std::uint32_t>(reader.ReadUnsigned()), {}};
    }
};

inline const MadIdFormatter MadIdFormatter::Instance{};

} // namespace kovar::S

namespace kovar {

template <>
struct Codec<S::MadId> {
    static void Write(ValueWriter& writer, const S::MadId& value) {
        S::MadIdFormatter::Instance.Serialize(writer, value);
    }
    static void Read(ValueReader& reader, S::MadId& value) { value = S::MadIdFormatter::Instance.Deserialize(reader); }
};

} // namespace kovar
