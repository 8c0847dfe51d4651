/*
 * Converts between ticks, calendar fields and text. Dates go through chrono's day count from 1970,
 * shifted by UnixEpochDay because ticks start at year 1. Parse eats its text from the front with
 * TakeNumber and checks the ranges at the end. ToString cuts its pattern into runs that Field
 * fills in, and TimeSpan formats through the same code by way of a DateTime.
 */
#include "engine/core/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace kovar {
namespace {

namespace chrono = std::chrono;

constexpr std::size_t FractionDigits = 7;
// Days from tick 0 to 1970-01-01, where chrono's sys_days start.
constexpr int UnixEpochDay = UnixEpochTicks / TicksPerDay;

chrono::year_month_day DateOf(const DateTime& time) {
    return chrono::year(time.Year) / time.Month / time.Day;
}

/// Takes `prefix` and then exactly `digits` digits from the front of `text`, or takes nothing.
bool TakeNumber(std::string_view& text, std::string_view prefix, std::size_t digits, int& number) {
    if (!text.starts_with(prefix) || text.size() < prefix.size() + digits) {
        return false;
    }
    int value = 0;
    for (const char c : text.substr(prefix.size(), digits)) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    // Written only on success, so a failed attempt leaves both the number and the text as they
    // were and another prefix can be tried.
    number = value;
    text.remove_prefix(prefix.size() + digits);
    return true;
}

int TakeFraction(std::string_view& text) {
    int fraction = 0;
    std::string_view prefix = ".";
    // ".25" adds 2 tenths and 5 hundredths of a second. Only the first digit needs the point. Once
    // `worth` has shrunk to 0, further digits are read but add nothing.
    for (int digit = 0, worth = TicksPerSecond / 10; TakeNumber(text, prefix, 1, digit); worth /= 10, prefix = "") {
        fraction += digit * worth;
    }
    return fraction;
}

std::string Field(const DateTime& time, std::string_view run) {
    // The run's length is a minimum width: hour 5 is "5" for "H" and "05" for "HH", while "yyy"
    // still shows all of 2026.
    const auto padded = [&](int value) { return fmt::format("{:0{}}", value, run.size()); };
    switch (run.front()) {
    case 'y': return padded(run.size() <= 2 ? time.Year % 100 : time.Year);
    case 'M': return padded(time.Month);
    case 'd': return padded(time.Day);
    case 'h':
    case 'H': return padded(time.Hour);
    case 'm': return padded(time.Minute);
    case 's': return padded(time.Second);
    // Padded to all seven digits first, then cut without rounding: 2,500,000 gives "25" for "ff".
    case 'f': return fmt::format("{:0{}}", time.Fraction, FractionDigits).substr(0, run.size());
    default: return std::string(run);
    }
}

} // namespace

DateTime DateTime::FromTicks(Ticks ticks) {
    const TimeSpan span{std::clamp<Ticks>(ticks, 0, MaxDateTimeTicks)};
    const chrono::year_month_day date{chrono::sys_days(chrono::days(span.Days() - UnixEpochDay))};
    return {.Year = static_cast<int>(date.year()),
            .Month = static_cast<int>(static_cast<unsigned>(date.month())),
            .Day = static_cast<int>(static_cast<unsigned>(date.day())),
            .Hour = span.Hours(),
            .Minute = span.Minutes(),
            .Second = span.Seconds(),
            .Fraction = static_cast<int>(span.Length % TicksPerSecond)};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateTime time;
    if (!TakeNumber(text, "", 4, time.Year) || !TakeNumber(text, "-", 2, time.Month) ||
        !TakeNumber(text, "-", 2, time.Day)) {
        return std::nullopt;
    }
    // The time may be missing, but an hour needs its minutes. Seconds are optional, and a fraction
    // is read only after them.
    if (TakeNumber(text, "T", 2, time.Hour) || TakeNumber(text, " ", 2, time.Hour)) {
        if (!TakeNumber(text, ":", 2, time.Minute)) {
            return std::nullopt;
        }
        if (TakeNumber(text, ":", 2, time.Second)) {
            time.Fraction = TakeFraction(text);
        }
    }
    // Year 0 is a valid chrono year but lies before tick 0. ok() refuses days such as February 30.
    const bool exists = time.Year >= 1 && DateOf(time).ok() && time.Hour < 24 && time.Minute < 60 && time.Second < 60;
    // Whatever was not taken makes the text invalid, except a final "Z", which does not alter the
    // result.
    return exists && (text.empty() || text == "Z") ? std::optional(time) : std::nullopt;
}

Ticks DateTime::ToTicks() const {
    // 2026-01-15 is day 20,468 from 1970, to which the days before 1970 are added.
    const Ticks days = chrono::sys_days(DateOf(*this)).time_since_epoch().count() + UnixEpochDay;
    return days * TicksPerDay + Hour * TicksPerHour + Minute * TicksPerMinute + Second * TicksPerSecond + Fraction;
}

int DateTime::DayOfWeek() const {
    return static_cast<int>(chrono::weekday(chrono::sys_days(DateOf(*this))).c_encoding());
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        if (pattern.front() == '\'') {
            // An unclosed quote runs to the end of the pattern; the two min calls keep both cuts
            // inside it.
            const std::size_t end = std::min(pattern.find('\'', 1), pattern.size());
            text += pattern.substr(1, end - 1);
            pattern.remove_prefix(std::min(end + 1, pattern.size()));
            continue;
        }
        const bool quoted = pattern.front() == '\\';
        // For 1 day and 2 hours, "d'd 'hh'h'" yields "1", "d ", "02" and "h".
        const std::string_view run = pattern.substr(0, quoted ? 2 : pattern.find_first_not_of(pattern.front()));
        text += quoted ? std::string(run.substr(1)) : Field(*this, run);
        pattern.remove_prefix(run.size());
    }
    return text;
}

Ticks ToLocalTime(Ticks utc) {
    utc = std::clamp<Ticks>(utc, 0, MaxDateTimeTicks);
    const std::time_t seconds = (utc - UnixEpochTicks) / TicksPerSecond;
    std::tm local{};
    // The offset, in seconds east of UTC, is added to the full value, so the fraction of a second
    // survives. If the lookup fails, the time stays UTC.
    return localtime_r(&seconds, &local) ? utc + local.tm_gmtoff * TicksPerSecond : utc;
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    constexpr double limit = 9.2e18;
    // Clamped before rounding, since llround has no defined result beyond 64 bits. NaN is tested
    // apart because clamp would let it through.
    return {std::isnan(seconds) ? 0 : std::llround(std::clamp(seconds * TicksPerSecond, -limit, limit))};
}

std::string TimeSpan::ToString(std::string_view pattern) const {
    // Only a carrier for the formatter, not a real date: 40 days stay 40.
    const DateTime parts{.Day = std::abs(Days()),
                         .Hour = std::abs(Hours()),
                         .Minute = std::abs(Minutes()),
                         .Second = std::abs(Seconds()),
                         .Fraction = static_cast<int>(std::abs(Length % TicksPerSecond))};
    return parts.ToString(pattern);
}

} // namespace kovar
