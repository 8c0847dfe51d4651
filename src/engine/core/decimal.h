#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kovar {

/// A base-ten number: a sign, a 96-bit coefficient and 0 to 28 decimal places. Every result is exact if that fits, and
/// otherwise rounded to the digits that do, ties to even. All machines therefore get the same digits.
///
/// Trailing zeros are kept, so 1.50 equals 1.5 but prints differently. A result that is too large throws
/// std::overflow_error, a division by zero std::domain_error.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    /// `coefficient` / 10^`scale`: Decimal(25, 2) is 0.25.
    template <std::signed_integral Integer>
    constexpr Decimal(Integer coefficient, std::uint8_t scale = 0)
        : _coefficient(coefficient < 0 ? -static_cast<Coefficient>(coefficient) : coefficient), _scale(scale),
          _negative(coefficient < 0) {}

    /// Takes "-12.5" and "1e-3". Surplus decimals are rounded away.
    static std::optional<Decimal> Parse(std::string_view text);
    std::string ToString() const;

    /// Drops the fraction.
    int ToInt() const;
    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }

    Decimal Round() const;
    Decimal Ceiling() const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return a + -b; }
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    std::weak_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return std::is_eq(*this <=> other); }

private:
    using Coefficient = unsigned __int128;
    struct Exact;

    Coefficient _coefficient = 0;
    std::uint8_t _scale = 0;
    bool _negative = false;
};

} // namespace kovar
