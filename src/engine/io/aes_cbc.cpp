/*
 * Encrypts and decrypts whole messages through OpenSSL. Both directions go through Run and differ
 * there in one flag. Run reports a failure as nullopt, which Decrypt passes on and Encrypt turns
 * into empty bytes.
 */
#include "engine/io/aes_cbc.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace kovar {
namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<Bytes> Run(const AesCbc::Block& key, const AesCbc::Block& iv, ByteView input, bool encrypt) {
    // OpenSSL takes lengths as int; half its range leaves room for the added block.
    if (input.size() > INT_MAX / 2) {
        return std::nullopt;
    }
    const Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32. The unused rest is cut off
    // below.
    Bytes output(input.size() + 16);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

} // namespace

std::optional<AesCbc> AesCbc::FromText(std::string_view key, std::string_view iv) {
    if (key.size() != 16 || iv.size() != 16) {
        return std::nullopt;
    }
    Block keyBlock{};
    Block ivBlock{};
    std::copy(key.begin(), key.end(), keyBlock.begin());
    std::copy(iv.begin(), iv.end(), ivBlock.begin());
    return AesCbc(keyBlock, ivBlock);
}

Bytes AesCbc::Encrypt(ByteView plain) const {
    // Even an empty message encrypts to 16 bytes, so an empty result can only mean failure.
    return Run(_key, _iv, plain, true).value_or(Bytes{});
}

std::optional<Bytes> AesCbc::Decrypt(ByteView cipher) const {
    if (cipher.empty() || cipher.size() % 16 != 0) {
        return std::nullopt;
    }
    return Run(_key, _iv, cipher, false);
}

} // namespace kovar
