#pragma once

#include "engine/net/entity_state.h"

#include <bit>

namespace kovar::net {

inline constexpr PropertyMask MaskOf(int index) {
    return PropertyMask{1} << index;
}

/// Calls `visit` with the index of each property in `mask`, lowest first.
template <class Visit>
void ForEachIndex(PropertyMask mask, Visit visit) {
    for (; mask != 0; mask &= mask - 1) {
        visit(std::countr_zero(mask));
    }
}

} // namespace kovar::net
