/*
 * Writes a mixed run of fixed-width fields, varints and whole bytes through BitWriter, takes the
 * bytes and reads the same run back through BitReader. The stream holds the bare bits without
 * widths or kinds, so the reader has to ask for the fields in the order and with the widths used
 * in writing.
 */
#include "engine/net/bit_stream.h"

#include <gtest/gtest.h>

namespace kovar::net {
namespace {

TEST(NetBitStream, MixedWidthsBytesAndVarintsReadBackAsWritten) {
    struct Field {
        std::uint32_t Value;
        int Bits; // 0 for a varint, -1 for three whole bytes
    };
    const Field fields[] = {{1, 1},
                            {0x1234'5678, 32},
                            {5, 3},
                            {0, 0},
                            {300, 0},
                            {0xAB'CDEF, -1},
                            {0x7F, 7},
                            {0xFFFF'FFFF, 32},
                            {0, -1},
                            {1, 1},
                            {9, 4},
                            {0xFFFF'FFFF, 0},
                            {0x3FFF'FFFF, 30},
                            {0xAB'CDEF, -1},
                            {2, 2},
                            {0, 32},
                            {77, 0},
                            {1, 1}};
    // Each pass drops one more field from the front, which moves the rest to other bit offsets:
    // the first 32-bit value starts at bit 1 when skip is 0 and at bit 0 when skip is 1.
    for (size_t skip = 0; skip < std::size(fields); ++skip) {
        BitWriter writer;
        size_t bits = 0;
        for (size_t i = skip; i < std::size(fields); ++i) {
            const auto [value, width] = fields[i];
            if (width > 0) {
                writer.Write(value, width);
                bits += width;
            } else if (width == 0) {
                writer.WriteVarint(value);
                bits += 8 * BitWriter::VarintBytes(value);
            } else {
                const std::uint8_t bytes[] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                              static_cast<std::uint8_t>(value >> 16)};
                writer.WriteBytes(bytes);
                bits += 24;
            }
            // Bytes count once they are full: after the first three fields, 1 + 32 + 3 = 36 bits,
            // the count is 4, though Take would give 5.
            EXPECT_EQ(writer.ByteCount(), bits / 8) << skip << ' ' << i;
        }
        const Bytes written = writer.Take();
        EXPECT_EQ(written.size(), (bits + 7) / 8);

        BitReader reader(written);
        for (size_t i = skip; i < std::size(fields); ++i) {
            const auto [value, width] = fields[i];
            const std::uint32_t read = width > 0    ? reader.Read(width)
                                       : width == 0 ? reader.ReadVarint()
                                                    : reader.Read(8) | reader.Read(8) << 8 | reader.Read(8) << 16;
            EXPECT_EQ(read, value) << skip << ' ' << i;
        }
        // Padding is not unread data: the last pass reads 1 bit of its single byte and is still
        // complete.
        EXPECT_TRUE(reader.IsComplete());
    }
}

} // namespace
} // namespace kovar::net
