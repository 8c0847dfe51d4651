/*
 * Seals messages with a block cipher and opens them again. The constructor splits the key into
 * four words, which both block functions mix in. Encrypt uses up one value of the IV counter for
 * each message and chains every block to the one before; Decrypt undoes the chain, then checks the
 * length and padding before it returns the content.
 */
#include "engine/net/xtea_cipher.h"

#include "engine/core/strings.h"

#include <algorithm>
#include <random>

namespace kovar::net {
namespace {

constexpr std::uint32_t Delta = 0x9E3779B9;
constexpr int Rounds = 32;
constexpr std::size_t Block = 8;
constexpr std::size_t LengthBytes = 4;

// Big-endian on any machine, so that both ends agree: 00 00 01 02 is 258.
std::uint32_t ReadWord(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | static_cast<std::uint32_t>(at[3]);
}

void WriteWord(std::uint8_t* at, std::uint32_t word) {
    at[0] = static_cast<std::uint8_t>(word >> 24);
    at[1] = static_cast<std::uint8_t>(word >> 16);
    at[2] = static_cast<std::uint8_t>(word >> 8);
    at[3] = static_cast<std::uint8_t>(word);
}

} // namespace

// Of two 32-bit draws, the multiplication puts one in both halves and the XOR mixes the other into
// the low half, so the whole 64-bit counter starts at random.
XteaCipher::XteaCipher(const Key& key) : _ivState(std::random_device{}() * 0x100000001ULL ^ std::random_device{}()) {
    for (std::size_t i = 0; i < _key.size(); ++i) {
        _key[i] = ReadWord(key.data() + i * 4);
    }
}

std::optional<XteaCipher::Key> XteaCipher::KeyFromHex(std::string_view hex) {
    const std::optional<Bytes> bytes = Strings::FromHex(hex);
    Key key{};
    // Must come before the copy, which would write past the end of the key if there were more
    // bytes.
    if (!bytes || bytes->size() != key.size()) {
        return std::nullopt;
    }
    std::ranges::copy(*bytes, key.begin());
    return key;
}

void XteaCipher::EncryptBlock(std::uint32_t& v0, std::uint32_t& v1) const {
    std::uint32_t sum = 0;
    for (int i = 0; i < Rounds; ++i) {
        // The key word is chosen by the sum before the step here and after it below: the first
        // round uses _key[0], then _key[3].
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + _key[sum & 3]);
        sum += Delta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + _key[(sum >> 11) & 3]);
    }
}

void XteaCipher::DecryptBlock(std::uint32_t& v0, std::uint32_t& v1) const {
    // The sum that EncryptBlock ends with, modulo 2^32. From there each round is undone backwards,
    // v1 before v0.
    std::uint32_t sum = Delta * Rounds;
    for (int i = 0; i < Rounds; ++i) {
        v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + _key[(sum >> 11) & 3]);
        sum -= Delta;
        v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + _key[sum & 3]);
    }
}

Bytes XteaCipher::Encrypt(ByteView plain) {
    // Rounds up to whole blocks: 5 bytes of content and 4 of length make 16, or 24 with the IV.
    // Empty content still fills one block.
    const std::size_t body = (LengthBytes + plain.size() + Block - 1) / Block * Block;
    Bytes sealed(Block + body, 0);
    // A counter run through the cipher gives IVs that do not repeat and cannot be guessed without the key.
    std::uint32_t iv0 = static_cast<std::uint32_t>(_ivState >> 32);
    std::uint32_t iv1 = static_cast<std::uint32_t>(_ivState);
    ++_ivState;
    EncryptBlock(iv0, iv1);
    WriteWord(sealed.data(), iv0);
    WriteWord(sealed.data() + 4, iv1);
    WriteWord(sealed.data() + Block, static_cast<std::uint32_t>(plain.size()));
    std::copy(plain.begin(), plain.end(), sealed.begin() + Block + LengthBytes);
    for (std::size_t at = Block; at < sealed.size(); at += Block) {
        // Mixing in the previous sealed block, or the IV at first, makes equal blocks of content
        // come out different.
        std::uint32_t v0 = ReadWord(sealed.data() + at) ^ iv0;
        std::uint32_t v1 = ReadWord(sealed.data() + at + 4) ^ iv1;
        EncryptBlock(v0, v1);
        WriteWord(sealed.data() + at, v0);
        WriteWord(sealed.data() + at + 4, v1);
        iv0 = v0;
        iv1 = v1;
    }
    return sealed;
}

std::optional<Bytes> XteaCipher::Decrypt(ByteView sealed) const {
    if (sealed.size() < Block * 2 || sealed.size() % Block != 0) {
        return std::nullopt;
    }
    Bytes plain(sealed.size() - Block);
    std::uint32_t iv0 = ReadWord(sealed.data());
    std::uint32_t iv1 = ReadWord(sealed.data() + 4);
    for (std::size_t at = Block; at < sealed.size(); at += Block) {
        // Kept because the next block is unchained with the sealed words, not with the decrypted
        // ones.
        const std::uint32_t c0 = ReadWord(sealed.data() + at);
        const std::uint32_t c1 = ReadWord(sealed.data() + at + 4);
        std::uint32_t v0 = c0;
        std::uint32_t v1 = c1;
        DecryptBlock(v0, v1);
        WriteWord(plain.data() + at - Block, v0 ^ iv0);
        WriteWord(plain.data() + at - Block + 4, v1 ^ iv1);
        iv0 = c0;
        iv1 = c1;
    }
    const std::uint32_t length = ReadWord(plain.data());
    // The first test keeps the subtraction in the second from wrapping. With 16 bytes in plain, 12
    // follow the length, so only lengths from 5 to 12 pass: 4 would leave a whole block of
    // padding.
    if (length > plain.size() - LengthBytes || plain.size() - LengthBytes - length >= Block) {
        return std::nullopt;
    }
    for (std::size_t at = LengthBytes + length; at < plain.size(); ++at) {
        if (plain[at] != 0) {
            return std::nullopt;
        }
    }
    // The length goes first, so that the resize counts content alone and cuts off just the
    // padding.
    plain.erase(plain.begin(), plain.begin() + LengthBytes);
    plain.resize(length);
    return plain;
}

} // namespace kovar::net
