#pragma once

// How each kind of value travels, for properties and fields alike. Whatever the bits, a read gives a value that is
// safe to compute with.

#include "engine/net/bit_stream.h"
#include "engine/net/fields.h"

#include <limits>

namespace kovar::net {

inline constexpr IntRange AnyInt{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

int BitsOf(IntRange range);
int BitsOf(FloatRange range);
int BitsOf(NetworkId id);
int BitsOf(std::string_view text);

/// "[-1, +510]" and "[-1f, +1f]".
std::string RangeText(IntRange range);
std::string RangeText(FloatRange range);

/// Each warns, by `name`, if the value is out of range. NaN counts as 0.
int ClampField(const char* name, int value, IntRange range);
float ClampField(const char* name, float value, FloatRange range);

/// A value with a range must be in it.
void WriteInt(BitWriter& writer, int value, IntRange range);
void WriteFloat(BitWriter& writer, float value);
void WriteFloat(BitWriter& writer, float value, FloatRange range);
void WriteVector(BitWriter& writer, Vec3 value);
void WriteRotation(BitWriter& writer, Quat value);
void WriteId(BitWriter& writer, NetworkId id);
void WriteText(BitWriter& writer, std::string_view text);

int ReadInt(BitReader& reader, IntRange range);
/// 0 for what is not finite, or so large that its square would not be.
float ReadFloat(BitReader& reader, Infinity infinity = Infinity::Refused);
float ReadFloat(BitReader& reader, FloatRange range);
Vec3 ReadVector(BitReader& reader);
/// The identity for what is far from unit length.
Quat ReadRotation(BitReader& reader);
NetworkId ReadId(BitReader& reader);
std::string ReadText(BitReader& reader, TextEncoding encoding = TextEncoding::Utf8);

} // namespace kovar::net
