/*
 * Turns packets and command chunks into bytes and back. Fields have no tags, so reading and
 * writing must keep to the same order and widths. Readers note a failure and go on, which lets a
 * parser read several fields and check once.
 */
#include "engine/net/packet.h"

#include "engine/net/wire_values.h"

namespace kovar::net {
namespace {

/// The kind, and a length of two groups.
constexpr size_t ChunkHeaderBytes = 3;

// Compares while the value is still unsigned. Cast first, 0xFFFFFFFF would become -1 and pass as a
// small frame.
int CheckedFrame(BitReader& reader, std::uint32_t frame) {
    if (frame > MaxFrame) {
        reader.Fail();
        return 0;
    }
    return static_cast<int>(frame);
}

} // namespace

std::optional<Packet> Packet::Parse(ByteView bytes) {
    Packet packet;
    return Parse(bytes, packet) ? std::optional(std::move(packet)) : std::nullopt;
}

bool Packet::Parse(ByteView bytes, Packet& into) {
    // Parsing appends, so chunks of the previous packet must go first; clearing keeps the vector's
    // capacity.
    into.Chunks.clear();
    if (bytes.size() > MaxPacketBytes) {
        return false;
    }
    BitReader reader(bytes);
    // A braced list is evaluated from left to right, so these reads follow the wire order.
    // Together they take 17 bytes.
    into.Header = {.Sequence = reader.Read(32),
                   .Ack = reader.Read(32),
                   .Earlier = reader.Read(32),
                   .AckDelayMilliseconds = static_cast<std::uint8_t>(reader.Read(8)),
                   .Frame = CheckedFrame(reader, reader.Read(32))};
    while (!reader.IsComplete()) {
        const auto kind = static_cast<ChunkKind>(reader.Read(8));
        into.Chunks.push_back({kind, reader.ViewBytes(reader.ReadVarint())});
        // One unknown kind or bad length rejects the whole packet. The chunk is already in the
        // list by then, so `into` means nothing after false.
        if (reader.HasFailed() || kind >= ChunkKind::Count) {
            return false;
        }
    }
    return true;
}

void PacketWriter::Begin(const PacketHeader& header) {
    _writer.Clear();
    _writer.Write(header.Sequence, 32);
    _writer.Write(header.Ack, 32);
    _writer.Write(header.Earlier, 32);
    _writer.Write(header.AckDelayMilliseconds, 8);
    _writer.Write(header.Frame, 32);
}

size_t PacketWriter::Room() const {
    // The min keeps the unsigned subtraction from wrapping. After Begin, 17 bytes are written and
    // 1140 - (17 + 3) leaves 1120; with 1138 written the result is 0.
    return MaxPacketBytes - std::min(MaxPacketBytes, _writer.ByteCount() + ChunkHeaderBytes);
}

bool PacketWriter::Add(ChunkKind kind, ByteView payload) {
    // An empty payload is refused too. Nothing has been written at this point, so the packet can
    // still take a smaller chunk.
    if (payload.empty() || payload.size() > Room()) {
        return false;
    }
    _writer.Write(static_cast<std::uint32_t>(kind), 8);
    _writer.WriteVarint(static_cast<std::uint32_t>(payload.size()));
    _writer.WriteBytes(payload);
    return true;
}

std::optional<CommandChunk> CommandChunk::Parse(ByteView payload) {
    BitReader reader(payload);
    const CommandChunk chunk{.Entity = ReadId(reader),
                             .Grant = reader.ReadVarint(),
                             .Sequence = reader.ReadVarint(),
                             .Type = static_cast<int>(reader.ReadVarint()),
                             .Frame = ReadFrame(reader),
                             .Fields = reader.ViewRest()};
    return reader.HasFailed() ? std::nullopt : std::optional(chunk);
}

Bytes CommandChunk::Encode() const {
    BitWriter writer;
    Encode(writer);
    return writer.Take();
}

void CommandChunk::Encode(BitWriter& writer) const {
    WriteId(writer, Entity);
    writer.WriteVarint(Grant);
    writer.WriteVarint(Sequence);
    writer.WriteVarint(Type);
    writer.WriteVarint(Frame);
    writer.WriteBytes(Fields);
}

BitWriter BeginMessage(MessageKind kind) {
    BitWriter writer;
    writer.Write(static_cast<std::uint32_t>(kind), 8);
    return writer;
}

int ReadFrame(BitReader& reader) {
    // The same limit as in the packet header, for a frame sent as a varint instead of 32 bits.
    return CheckedFrame(reader, reader.ReadVarint());
}

} // namespace kovar::net
