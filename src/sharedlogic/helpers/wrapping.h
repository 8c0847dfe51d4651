#pragma once

#include <cstdint>

namespace kovar {

// The backend's 32-bit arithmetic wraps, so ours must, where plain C++ would be undefined.

constexpr int WrappingAdd(int a, int b) {
    return static_cast<int>(std::int64_t{a} + b);
}

constexpr int WrappingSubtract(int a, int b) {
    return static_cast<int>(std::int64_t{a} - b);
}

} // namespace kovar
