#pragma once

#include "engine/core/bytes.h"

namespace kovar::net {

/// Packs numbers low bit first, so that whole bytes come out little-endian.
class BitWriter {
public:
    /// The low `bits` bits of `value`; at most 32.
    void Write(std::uint32_t value, int bits) {
        _waiting |= (value & ((std::uint64_t{1} << bits) - 1)) << _waitingBits;
        _waitingBits += bits;
        if (_waitingBits >= 32) {
            const size_t end = _bytes.size();
            _bytes.resize(end + 4);
            for (int i = 0; i < 4; ++i) {
                _bytes[end + i] = static_cast<std::uint8_t>(_waiting >> (8 * i));
            }
            _waiting >>= 32;
            _waitingBits -= 32;
        }
    }
    void WriteFlag(bool value) { Write(value, 1); }
    /// In groups of 7 bits, low group first; bit 7 of each says that another follows.
    void WriteVarint(std::uint32_t value);
    void WriteBytes(ByteView bytes);

    /// Pads to a whole byte. The view is valid until the next write.
    ByteView Finish();
    Bytes Take();
    /// Keeps its memory.
    void Clear();
    /// The whole bytes written so far.
    size_t ByteCount() const { return _bytes.size() + static_cast<size_t>(_waitingBits / 8); }

    static int VarintBytes(std::uint32_t value);

private:
    /// Moves the whole bytes that wait into `_bytes`.
    void FlushBytes();

    Bytes _bytes;
    /// Fewer than 32 bits, which go into `_bytes` four bytes at a time.
    std::uint64_t _waiting = 0;
    int _waitingBits = 0;
};

/// Reads what a BitWriter wrote, or anything else. Reading too far gives zeros and makes it fail for good, so a caller
/// need check only once, before it acts on what it has read.
class BitReader {
public:
    explicit BitReader(ByteView bytes) : _bytes(bytes) {}

    std::uint32_t Read(int bits);
    bool ReadFlag() { return Read(1) != 0; }
    std::uint32_t ReadVarint();
    Bytes ReadBytes(size_t count);
    /// These two skip to the next whole byte first.
    ByteView ViewBytes(size_t count);
    ByteView ViewRest();
    void Skip(size_t bits);

    void Fail() { _hasFailed = true; }
    bool HasFailed() const { return _hasFailed; }
    /// Nothing has failed, and only padding is left.
    bool IsComplete() const { return !_hasFailed && BitsLeft() < 8; }

private:
    size_t BitsLeft() const { return _bytes.size() * 8 - _position; }
    bool Has(size_t bits);

    ByteView _bytes;
    size_t _position = 0;
    bool _hasFailed = false;
};

} // namespace kovar::net
