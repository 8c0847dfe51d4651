#pragma once

#include "engine/core/bytes.h"

#include <array>
#include <optional>

namespace kovar::net {

/// XTEA with 32 rounds in CBC mode. A sealed message is an 8-byte random IV, then the blocks of its length (4 bytes)
/// and content, padded with zeros. Not thread-safe: give each thread its own, or hold a lock around each call.
class XteaCipher {
public:
    using Key = std::array<std::uint8_t, 16>;

    explicit XteaCipher(const Key& key);

    /// Nullopt unless the text is 32 hexadecimal digits.
    static std::optional<Key> KeyFromHex(std::string_view hex);

    Bytes Encrypt(ByteView plain);
    /// Nullopt if the data cannot be a sealed message of this key's shape.
    std::optional<Bytes> Decrypt(ByteView sealed) const;

private:
    void EncryptBlock(std::uint32_t& v0, std::uint32_t& v1) const;
    void DecryptBlock(std::uint32_t& v0, std::uint32_t& v1) const;

    std::array<std::uint32_t, 4> _key{};
    std::uint64_t _ivState;
};

} // namespace kovar::net
