#pragma once

#include "engine/core/ticks.h"

#include <optional>
#include <string>
#include <string_view>

namespace kovar {

/// "2020-03-01T04:05:06.25Z". The fraction has no trailing zeros.
std::string ToIsoTime(Ticks utc);
/// Also takes an offset such as "+02:00", and gives UTC. A time without a zone is taken to be UTC.
std::optional<Ticks> ParseIsoTime(std::string_view text);

} // namespace kovar
