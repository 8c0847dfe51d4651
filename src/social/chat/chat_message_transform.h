#pragma once

#include "engine/io/aes_cbc.h"

namespace kovar::chat {

/// Seals what the TCP chat transport carries: AES-128 in CBC mode with PKCS7 padding, under one key and IV that client
/// and server share. The key and the IV are settings and are never logged.
class ChatMessageTransform {
public:
    explicit ChatMessageTransform(AesCbc rijndael) : _rijndael(rijndael) {}
    /// Nullopt unless both texts are exactly 16 bytes.
    static std::optional<ChatMessageTransform> FromText(std::string_view key, std::string_view iv);

    /// The length rounded up to the next multiple of 16; a whole block more when it already is one.
    Bytes CommitTransform(ByteView data) const { return _rijndael.Encrypt(data); }
    /// Nullopt when the data is not what CommitTransform makes under this key and IV.
    std::optional<Bytes> RollbackTransform(ByteView data) const { return _rijndael.Decrypt(data); }

private:
    AesCbc _rijndael;
};

} // namespace kovar::chat
