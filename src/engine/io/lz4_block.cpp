/*
 * Puts LZ4's block functions, which work with int sizes and return codes, behind byte containers
 * and exceptions. A raw block does not carry its plain size, so whoever stores one must keep that
 * number beside it and hand it back to expand the block.
 */
#include "engine/io/lz4_block.h"

#include <lz4.h>

#include <limits>

namespace kovar::Lz4Block {
namespace {

// A block expands at most about 255 times.
constexpr std::size_t MaxRatio = 255;

} // namespace

Bytes Compress(ByteView plain) {
    if (plain.size() > LZ4_MAX_INPUT_SIZE) {
        throw std::runtime_error("Too large for one LZ4 block");
    }
    const int plainSize = static_cast<int>(plain.size());
    // The buffer has LZ4's worst-case size, so data that does not shrink still fits. The unused
    // tail is cut off below.
    Bytes block(static_cast<std::size_t>(LZ4_compressBound(plainSize)));
    const int written =
        LZ4_compress_default(reinterpret_cast<const char*>(plain.data()), reinterpret_cast<char*>(block.data()),
                             plainSize, static_cast<int>(block.size()));
    if (written <= 0) {
        throw std::runtime_error("LZ4 compression failed");
    }
    block.resize(static_cast<std::size_t>(written));
    return block;
}

Bytes Decompress(ByteView block, std::size_t plainSize) {
    // These tests come before the allocation, so a short block cannot claim a huge buffer: 10
    // bytes admit at most 10 * 255 + 16 = 2566. The int limits keep the casts below from wrapping.
    if (plainSize > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        block.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        plainSize > block.size() * MaxRatio + 16) {
        throw std::runtime_error("LZ4 block: the stated size does not fit the block");
    }
    Bytes plain(plainSize);
    const int read =
        LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()), reinterpret_cast<char*>(plain.data()),
                            static_cast<int>(block.size()), static_cast<int>(plainSize));
    if (read < 0 || static_cast<std::size_t>(read) != plainSize) {
        throw std::runtime_error("Malformed LZ4 block");
    }
    return plain;
}

} // namespace kovar::Lz4Block
