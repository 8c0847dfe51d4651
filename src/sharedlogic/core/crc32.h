#pragma once

#include "engine/core/bytes.h"

#include <array>

namespace kovar {

/// The reflected CRC-32 of zlib and PNG, or one like it with another polynomial or seed.
class Crc32 {
public:
    static constexpr std::uint32_t DefaultPolynomial = 0xEDB88320;
    static constexpr std::uint32_t DefaultSeed = 0xFFFFFFFF;
    static constexpr int HashSize = 32;

    static std::uint32_t Compute(ByteView bytes) { return Compute(DefaultSeed, bytes); }
    static std::uint32_t Compute(std::uint32_t seed, ByteView bytes) { return Compute(DefaultPolynomial, seed, bytes); }
    static std::uint32_t Compute(std::uint32_t polynomial, std::uint32_t seed, ByteView bytes);
    /// Over the text in UTF-16, little-endian; not over its UTF-8 bytes.
    static std::uint32_t Compute(std::string_view text);

    explicit Crc32(std::uint32_t polynomial = DefaultPolynomial, std::uint32_t seed = DefaultSeed)
        : _polynomial(polynomial), _seed(seed), _register(seed) {}

    void Initialize() { _register = _seed; }
    void HashCore(ByteView bytes) { _register = ~Compute(_polynomial, _register, bytes); }
    /// The most significant byte first.
    std::array<std::uint8_t, HashSize / 8> HashFinal() const;

private:
    std::uint32_t _polynomial;
    std::uint32_t _seed;
    std::uint32_t _register;
};

namespace CommandCode {

/// The identity that goes with the name of an argument record, such as "MoneyModule_AddTokens".
inline int CodeByName(std::string_view name) {
    return static_cast<int>(Crc32::Compute(name));
}

} // namespace CommandCode

} // namespace kovar
