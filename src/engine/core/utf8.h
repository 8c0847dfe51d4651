#pragma once

#include "engine/core/bytes.h"

#include <string>

/// Every text in the program is UTF-8. All of these take any bytes, and read what is malformed as U+FFFD.
namespace kovar::Utf8 {

bool IsValid(std::string_view text);
std::string Repair(std::string_view text);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);

/// Whether a code point steers or hides the text around it rather than being seen: the controls (C0, DEL and C1), the
/// bidirectional embeddings, overrides and isolates, the line and paragraph separators, and the invisible zero-width
/// space, word joiner and byte-order mark. Names and typed lines go without them. The zero-width joiner and non-joiner
/// are none of these: scripts and emoji need them.
bool IsHiddenControl(char32_t code);

/// In code points.
std::size_t Length(std::string_view text);
/// The first `length` code points.
std::string Truncate(std::string_view text, std::size_t length);
/// As many whole code points as fit in `size` bytes.
std::string TruncateToBytes(std::string_view text, std::size_t size);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);
/// Little-endian, without a byte-order mark.
Bytes ToUtf16Bytes(std::string_view text);
std::string FromUtf16Bytes(ByteView bytes);

/// One code point for one, in every script and whatever the user's locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

} // namespace kovar::Utf8
