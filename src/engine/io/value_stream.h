#pragma once

// What a format implements so that every record can be written in it and read from it.

#include "engine/core/type_id.h"
#include "engine/io/record.h"

namespace kovar {

class Decimal;
class EnumNames;
class ValueReader;
class ValueWriter;

/// How deep lists, maps and records may nest in what is read.
inline constexpr int MaxRecordDepth = 64;

/// What can be done with a value of one type, given its address.
struct ValueOperations {
    void (*Write)(ValueWriter& writer, const void* value);
    void (*Read)(ValueReader& reader, void* value);
    /// Makes it zero, false, empty or nil, whatever its constructor would have made it.
    void (*Zero)(void* value);
};

struct RecordField {
    std::string_view Name;
    int Key = 0;
    std::ptrdiff_t Offset = 0;
    const ValueOperations* Operations = nullptr;

    void Write(ValueWriter& writer, const void* record) const;
    void Read(ValueReader& reader, void* record) const;
    void Zero(void* record) const;
};

struct RecordLayout {
    TypeId Type;
    /// By ascending key.
    std::vector<RecordField> Fields;
};

class ValueWriter {
public:
    virtual ~ValueWriter() = default;

    virtual void WriteNil() = 0;
    virtual void WriteBool(bool value) = 0;
    virtual void WriteSigned(std::int64_t value) = 0;
    virtual void WriteUnsigned(std::uint64_t value) = 0;
    virtual void WriteEnum(std::int64_t value, const EnumNames& names) = 0;
    virtual void WriteFloat(float value) = 0;
    virtual void WriteDouble(double value) = 0;
    virtual void WriteDecimal(const Decimal& value) = 0;
    virtual void WriteText(std::string_view text) = 0;
    virtual void WriteBytes(ByteView bytes) = 0;
    virtual void WriteDocument(ByteView document) = 0;
    virtual void WriteTimestamp(Timestamp time) = 0;
    virtual void WriteRecord(const RecordLayout& layout, const void* record) = 0;

    virtual void BeginList(std::size_t count) = 0;
    virtual void EndList() = 0;
    virtual void BeginMap(std::size_t count) = 0;
    virtual void WriteKey(std::string_view key) = 0;
    virtual void EndMap() = 0;
};

/// Each call takes the next value, and throws SerializationError if that is of another kind.
class ValueReader {
public:
    /// Reads one element of a list or map into `target`. For a list the key is empty.
    using ReadElement = void (*)(ValueReader& reader, void* target, std::string_view key);

    virtual ~ValueReader() = default;

    /// Takes the next value only if it is nil.
    virtual bool TakeNil() = 0;
    virtual bool ReadBool() = 0;
    virtual std::int64_t ReadSigned() = 0;
    virtual std::uint64_t ReadUnsigned() = 0;
    virtual std::int64_t ReadEnum(const EnumNames& names) = 0;
    virtual float ReadFloat() = 0;
    virtual double ReadDouble() = 0;
    /// Points into the input.
    virtual std::string_view ReadText() = 0;
    virtual Bytes ReadBytes() = 0;
    virtual Bytes ReadDocument() = 0;
    virtual Timestamp ReadTimestamp() = 0;
    virtual void ReadRecord(const RecordLayout& layout, void* record) = 0;
    virtual void ReadList(void* list, ReadElement readElement) = 0;
    virtual void ReadMap(void* map, ReadElement readEntry) = 0;

    /// Whether maps and appending lists keep what they held.
    virtual bool Merges() const = 0;
};

/// Runs `read`, and adds the place to the path of an error that it throws.
template <class Read>
void ReadAtField(std::string_view name, Read read) {
    try {
        read();
    } catch (SerializationError& error) {
        error.PrependField(name);
        throw;
    }
}

template <class Read>
void ReadAtIndex(std::size_t index, Read read) {
    try {
        read();
    } catch (SerializationError& error) {
        error.PrependIndex(index);
        throw;
    }
}

} // namespace kovar
