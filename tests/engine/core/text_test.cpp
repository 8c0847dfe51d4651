/*
 * Checks the conversions between values and text or bytes: identifiers, dates, placeholders,
 * numbers and encodings. Each test pairs exact expected output with a list of malformed inputs.
 * Parsers answer those with an empty result, FormatText throws, and the UTF-8 repair puts in
 * replacement characters.
 */
#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/core/guid.h"
#include "engine/core/strings.h"
#include "engine/core/utf8.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

TEST(Guid, StoresItsFirstThreeGroupsLittleEndian) {
    const Guid id = Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF").value();
    EXPECT_EQ(id.ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    // The first three groups are reversed bytewise, 00112233 becoming 33221100, and the last two
    // keep their order.
    EXPECT_EQ(Strings::ToHex(id.ToBytes()), "33221100554477668899aabbccddeeff");
    EXPECT_EQ(Guid::FromBytes(id.ToBytes()), id);
    EXPECT_NE(Guid::New(), Guid::New());

    EXPECT_FALSE(Guid::FromBytes(Bytes(15)));
    // The second text has the right length but a misplaced hyphen, the third a digit that is not
    // hexadecimal.
    for (const char* bad : {"", "0011223-34455-6677-8899-aabbccddeeff", "00112233-4455-6677-8899-aabbccddeefg"}) {
        EXPECT_FALSE(Guid::Parse(bad)) << bad;
    }
}

TEST(DateTime, ConvertsBetweenTicksAndTheCalendar) {
    const DateTime leapDay = DateTime::Parse("2024-02-29T13:05:09.25Z").value();
    // A second has ten million ticks, so the quarter second adds 2,500,000.
    EXPECT_EQ(leapDay.ToTicks(), 638'448'087'092'500'000);
    EXPECT_EQ(DateTime::FromTicks(leapDay.ToTicks()), leapDay);
    EXPECT_EQ(leapDay.ToString("yyMMdd_HHmmss.ff"), "240229_130509.25");
    // Days count from Sunday as 0, so 4 is Thursday.
    EXPECT_EQ(leapDay.DayOfWeek(), 4);

    // Ticks outside the calendar are clamped to its first or last moment.
    EXPECT_EQ(DateTime::FromTicks(-1).ToString(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::FromTicks(std::numeric_limits<Ticks>::max()).ToString(), "9999-12-31T23:59:59");
    for (const char* bad : {"2023-02-29", "2024-01-01T24:00", "2024-1-1", "2024-01-01 x"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
    // 3725.9 seconds are 1 h 2 min 5.9 s; the hour is not asked for and the fraction is cut off,
    // not rounded.
    EXPECT_EQ(TimeSpan::FromSeconds(3725.9).ToString(R"(mm\:ss)"), "02:05");
}

TEST(FormatText, FillsPlaceholders) {
    // Doubled braces stand for literal ones, so the triple ones print a brace, the argument and a
    // brace.
    EXPECT_EQ(FormatText("{1} {0} {{{1}}}", "a", 2), "2 a {2}");
    EXPECT_EQ(FormatText("{0:D2}:{1:D2}:{2:X2}", 5, -5, 171), "05:-05:AB");
    // Width counts characters. The word has two, but four bytes, so counting bytes would add no
    // padding.
    EXPECT_EQ(FormatText("[{0, -4}][{0,4}]", "да"), "[да  ][  да]");
    EXPECT_EQ(FormatText("{0} {1:F1} {2:N0}", 0.1f, 2.26, -1234567), "0.1 2.3 -1,234,567");
    for (const char* bad : {"{1}", "{", "}", "{}", "{-1}", "{0,99999}", "{0:D999}", "{0:Q}"}) {
        EXPECT_THROW(FormatText(bad, 1), FormatError) << bad;
    }
}

TEST(Strings, ParsesOnlyWholeFiniteNumbers) {
    EXPECT_EQ(Strings::ParseInt(" +12 "), 12);
    EXPECT_EQ(Strings::ParseFloat("-0.5"), -0.5f);
    for (const char* bad : {"", "1x", "+-1", "nan", "1e99"}) {
        // Fails if either parser accepts the text.
        EXPECT_FALSE(Strings::ParseInt(bad) || Strings::ParseFloat(bad)) << bad;
    }
    EXPECT_FALSE(Strings::ParseInt("2147483648"));
}

TEST(Utf8, NeverSplitsACharacterAndRepairsWhatIsMalformed) {
    EXPECT_EQ(Utf8::Truncate("aя😀b", 3), "aя😀");
    // The first two characters take 1 + 2 bytes and the emoji 4 more, making 7, so it is dropped
    // whole.
    EXPECT_EQ(Utf8::TruncateToBytes("aя😀b", 6), "aя");
    EXPECT_EQ(Utf8::ToLower("ÄЯZ"), "äяz");
    EXPECT_EQ(Strings::ToHex(Utf8::ToUtf16Bytes("a😀")), "61003dd800de");
    EXPECT_EQ(Utf8::FromUtf16Bytes(Utf8::ToUtf16Bytes("aя😀")), "aя😀");

    // The stray byte and the cut-off sequence of two bytes each become one replacement character.
    EXPECT_EQ(Utf8::Repair("a\xFFz\xF0\x9F"), "a\uFFFDz\uFFFD");
    // Half a surrogate pair, then a valid letter, then a single leftover byte.
    EXPECT_EQ(Utf8::FromUtf16Bytes(Bytes{0x3D, 0xD8, 'a', 0, 'b'}), "\uFFFDa\uFFFD");
}

} // namespace
} // namespace kovar
