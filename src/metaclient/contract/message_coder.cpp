/*
 * Signs data and checks signatures with MD5 over the content and a shared key, in two forms that
 * do not mix. The binary form puts 16 bytes in front and hashes the decoded key before the data;
 * the text form puts 32 digits behind a colon and hashes the key's digits after the text. Call
 * CheckSignature before GetData, which does not check.
 */
#include "metaclient/contract/message_coder.h"

#include "engine/core/strings.h"
#include "engine/io/hashes.h"

#include <algorithm>
#include <stdexcept>

namespace kovar {
namespace {

Bytes Concatenated(Bytes first, ByteView second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

Bytes Md5::MD5byteArray(ByteView data) {
    return Hashes::Md5(data);
}

std::string Md5::MD5string(ByteView data) {
    return Strings::ToHex(Hashes::Md5(data));
}

// The key bytes are decoded from the member, as the parameter has been moved from by then; this
// needs _authKey to be declared first.
MessageCoder::MessageCoder(std::string authKey)
    : _authKey(std::move(authKey)), _keyBytes(ConvertHexStringToByteArray(_authKey)) {}

Bytes MessageCoder::AddSignature(ByteView data) const {
    return Concatenated(SignatureOf(data), data);
}

bool MessageCoder::CheckSignature(ByteView signedData) const {
    // The size test has to come first, since taking 16 bytes from a shorter span is undefined.
    // Exactly 16 bytes pass if they sign empty data.
    return signedData.size() >= SignatureLength &&
           std::ranges::equal(signedData.first(SignatureLength), SignatureOf(signedData.subspan(SignatureLength)));
}

Bytes MessageCoder::GetData(ByteView signedData) {
    const ByteView data = signedData.subspan(std::min(SignatureLength, signedData.size()));
    return {data.begin(), data.end()};
}

std::string MessageCoder::SignString(std::string_view text) const {
    return std::string(text) + ":" + SignStringImpl(text);
}

std::optional<std::string> MessageCoder::CheckStringSignature(std::string_view signedText) const {
    // The last colon, because the text may hold colons of its own and hexadecimal digits cannot:
    // "a:b:" plus the right 32 digits gives back "a:b".
    const size_t colon = signedText.rfind(':');
    const std::string_view text = signedText.substr(0, colon);
    if (colon == std::string_view::npos || signedText.substr(colon + 1) != SignStringImpl(text)) {
        return std::nullopt;
    }
    return std::string(text);
}

Bytes MessageCoder::ConvertHexStringToByteArray(std::string_view hexString) {
    std::optional<Bytes> bytes = Strings::FromHex(hexString);
    if (!bytes) {
        throw std::invalid_argument("The signing key is not an even number of hexadecimal digits");
    }
    return std::move(*bytes);
}

Bytes MessageCoder::SignatureOf(ByteView data) const {
    return Md5::MD5byteArray(Concatenated(_keyBytes, data));
}

std::string MessageCoder::SignStringImpl(std::string_view text) const {
    // The digits go in as written, so the same key in another letter case signs binary data alike
    // but text differently.
    return Md5::MD5string(AsBytes(std::string(text) + _authKey));
}

} // namespace kovar
