/*
 * Checks decimal arithmetic through the text it prints, so that the number of digits kept counts
 * as well as the value. The first test covers rounding, scale and comparison, the second the
 * inputs and results that must be refused. Operators report failure by throwing, whereas Parse
 * returns an empty result.
 */
#include "engine/core/decimal.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

// For texts known to be valid; texts that must be refused go to Decimal::Parse directly.
Decimal Parsed(std::string_view text) {
    return Decimal::Parse(text).value();
}

// 2^96 - 1, the largest magnitude that 96 bits hold. It is odd, which decides the ties tested
// below.
constexpr std::string_view Largest = "79228162514264337593543950335";

TEST(Decimal, ResultsAreExactOrRoundedToEven) {
    const Decimal third = Decimal(1) / 3;
    // Ties go to the even digit: half of 1e-28 becomes 0, while half of 3e-28 is 1.5 units and
    // becomes 2. Trailing zeros survive, so 1.50 + 1 prints 2.50.
    const std::pair<Decimal, std::string_view> cases[] = {
        {third, "0.3333333333333333333333333333"},
        {Decimal(-2) / 3, "-0.6666666666666666666666666667"},
        {Decimal(100) / 3, "33.333333333333333333333333333"},
        {Decimal(1) / -8, "-0.125"},
        {third * 3, "0.9999999999999999999999999999"},
        {third * 9, "2.9999999999999999999999999997"},
        {third * 24, "7.999999999999999999999999999"}, // one digit fewer: 29 of these do not fit 96 bits
        {third * third, "0.1111111111111111111111111111"},
        {Parsed("1e-28") * Parsed("0.5"), "0.0000000000000000000000000000"},
        {Parsed("3e-28") * Parsed("0.5"), "0.0000000000000000000000000002"},
        {Parsed("1.50") + 1, "2.50"},
        {Parsed("0.1") - Parsed("0.35"), "-0.25"},
        {Parsed(Largest) + Parsed("0.4"), Largest},
        {Parsed("2.5").Round(), "2"},
        {Parsed("-3.5").Round(), "-4"},
        {Parsed("2.1").Ceiling(), "3"},
        {Parsed("-2.9").Ceiling(), "-2"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(value.ToString(), text);
    }
    // Equality ignores the scale, although the two print differently.
    EXPECT_EQ(Parsed("1.50"), Parsed("1.5"));
    EXPECT_LT(Parsed("-1.5"), Parsed("-1.49"));
    EXPECT_EQ(Parsed("-2.9").ToInt(), -2);
}

TEST(Decimal, RefusesWhatItCannotHold) {
    // Adding 0.4 rounds back down to the largest value, but 0.5 is a tie that goes up to the even
    // neighbour, which no longer fits.
    EXPECT_THROW(Parsed(Largest) + Parsed("0.5"), std::overflow_error);
    EXPECT_THROW(Parsed("2147483648").ToInt(), std::overflow_error);
    EXPECT_THROW(Decimal(1) / 0, std::domain_error);
    // The last text is the largest value plus one.
    for (const char* text : {"", "-", ".", "1.2.3", "1e", "1e99", "1,5", "79228162514264337593543950336"}) {
        EXPECT_FALSE(Decimal::Parse(text)) << text;
    }
}

} // namespace
} // namespace kovar
