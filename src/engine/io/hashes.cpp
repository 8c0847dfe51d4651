#include "engine/io/hashes.h"

#include <openssl/evp.h>
#include <openssl/md5.h>
#include <zlib.h>

#include <stdexcept>

namespace kovar::Hashes {

std::uint32_t Crc32(ByteView bytes, std::uint32_t start) {
    // A null pointer would ask zlib for the initial value instead.
    return bytes.empty() ? start : static_cast<std::uint32_t>(crc32_z(start, bytes.data(), bytes.size()));
}

Bytes Md5(ByteView bytes) {
    Bytes digest(MD5_DIGEST_LENGTH);
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available on this system");
    }
    return digest;
}

} // namespace kovar::Hashes
