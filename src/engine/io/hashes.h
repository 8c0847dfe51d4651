#pragma once

#include "engine/core/bytes.h"

/// Checksums that file and wire formats call for. Neither stands up to an attacker.
namespace kovar::Hashes {

/// The CRC-32 of zip and PNG. Pass an earlier result as `start` to go on from there.
std::uint32_t Crc32(ByteView bytes, std::uint32_t start = 0);
/// 16 bytes.
Bytes Md5(ByteView bytes);

} // namespace kovar::Hashes
