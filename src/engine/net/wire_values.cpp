/*
 * Packs numbers, vectors, rotations, ids and text into a bit stream and unpacks them again. A
 * ranged integer travels as its offset from the lower bound, in just enough bits for the range; a
 * ranged float is first turned into a count of steps and then takes the same path. The BitsOf
 * overloads have to agree with the writers, and a value that may be out of range has to go through
 * ClampField before it is written.
 */
#include "engine/net/wire_values.h"

#include "engine/core/console.h"
#include "engine/core/utf8.h"

#include <algorithm>
#include <bit>

namespace kovar::net {
namespace {

constexpr int TextLengthBits = 16;
constexpr size_t MaxTextBytes = (1 << TextLengthBits) - 1;
// Its square is 1e36, and the three squares of a vector add up to 3e36 at most, below the float
// limit of about 3.4e38.
constexpr float LargestFloat = 1e18f;

// Subtracts as unsigned, because Max - Min can overflow an int: AnyInt gives 0xFFFFFFFF.
std::uint32_t Span(IntRange range) {
    return static_cast<std::uint32_t>(range.Max) - static_cast<std::uint32_t>(range.Min);
}

IntRange Steps(FloatRange range) {
    return {0, (range.Max - range.Min) * range.StepsPerUnit};
}

std::uint32_t LowHalf(NetworkId id) {
    return static_cast<std::uint32_t>(id.Value);
}

std::uint32_t HighHalf(NetworkId id) {
    return static_cast<std::uint32_t>(id.Value >> 32);
}

float ReadRawFloat(BitReader& reader) {
    return std::bit_cast<float>(reader.Read(32));
}

template <class T, class Range>
T ClampAndWarn(const char* name, T value, Range range) {
    const T clamped = std::clamp(value, static_cast<T>(range.Min), static_cast<T>(range.Max));
    if (clamped != value) {
        Console::Warning(
            "Property '{}' is being set to a value larger than the compression settings, it will be clamped to {}",
            name, RangeText(range));
    }
    return clamped;
}

} // namespace

// [-1, +510] spans 511 and takes 9 bits. A range of a single value spans 0 and takes none.
int BitsOf(IntRange range) {
    return static_cast<int>(std::bit_width(Span(range)));
}

int BitsOf(FloatRange range) {
    return BitsOf(Steps(range));
}

int BitsOf(NetworkId id) {
    return 8 * (BitWriter::VarintBytes(LowHalf(id)) + BitWriter::VarintBytes(HighHalf(id)));
}

int BitsOf(std::string_view text) {
    return TextLengthBits + 8 * static_cast<int>(std::min(text.size(), MaxTextBytes));
}

std::string RangeText(IntRange range) {
    return fmt::format("[{:+}, {:+}]", range.Min, range.Max);
}

std::string RangeText(FloatRange range) {
    return fmt::format("[{:+}f, {:+}f]", range.Min, range.Max);
}

int ClampField(const char* name, int value, IntRange range) {
    return ClampAndWarn(name, value, range);
}

float ClampField(const char* name, float value, FloatRange range) {
    // std::clamp would let NaN through, since it compares false with both bounds.
    return ClampAndWarn(name, std::isnan(value) ? 0 : value, range);
}

void WriteInt(BitWriter& writer, int value, IntRange range) {
    writer.Write(Span({range.Min, value}), BitsOf(range));
}

void WriteFloat(BitWriter& writer, float value) {
    writer.Write(std::bit_cast<std::uint32_t>(value), 32);
}

void WriteFloat(BitWriter& writer, float value, FloatRange range) {
    // With [-1, +1] and 100 steps per unit, 0.509 becomes about 150.9, is cut to step 150 of 200
    // and reads back as about 0.5.
    const float steps = (value - static_cast<float>(range.Min)) * static_cast<float>(range.StepsPerUnit);
    WriteInt(writer, static_cast<int>(steps), Steps(range));
}

void WriteVector(BitWriter& writer, Vec3 value) {
    for (const float part : {value.x, value.y, value.z}) {
        WriteFloat(writer, part);
    }
}

void WriteRotation(BitWriter& writer, Quat value) {
    for (const float part : {value.x, value.y, value.z, value.w}) {
        WriteFloat(writer, part);
    }
}

void WriteId(BitWriter& writer, NetworkId id) {
    writer.WriteVarint(LowHalf(id));
    writer.WriteVarint(HighHalf(id));
}

void WriteText(BitWriter& writer, std::string_view text) {
    // The same limit as in BitsOf; a longer size would not fit in the length field.
    text = text.substr(0, MaxTextBytes);
    writer.Write(static_cast<std::uint32_t>(text.size()), TextLengthBits);
    writer.WriteBytes(AsBytes(text));
}

int ReadInt(BitReader& reader, IntRange range) {
    // The bits can hold more than the range: [0, +4] takes 3 bits, and 5 to 7 are read as 4. The
    // unsigned sum wraps round to give negative values.
    return static_cast<int>(std::min(reader.Read(BitsOf(range)), Span(range)) + static_cast<std::uint32_t>(range.Min));
}

float ReadFloat(BitReader& reader, Infinity infinity) {
    const float value = ReadRawFloat(reader);
    const bool isMeant = infinity == Infinity::Allowed && value == std::numeric_limits<float>::infinity();
    // NaN fails the comparison and so becomes 0, as does negative infinity even where infinity is
    // allowed.
    return std::abs(value) <= LargestFloat || isMeant ? value : 0;
}

float ReadFloat(BitReader& reader, FloatRange range) {
    const float step = 1 / static_cast<float>(range.StepsPerUnit);
    return static_cast<float>(ReadInt(reader, Steps(range))) * step + static_cast<float>(range.Min);
}

Vec3 ReadVector(BitReader& reader) {
    // Braces guarantee that the reads run from left to right, in the order of WriteVector.
    return {ReadFloat(reader), ReadFloat(reader), ReadFloat(reader)};
}

Quat ReadRotation(BitReader& reader) {
    Quat value;
    for (float* part : {&value.x, &value.y, &value.z, &value.w}) {
        *part = ReadRawFloat(reader);
    }
    constexpr float tolerance = 0.01f;
    // One test covers all four parts: NaN or infinity in any of them makes the comparison false.
    return std::abs(glm::dot(value, value) - 1) <= tolerance ? value : Quat();
}

NetworkId ReadId(BitReader& reader) {
    // Read in its own statement, because the operands of | have no fixed order and the low half
    // comes first in the stream.
    const std::uint64_t low = reader.ReadVarint();
    return {low | std::uint64_t{reader.ReadVarint()} << 32};
}

std::string ReadText(BitReader& reader, TextEncoding encoding) {
    Bytes bytes = reader.ReadBytes(reader.Read(TextLengthBits));
    if (encoding == TextEncoding::Ascii) {
        std::ranges::replace_if(bytes, [](std::uint8_t byte) { return byte > 0x7F; }, '?');
    }
    return Utf8::Repair(AsText(bytes));
}

} // namespace kovar::net
