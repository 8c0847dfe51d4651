/*
 * Does decimal arithmetic exactly in wide integers and rounds once at the end. A number is a sign,
 * a coefficient of up to 96 bits and a scale, the count of its decimal places. Operations widen
 * their operands with Exact::Of, compute, and return through Fit, which picks the finest scale
 * whose coefficient fits and throws if even scale 0 is too coarse a squeeze. Parse uses TryFit
 * instead and returns nothing.
 */
#include "engine/core/decimal.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <stdexcept>

namespace kovar {
namespace {

/// A product needs 192 bits, and a dividend moved 56 places to the left 283.
using Wide = boost::multiprecision::int512_t;

constexpr int CoefficientBits = 96;
// Together these bounds keep a parsed value below 10^140, about 466 bits, which Wide can hold.
constexpr int MaxParsedDigits = 100;
constexpr int MaxParsedExponent = 40;

Wide PowerOfTen(int exponent) {
    return boost::multiprecision::pow(Wide(10), static_cast<unsigned>(exponent));
}

/// Neither may be negative.
Wide DivideToEven(const Wide& dividend, const Wide& divisor) {
    Wide quotient;
    Wide remainder;
    divide_qr(dividend, divisor, quotient, remainder);
    const Wide twice = remainder * 2;
    // A tie goes to the even neighbour: 25 / 10 gives 2, and 35 / 10 gives 4.
    return twice > divisor || (twice == divisor && bit_test(quotient, 0)) ? Wide(quotient + 1) : quotient;
}

bool TakeSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    text.remove_prefix(negative || text.starts_with('+') ? 1 : 0);
    return negative;
}

std::optional<int> ParseExponent(std::string_view text) {
    const bool negative = TakeSign(text);
    unsigned value = 0;
    // Parsing into an unsigned refuses a second sign, as in "e+-5". Empty text is an error too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > MaxParsedExponent) {
        return std::nullopt;
    }
    return negative ? -static_cast<int>(value) : static_cast<int>(value);
}

} // namespace

/// Value / 10^Scale, with room to spare.
struct Decimal::Exact {
    Wide Value;
    int Scale = 0;

    static Exact Of(const Decimal& number, int scale) {
        // `scale` must not be below the number's own, since the power of ten takes no negative
        // exponent.
        const Wide magnitude = Wide(number._coefficient) * PowerOfTen(scale - number._scale);
        return {number._negative ? Wide(-magnitude) : magnitude, scale};
    }
    static Exact Of(const Decimal& number) { return Of(number, number._scale); }

    /// The nearest Decimal to this divided by `divisor`. Each attempt starts from the exact value: rounding twice would
    /// turn a near-tie into a tie.
    std::optional<Decimal> TryFit(Wide divisor = 1) const {
        // Each step drops one more decimal place. The divisor grows even for scales skipped as too
        // fine.
        for (int scale = Scale; scale >= 0; --scale, divisor *= 10) {
            if (scale > MaxScale) {
                continue;
            }
            const Wide coefficient = DivideToEven(abs(Value), divisor);
            // Tested after rounding, because rounding up can itself carry past 96 bits.
            if ((coefficient >> CoefficientBits) == 0) {
                Decimal result;
                result._coefficient = coefficient.convert_to<Coefficient>();
                result._scale = static_cast<std::uint8_t>(scale);
                // A negative value that rounds to 0 loses its sign, so there is no negative zero.
                result._negative = Value < 0 && coefficient != 0;
                return result;
            }
        }
        return std::nullopt;
    }

    Decimal Fit(const Wide& divisor = 1) const {
        if (const auto result = TryFit(divisor)) {
            return *result;
        }
        throw std::overflow_error("The value is too large for a decimal");
    }
};

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    const bool negative = TakeSign(text);
    const auto exponentAt = text.find_first_of("eE");
    const auto exponent = exponentAt == std::string_view::npos ? 0 : ParseExponent(text.substr(exponentAt + 1));

    Exact exact;
    int digits = 0;
    bool inFraction = false;
    for (const char letter : text.substr(0, exponentAt)) {
        if (letter == '.' && !inFraction) {
            inFraction = true;
        } else if (letter >= '0' && letter <= '9' && ++digits <= MaxParsedDigits) {
            // Digits are subtracted for a negative number, so the value carries its sign
            // throughout: "-12" goes from -1 to -12.
            exact.Value = exact.Value * 10 + (negative ? '0' - letter : letter - '0');
            exact.Scale += inFraction ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone "." or sign, while ".5" and "5." pass.
    if (digits == 0 || !exponent) {
        return std::nullopt;
    }
    // "1.5e3" is 15 with scale 1 - 3 = -2, which becomes 1500 with scale 0. "1.50" keeps its scale
    // of 2.
    exact.Scale -= *exponent;
    if (exact.Scale < 0) {
        exact = {exact.Value * PowerOfTen(-exact.Scale), 0};
    }
    return exact.TryFit();
}

std::string Decimal::ToString() const {
    // The width leaves a digit before the point: coefficient 5 with scale 2 becomes "005", then
    // "0.05".
    std::string text = fmt::format("{:0{}}", _coefficient, _scale + 1);
    if (_scale > 0) {
        text.insert(text.size() - _scale, ".");
    }
    return _negative ? "-" + text : text;
}

int Decimal::ToInt() const {
    // The division drops the fraction towards zero, so -2.7 gives -2.
    const Wide whole = Exact::Of(*this).Value / PowerOfTen(_scale);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        throw std::overflow_error("The decimal is too large for a 32-bit integer");
    }
    return whole.convert_to<int>();
}

double Decimal::ToDouble() const {
    // Going through text rounds once, to the nearest double; dividing by a power of ten in doubles
    // could round again.
    const std::string text = ToString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Decimal Decimal::Round() const {
    // 2.5 is passed as 25 with divisor 10 and gives 2, as ties go to even.
    return Exact{Exact::Of(*this).Value, 0}.Fit(PowerOfTen(_scale));
}

Decimal Decimal::Ceiling() const {
    const Decimal nearest = Round();
    // 2.3 rounds to 2, which is below it, so 3 is returned; 2.7 is already at 3.
    return nearest < *this ? nearest + 1 : nearest;
}

Decimal Decimal::operator-() const {
    Decimal result = *this;
    result._negative = !_negative && _coefficient != 0;
    return result;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    using Exact = Decimal::Exact;
    const int scale = std::max(a._scale, b._scale);
    return Exact{Exact::Of(a, scale).Value + Exact::Of(b, scale).Value, scale}.Fit();
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    using Exact = Decimal::Exact;
    // 1.5 * 0.25 is 15 * 25 = 375 with scale 3, or 0.375.
    return Exact{Exact::Of(a).Value * Exact::Of(b).Value, a._scale + b._scale}.Fit();
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    using Exact = Decimal::Exact;
    if (b._coefficient == 0) {
        throw std::domain_error("Division by zero");
    }
    // The extra b._scale places cancel b's own scale, so dividing by its bare coefficient leaves a
    // quotient at MaxScale. The sign of b moves to a because the divisor may not be negative.
    const Wide dividend = Exact::Of(b._negative ? -a : a, Decimal::MaxScale + b._scale).Value;
    Decimal quotient = Exact{dividend, Decimal::MaxScale}.Fit(b._coefficient);
    // Strips the zeros that the long division added, but keeps the places the operands imply: 1 /
    // 4 gives 0.25, and 1.00 / 2 gives 0.50.
    while (quotient._scale > std::max(0, a._scale - b._scale) && quotient._coefficient % 10 == 0) {
        quotient._coefficient /= 10;
        --quotient._scale;
    }
    return quotient;
}

std::weak_ordering Decimal::operator<=>(const Decimal& other) const {
    const int scale = std::max(_scale, other._scale);
    // Compared at a common scale, 1.5 and 1.50 are equivalent though stored differently, hence the
    // weak ordering.
    return Exact::Of(*this, scale).Value.compare(Exact::Of(other, scale).Value) <=> 0;
}

} // namespace kovar
