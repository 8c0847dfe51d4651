#pragma once

#include "engine/io/codec.h"

namespace kovar {

/// Malformed bytes throw SerializationError.
class ISerializer {
public:
    virtual ~ISerializer() = default;

    virtual Bytes Serialize(ConstValueRef value) const = 0;
    virtual void Deserialize(ValueRef target, ByteView bytes) const = 0;

    /// Ask for a std::optional<T> if the record may be null.
    template <class T>
    T Deserialize(ByteView bytes) const {
        T value{};
        Deserialize(value, bytes);
        return value;
    }
};

class BinaryMessagePackSerializer final : public ISerializer {
public:
    using ISerializer::Deserialize;

    Bytes Serialize(ConstValueRef value) const override;
    void Deserialize(ValueRef target, ByteView bytes) const override;
};

/// Indented JSON, with a command's arguments nested as an object. For debugging: no peer speaks it.
class TextJsonSerializer final : public ISerializer {
public:
    using ISerializer::Deserialize;

    Bytes Serialize(ConstValueRef value) const override;
    void Deserialize(ValueRef target, ByteView bytes) const override;
};

/// The way of every meta-game record into bytes and back. Binary unless the running Engine has been told otherwise.
namespace Serializer {

const ISerializer& Implementation();
void SetBinaryMode();
void SetTextMode();

inline Bytes Serialize(ConstValueRef value) {
    return Implementation().Serialize(value);
}

template <class T>
T Deserialize(ByteView bytes) {
    return Implementation().Deserialize<T>(bytes);
}

} // namespace Serializer

namespace MessagePackExtension {

/// A copy of what the record serialises, sharing nothing with it.
template <class T>
T Clone(const T& value) {
    const BinaryMessagePackSerializer binary;
    return binary.Deserialize<T>(binary.Serialize(value));
}

} // namespace MessagePackExtension

} // namespace kovar
