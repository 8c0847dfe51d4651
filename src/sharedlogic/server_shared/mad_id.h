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

} // namespace kovar::S

namespace kovar {

template <>
struct Codec<S::MadId> {
    static void Write(ValueWriter& writer, const S::MadId& value) { writer.WriteUnsigned(value._data); }
    static void Read(ValueReader& reader, S::MadId& value) {
        value = {detail::Narrowed<std::uint32_t>(reader.ReadUnsigned()), {}};
    }
};

} // namespace kovar
