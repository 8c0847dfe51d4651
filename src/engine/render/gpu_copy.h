#pragma once

#include <memory>

namespace kovar {

/// Where a texture, mesh or draw list keeps what the graphics device has made of it. It is empty until the thing is
/// first drawn, and a copy of the thing starts empty again.
class GpuCopy {
public:
    GpuCopy() = default;
    GpuCopy(const GpuCopy&) {}
    GpuCopy& operator=(const GpuCopy&) {
        Objects.reset();
        return *this;
    }

    mutable std::shared_ptr<void> Objects;
};

} // namespace kovar
