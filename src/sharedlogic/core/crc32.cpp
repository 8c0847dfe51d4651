/*
 * Computes CRC-32 a byte at a time from a 256-entry table, built at compile time for the default
 * polynomial and on each call for another.
 */
#include "sharedlogic/core/crc32.h"

#include "engine/core/utf8.h"

namespace kovar {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable(std::uint32_t polynomial) {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t index = 0; index < table.size(); ++index) {
        std::uint32_t entry = index;
        for (int bit = 0; bit < 8; ++bit) {
            // Index 128 reaches 1 after seven shifts, and the eighth turns it into the polynomial
            // itself.
            entry = entry & 1 ? entry >> 1 ^ polynomial : entry >> 1;
        }
        table[index] = entry;
    }
    return table;
}

constexpr auto DefaultTable = MakeTable(Crc32::DefaultPolynomial);

} // namespace

std::uint32_t Crc32::Compute(std::uint32_t polynomial, std::uint32_t seed, ByteView bytes) {
    const auto table = polynomial == DefaultPolynomial ? DefaultTable : MakeTable(polynomial);
    std::uint32_t crc = seed;
    for (const std::uint8_t byte : bytes) {
        crc = table[(crc ^ byte) & 0xFF] ^ crc >> 8;
    }
    // Crc32::HashCore inverts this result again to get the running register back, so both
    // inversions must stay in step.
    return ~crc;
}

std::uint32_t Crc32::Compute(std::string_view text) {
    return Compute(Utf8::ToUtf16Bytes(text));
}

std::array<std::uint8_t, Crc32::HashSize / 8> Crc32::HashFinal() const {
    const auto byte = [this](int shift) { return static_cast<std::uint8_t>(~_register >> shift); };
    return {byte(24), byte(16), byte(8), byte(0)};
}

} // namespace kovar
