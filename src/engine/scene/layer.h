#pragma once

#include <cstdint>
#include <initializer_list>

namespace kovar {

/// One of 32 groups of objects that cameras and physics queries tell apart. The game names all but the first.
enum class Layer : std::uint8_t { Default = 0 };

inline constexpr int LayerCount = 32;

/// A set of layers.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr LayerMask(Layer layer) : _bits(1u << static_cast<int>(layer)) {}
    constexpr LayerMask(std::initializer_list<Layer> layers) {
        for (const Layer layer : layers) {
            _bits |= LayerMask(layer)._bits;
        }
    }

    static constexpr LayerMask All() { return FromBits(~0u); }
    static constexpr LayerMask FromBits(std::uint32_t bits) {
        LayerMask mask;
        mask._bits = bits;
        return mask;
    }

    constexpr std::uint32_t Bits() const { return _bits; }
    constexpr bool Contains(Layer layer) const { return (_bits & LayerMask(layer)._bits) != 0; }
    constexpr LayerMask With(LayerMask other) const { return FromBits(_bits | other._bits); }
    constexpr LayerMask Without(LayerMask other) const { return FromBits(_bits & ~other._bits); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    std::uint32_t _bits = 0;
};

} // namespace kovar
