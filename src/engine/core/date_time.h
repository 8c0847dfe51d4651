#pragma once

#include "engine/core/ticks.h"

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace kovar {

/// The last moment of the year 9999.
inline constexpr Ticks MaxDateTimeTicks = 3'652'059 * TicksPerDay - 1;

/// A date-time in ticks, taken apart. It knows no time zone.
struct DateTime {
    int Year = 1;
    /// From 1, as is the day.
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    /// The ticks within the second.
    int Fraction = 0;

    /// Ticks outside the years 1 to 9999 give the nearest end.
    static DateTime FromTicks(Ticks ticks);
    /// "2026-01-15", optionally followed by "T" or a blank, "13:45", ":30", ".25" and "Z".
    static std::optional<DateTime> Parse(std::string_view text);

    Ticks ToTicks() const;
    /// 0 is Sunday.
    int DayOfWeek() const;
    /// Runs of y, M, d, H, m, s and f stand for the year down to the fraction, with as many digits as the run is long
    /// ("yy" leaves out the century). A backslash quotes the next character, and single quotes a run of them.
    std::string ToString(std::string_view pattern = "yyyy-MM-ddTHH:mm:ss") const;

    auto operator<=>(const DateTime&) const = default;
};

/// What the clocks in the machine's time zone show at that moment.
Ticks ToLocalTime(Ticks utc);

/// A duration in ticks, taken apart. The parts of a negative one are all negative or 0.
struct TimeSpan {
    Ticks Length = 0;

    /// To the nearest tick. What does not fit gives the nearest end, and NaN gives 0.
    static TimeSpan FromSeconds(double seconds);

    constexpr int Days() const { return static_cast<int>(Length / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(Length / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(Length / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(Length / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(Length / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(Length) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(Length) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(Length) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(Length) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(Length) / TicksPerMillisecond; }

    /// As DateTime::ToString, with d, h, m, s and f, and without a sign: "mm:ss", "d'd 'hh'h'".
    std::string ToString(std::string_view pattern) const;

    auto operator<=>(const TimeSpan&) const = default;
};

} // namespace kovar
