/*
 * Converts between UTF-8, UTF-16 and code points on top of the utf8 library. Input is passed
 * through Repair before it is converted, because the library's converters throw on malformed text,
 * and Encode replaces values that are no code points. Changing case and counting or cutting by
 * characters go by way of a decoded copy, so their cost grows with the whole text.
 */
#include "engine/core/utf8.h"

#include <utf8.h>

#include <clocale>
#include <cwctype>

namespace kovar::Utf8 {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t LastCodePoint = 0x10FFFF;

bool IsLeadSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsTrailSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

std::string MapCase(std::string_view text, wint_t (*map)(wint_t, locale_t)) {
    // Made on the first call and kept for the whole run. If the system lacks this locale the case
    // stays as it is, though malformed bytes are still replaced.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    std::u32string codePoints = Decode(text);
    for (char32_t& c : codePoints) {
        c = unicode ? map(c, unicode) : c;
    }
    return Encode(codePoints);
}

} // namespace

bool IsValid(std::string_view text) {
    return utf8::is_valid(text.begin(), text.end());
}

std::string Repair(std::string_view text) {
    // The library throws on a sequence that the end of the text cuts short; a last blank makes it merely malformed.
    const std::string ended = std::string(text) + ' ';
    std::string repaired;
    utf8::replace_invalid(ended.begin(), ended.end(), std::back_inserter(repaired), Replacement);
    repaired.pop_back();
    return repaired;
}

std::u32string Decode(std::string_view text) {
    const std::string valid = Repair(text);
    std::u32string codePoints;
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(codePoints));
    return codePoints;
}

std::string Encode(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t c : codePoints) {
        // The library's append throws on these values, so they are replaced beforehand.
        const bool valid = c <= LastCodePoint && !IsLeadSurrogate(c) && !IsTrailSurrogate(c);
        utf8::append(valid ? c : Replacement, std::back_inserter(text));
    }
    return text;
}

std::size_t Length(std::string_view text) {
    return Decode(text).size();
}

std::string Truncate(std::string_view text, std::size_t length) {
    // Code points are not always what a reader sees as one character: the cut can part a letter
    // from its combining accent.
    return Encode(Decode(text).substr(0, length));
}

bool IsHiddenControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x200B || code == 0x2028 || code == 0x2029 ||
           (code >= 0x202A && code <= 0x202E) || code == 0x2060 || (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

std::string TruncateToBytes(std::string_view text, std::size_t size) {
    std::string valid = Repair(text);
    if (valid.size() > size) {
        // The byte at the cut is the first to go, and a continuation byte there means that the cut
        // splits a character. For 61 C3 A9 and a size of 2, it steps back from A9 to C3 and keeps
        // only 61.
        while ((valid[size] & 0xC0) == 0x80) { // inside a sequence
            --size;
        }
        valid.resize(size);
    }
    return valid;
}

std::u16string ToUtf16(std::string_view text) {
    const std::string valid = Repair(text);
    std::u16string units;
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::u32string codePoints;
    for (const char32_t unit : units) {
        if (IsTrailSurrogate(unit) && !codePoints.empty() && IsLeadSurrogate(codePoints.back())) {
            // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A half without its partner
            // stays in the list, and Encode turns it into U+FFFD.
            codePoints.back() = 0x10000 + ((codePoints.back() - 0xD800) << 10) + (unit - 0xDC00);
        } else {
            codePoints.push_back(unit);
        }
    }
    return Encode(codePoints);
}

Bytes ToUtf16Bytes(std::string_view text) {
    Bytes bytes;
    for (const char16_t unit : ToUtf16(text)) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::string FromUtf16Bytes(ByteView bytes) {
    std::u16string units;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        // Low byte first; a last byte without a partner becomes U+FFFD.
        units.push_back(static_cast<char16_t>(i + 1 < bytes.size() ? bytes[i] | bytes[i + 1] << 8 : Replacement));
    }
    return FromUtf16(units);
}

std::string ToLower(std::string_view text) {
    return MapCase(text, towlower_l);
}

std::string ToUpper(std::string_view text) {
    return MapCase(text, towupper_l);
}

} // namespace kovar::Utf8
