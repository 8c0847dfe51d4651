#pragma once

#include "engine/core/bytes.h"

#include <optional>
#include <string>

namespace kovar {

namespace Md5 {
Bytes MD5byteArray(ByteView data);
/// 32 lower-case digits.
std::string MD5string(ByteView data);
} // namespace Md5

/// Signs what goes to the backend and into the local store. The backend holds the same key.
class MessageCoder {
public:
    static constexpr std::size_t SignatureLength = 16;

    /// `authKey` is hexadecimal; throws std::invalid_argument, without quoting it, if it is not.
    explicit MessageCoder(std::string authKey);

    /// MD5(key bytes, data), then the data.
    Bytes AddSignature(ByteView data) const;
    bool CheckSignature(ByteView signedData) const;
    /// What follows the signature, unchecked.
    static Bytes GetData(ByteView signedData);

    /// The text, a colon, and MD5(text, key digits) in hexadecimal.
    std::string SignString(std::string_view text) const;
    /// The original text, or nothing if the signature is missing or wrong.
    std::optional<std::string> CheckStringSignature(std::string_view signedText) const;

    static Bytes ConvertHexStringToByteArray(std::string_view hexString);

private:
    Bytes SignatureOf(ByteView data) const;
    std::string SignStringImpl(std::string_view text) const;

    std::string _authKey;
    Bytes _keyBytes;
};

} // namespace kovar
