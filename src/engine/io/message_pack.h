#pragma once

// Records (record.h) as MessagePack. These bytes are hashed and signed, so each value has exactly one form:
//
//     record              an array as long as its highest key + 1, with nil where no field has the key
//     integer, enum       the shortest form; unsigned unless negative
//     float, double       always float 32 and float 64, also when whole
//     Bytes               bin
//     Decimal, Guid       their text
//     Timestamp           the shortest form of extension -1
//     map                 in the order of iteration
//
// Reading takes any form of a number that fits. It skips keys that the record does not know, and makes a field whose
// key lies beyond the array zero, not what the constructor made it. Bytes after the value are ignored.

#include "engine/io/codec.h"

namespace kovar {

Bytes ToMessagePack(ConstValueRef value);

/// Throws SerializationError. Memory is taken as elements arrive, never on the word of a header.
void ReadMessagePack(ByteView bytes, ValueRef target);

/// Ask for a std::optional<T> if the whole may be nil.
template <class T>
T FromMessagePack(ByteView bytes) {
    T value{};
    ReadMessagePack(bytes, value);
    return value;
}

} // namespace kovar
