#pragma once

#include "engine/core/ordered_map.h"
#include "engine/io/record.h"

namespace kovar {

// The backend tells nil from empty.

using NullableBytes = std::optional<Bytes>;

template <class T>
using NullableList = std::optional<std::vector<T>>;

template <class T>
using NullableMap = std::optional<OrderedMap<T>>;

} // namespace kovar
