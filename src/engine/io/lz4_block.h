#pragma once

#include "engine/core/bytes.h"

#include <stdexcept>

/// LZ4 raw blocks, without a frame around them.
namespace kovar::Lz4Block {

Bytes Compress(ByteView plain);

/// `plainSize` is what the block must expand to exactly; it is checked against what one block can hold. Throws
/// std::runtime_error on a malformed block.
Bytes Decompress(ByteView block, std::size_t plainSize);

} // namespace kovar::Lz4Block
