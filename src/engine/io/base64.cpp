/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, correcting their output
 * length on both sides.
 */
#include "engine/io/base64.h"

#include <openssl/evp.h>

#include <climits>

namespace kovar {

std::string ToBase64(ByteView bytes) {
    Bytes text((bytes.size() + 2) / 3 * 4 + 1); // the library adds a terminator
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size())));
    return std::string(AsText(text));
}

std::optional<Bytes> FromBase64(std::string_view text) {
    // Counts from the first '=' to the end, so "ab=c" gives 2 but does not end in "==", and is
    // refused. "TQ==" also gives 2: its 3 decoded bytes are cut to 1.
    const std::size_t padding = text.size() - std::min(text.find('='), text.size());
    if (text.size() % 4 != 0 || text.size() > INT_MAX || !text.ends_with(std::string(padding, '=')) || padding > 2) {
        return std::nullopt;
    }
    Bytes bytes(text.size() / 4 * 3);
    if (EVP_DecodeBlock(bytes.data(), AsBytes(text).data(), static_cast<int>(text.size())) != std::ssize(bytes)) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - padding); // the library decodes padding as zeros
    return bytes;
}

} // namespace kovar
