#pragma once

#include "engine/core/date_time.h"
#include "engine/core/format.h"

namespace kovar {

namespace FormatTime {

/// "26:05:09".
inline std::string Format(TimeSpan span) {
    return FormatText("{0:D1}:{1:D2}:{2:D2}", span.Length / TicksPerHour, span.Minutes(), span.Seconds());
}

/// From a day upward `longFormat` gets the days and hours; below that `shortFormat` gets hours, minutes and seconds.
inline std::string FormatAuto(TimeSpan remainTime, std::string_view shortFormat, std::string_view longFormat) {
    return remainTime.Days() >= 1
               ? FormatText(longFormat, remainTime.Days(), remainTime.Hours())
               : FormatText(shortFormat, remainTime.Hours(), remainTime.Minutes(), remainTime.Seconds());
}

} // namespace FormatTime

namespace DateTimeUtils {

/// Whole seconds since 1970, in the date-time's own zone.
constexpr std::int64_t TotalSeconds(Ticks dateTime) {
    return (dateTime - UnixEpochTicks) / TicksPerSecond;
}

} // namespace DateTimeUtils
} // namespace kovar
