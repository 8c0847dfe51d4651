#pragma once

#include "engine/core/ordered_map.h"
#include "engine/io/record.h"

#include <stdexcept>
#include <string>

namespace kovar {

// The backend tells nil from empty.

using NullableBytes = std::optional<Bytes>;

template <class T>
using NullableList = std::optional<std::vector<T>>;

template <class T>
using NullableMap = std::optional<OrderedMap<T>>;

/// The value; std::invalid_argument that `what` is absent where there is none.
template <class T>
const T& Present(const std::optional<T>& value, const char* what) {
    if (!value) {
        throw std::invalid_argument(std::string(what) + " is absent");
    }
    return *value;
}

/// Absent, or present and empty: for a text or a list.
template <class T>
bool IsEmpty(const std::optional<T>& value) {
    return !value || value->empty();
}

} // namespace kovar
