#pragma once

#include "engine/core/bytes.h"

#include <array>
#include <optional>

namespace kovar {

/// AES-128 in CBC mode with PKCS7 padding, under one key and IV for every message.
class AesCbc {
public:
    using Block = std::array<std::uint8_t, 16>;

    AesCbc(const Block& key, const Block& iv) : _key(key), _iv(iv) {}
    /// Nullopt unless both texts are exactly 16 bytes.
    static std::optional<AesCbc> FromText(std::string_view key, std::string_view iv);

    /// The length rounded up to the next multiple of 16; a whole block more when it already is one.
    Bytes Encrypt(ByteView plain) const;
    /// Nullopt when the data or its padding is not what Encrypt makes under this key.
    std::optional<Bytes> Decrypt(ByteView cipher) const;

private:
    Block _key;
    Block _iv;
};

} // namespace kovar
