/*
 * Turns a field list into bytes, back again, and into text, by handing three different visitors to
 * the list's own Fields method. Since that one method sets the order for writer and reader alike,
 * no names or tags go on the wire, and both peers must declare the same fields. FieldFormatsText
 * gives a text by which that can be compared. The visitors keep no state between lists: a new one
 * is made for each call.
 */
#include "engine/net/field_codec.h"

#include "engine/core/guid.h"
#include "engine/net/wire_values.h"

#include <fmt/format.h>

namespace kovar::net {
namespace {

class FieldWriter final : public FieldVisitor {
public:
    explicit FieldWriter(BitWriter& writer) : _writer(writer) {}

    void operator()(const char*, bool& value) override { _writer.WriteFlag(value); }
    void operator()(const char*, int& value) override { WriteInt(_writer, value, AnyInt); }
    // The clamped value is stored back, so the sender's list holds what was sent. In a range of 0
    // to 90, a value of 100 becomes 90 in the list too and travels in 7 bits.
    void operator()(const char* name, int& value, IntRange range) override {
        value = ClampField(name, value, range);
        WriteInt(_writer, value, range);
    }
    // The infinity setting is not used in writing; the reader applies it to what arrives.
    void operator()(const char*, float& value, Infinity) override { WriteFloat(_writer, value); }
    void operator()(const char* name, float& value, FloatRange range) override {
        value = ClampField(name, value, range);
        WriteFloat(_writer, value, range);
    }
    void operator()(const char*, Vec3& value) override { WriteVector(_writer, value); }
    void operator()(const char*, Quat& value) override { WriteRotation(_writer, value); }
    void operator()(const char*, NetworkId& value) override { WriteId(_writer, value); }
    void operator()(const char*, Guid& value) override { _writer.WriteBytes(value.ToBytes()); }
    void operator()(const char*, std::string& value, TextEncoding) override { WriteText(_writer, value); }

private:
    BitWriter& _writer;
};

// Checks nothing field by field: a visit runs through the whole list even when the bytes run out,
// and DecodeFields asks the reader once at the end.
class FieldReader final : public FieldVisitor {
public:
    explicit FieldReader(BitReader& reader) : _reader(reader) {}

    void operator()(const char*, bool& value) override { value = _reader.ReadFlag(); }
    void operator()(const char*, int& value) override { value = ReadInt(_reader, AnyInt); }
    void operator()(const char*, int& value, IntRange range) override { value = ReadInt(_reader, range); }
    void operator()(const char*, float& value, Infinity infinity) override { value = ReadFloat(_reader, infinity); }
    void operator()(const char*, float& value, FloatRange range) override { value = ReadFloat(_reader, range); }
    void operator()(const char*, Vec3& value) override { value = ReadVector(_reader); }
    void operator()(const char*, Quat& value) override { value = ReadRotation(_reader); }
    void operator()(const char*, NetworkId& value) override { value = ReadId(_reader); }
    // Bytes that FromBytes rejects become a default Guid and do not by themselves fail the
    // decoding.
    void operator()(const char*, Guid& value) override {
        value = Guid::FromBytes(_reader.ReadBytes(Guid::Size)).value_or(Guid());
    }
    void operator()(const char*, std::string& value, TextEncoding encoding) override {
        value = ReadText(_reader, encoding);
    }

private:
    BitReader& _reader;
};

class FieldPrinter final : public FieldVisitor {
public:
    std::string Values;
    std::string Formats;

    void operator()(const char* name, bool& value) override { Add(name, "flag", value ? "True" : "False"); }
    void operator()(const char* name, int& value) override { Add(name, "int", value); }
    void operator()(const char* name, int& value, IntRange range) override { Add(name, RangeText(range), value); }
    void operator()(const char* name, float& value, Infinity) override { Add(name, "float", value); }
    // The steps are part of the format because they change what a number on the wire means: step
    // 50 is 0.5 above Min at 100 steps per unit, but 5 at 10.
    void operator()(const char* name, float& value, FloatRange range) override {
        Add(name, fmt::format("{}/{}", RangeText(range), range.StepsPerUnit), value);
    }
    void operator()(const char* name, Vec3& value) override {
        Add(name, "vector", fmt::format("({}, {}, {})", value.x, value.y, value.z));
    }
    void operator()(const char* name, Quat& value) override {
        Add(name, "rotation", fmt::format("({}, {}, {}, {})", value.x, value.y, value.z, value.w));
    }
    void operator()(const char* name, NetworkId& value) override { Add(name, "id", value); }
    void operator()(const char* name, Guid& value) override { Add(name, "guid", value.ToString()); }
    void operator()(const char* name, std::string& value, TextEncoding) override { Add(name, "text", value); }

private:
    // Each entry starts with a space, so the texts can follow a name directly. An int Amount of
    // 300 adds " Amount=300" to Values and " Amount:int" to Formats.
    template <class T>
    void Add(const char* name, std::string_view format, const T& value) {
        Values += fmt::format(" {}={}", name, value);
        Formats += fmt::format(" {}:{}", name, format);
    }
};

FieldPrinter Print(FieldList& list) {
    FieldPrinter printer;
    list.Fields(printer);
    return printer;
}

} // namespace

// Appends to what the writer already holds, which lets Envelope::Encode put its address in front.
void WriteFields(BitWriter& writer, FieldList& list) {
    FieldWriter visitor(writer);
    list.Fields(visitor);
}

Bytes EncodeFields(FieldList& list) {
    BitWriter writer;
    WriteFields(writer, list);
    return writer.Take();
}

// The fields are overwritten as they are read, so after a false result the list may be partly
// filled and must be dropped, as Envelope::Decode does.
bool DecodeFields(ByteView bytes, FieldList& list) {
    BitReader reader(bytes);
    FieldReader visitor(reader);
    list.Fields(visitor);
    return reader.IsComplete();
}

std::string FieldValuesText(FieldList& list) {
    return Print(list).Values;
}

std::string FieldFormatsText(FieldList& list) {
    return Print(list).Formats;
}

} // namespace kovar::net
