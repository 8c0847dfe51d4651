/*
 * Packs values into bytes without regard to byte boundaries and reads them back. The writer
 * gathers bits in a 64-bit word and moves them on to its byte buffer, so Finish or Take must come
 * before the bytes are used. The reader checks each access through Has, whose failure sticks.
 */
#include "engine/net/bit_stream.h"

#include <bit>

namespace kovar::net {
namespace {

constexpr int GroupBits = 7;
constexpr std::uint32_t MoreFollows = 1 << GroupBits;

} // namespace

void BitWriter::WriteVarint(std::uint32_t value) {
    for (; value >= MoreFollows; value >>= GroupBits) {
        // Write keeps the low 8 bits only. 300 becomes 0xAC (its low 7 bits and the flag), then 2.
        Write(value | MoreFollows, 8);
    }
    Write(value, 8);
}

int BitWriter::VarintBytes(std::uint32_t value) {
    // The 1 makes zero count as one bit and so as one byte. 300 has 9 bits: (9 + 6) / 7 = 2 bytes.
    return (static_cast<int>(std::bit_width(value | 1)) + GroupBits - 1) / GroupBits;
}

void BitWriter::FlushBytes() {
    for (; _waitingBits >= 8; _waitingBits -= 8) {
        _bytes.push_back(static_cast<std::uint8_t>(_waiting));
        _waiting >>= 8;
    }
}

void BitWriter::WriteBytes(ByteView bytes) {
    if (_waitingBits % 8 == 0) {
        // The waiting bytes come first, or the copied ones would overtake them.
        FlushBytes();
        _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
        return;
    }
    for (const std::uint8_t byte : bytes) {
        Write(byte, 8);
    }
}

ByteView BitWriter::Finish() {
    Write(0, (8 - _waitingBits % 8) % 8);
    FlushBytes();
    return _bytes;
}

Bytes BitWriter::Take() {
    Finish();
    return std::exchange(_bytes, {});
}

void BitWriter::Clear() {
    _bytes.clear();
    _waiting = 0;
    _waitingBits = 0;
}

bool BitReader::Has(size_t bits) {
    _hasFailed = _hasFailed || bits > BitsLeft();
    return !_hasFailed;
}

std::uint32_t BitReader::Read(int bits) {
    if (!Has(bits)) {
        return 0;
    }
    const size_t first = _position / 8;
    const size_t offset = _position % 8;
    _position += bits;
    std::uint64_t window = 0;
    // 32 bits that start at offset 7 touch five bytes, hence the 64-bit window.
    for (size_t i = first; i * 8 < _position; ++i) {
        window |= std::uint64_t{_bytes[i]} << ((i - first) * 8);
    }
    return static_cast<std::uint32_t>((window >> offset) & ((std::uint64_t{1} << bits) - 1));
}

std::uint32_t BitReader::ReadVarint() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += GroupBits) {
        const std::uint32_t group = Read(8);
        value |= (group & ~MoreFollows) << shift;
        if ((group & MoreFollows) == 0) {
            return value;
        }
    }
    // A fifth group that still announces another cannot belong to a 32-bit value.
    Fail();
    return 0;
}

Bytes BitReader::ReadBytes(size_t count) {
    Bytes bytes(Has(count * 8) ? count : 0);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(Read(8));
    }
    return bytes;
}

ByteView BitReader::ViewBytes(size_t count) {
    // The data is whole bytes, so this remainder is the distance to the next byte boundary.
    Skip(BitsLeft() % 8);
    const size_t first = _position / 8;
    Skip(count * 8);
    return _hasFailed ? ByteView() : _bytes.subspan(first, count);
}

ByteView BitReader::ViewRest() {
    return ViewBytes(BitsLeft() / 8);
}

void BitReader::Skip(size_t bits) {
    if (Has(bits)) {
        _position += bits;
    }
}

} // namespace kovar::net
