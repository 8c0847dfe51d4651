#pragma once

// One packet a tick in each direction. docs/network.md has the whole story.
//
//   +--------------+---------+-------------+-------------+----------+--------- - -
//   | sequence: 32 | ack: 32 | earlier: 32 | ack delay:8 | frame:32 | chunks
//   +--------------+---------+-------------+-------------+----------+--------- - -
//   chunk:    kind: 8 | length: varint | that many bytes
//
//   Fragment  index | bytes of the reliable stream, in which each message is: length | kind: 8 | ...
//   Event     type | entity | targets: 8 | fields
//   Update    entity | count: 5 | (index, value)...                          server to client
//   Result    entity | grant | sequence | type | frame | result fields       server to client
//   Command   entity | grant | sequence | type | frame | input fields        client to server

#include "engine/net/bit_stream.h"
#include "engine/net/ids.h"

#include <optional>

namespace kovar::net {

/// Raise it whenever this layout changes.
inline constexpr int ProtocolVersion = 1;
/// With the transport's headers this stays under 1,200 bytes.
inline constexpr size_t MaxPacketBytes = 1140;
/// More than a year of ticks, and small enough to add to.
inline constexpr std::uint32_t MaxFrame = 1 << 30;

enum class ChunkKind : std::uint8_t { Fragment, Event, Update, Result, Command, Count };

enum class MessageKind : std::uint8_t { Event, LoadScene, SceneLoaded, Create, Control, Update, Destroy };

/// The word that goes with a transport's Disconnect.
enum class Farewell : std::uint32_t { Closed, Refused };

struct PacketHeader {
    /// From 1.
    std::uint32_t Sequence = 0;
    /// The newest sequence received; bit n of `Earlier` stands for the one n + 1 before it.
    std::uint32_t Ack = 0;
    std::uint32_t Earlier = 0;
    /// How long ago that packet arrived.
    std::uint8_t AckDelayMilliseconds = 0;
    int Frame = 0;
};

struct Chunk {
    ChunkKind Kind;
    ByteView Payload;
};

/// It points into the bytes that it was parsed from.
struct Packet {
    static std::optional<Packet> Parse(ByteView bytes);
    /// The same into `into`, whose memory is kept; false if the bytes are no packet.
    static bool Parse(ByteView bytes, Packet& into);

    PacketHeader Header;
    std::vector<Chunk> Chunks;
};

class PacketWriter {
public:
    void Begin(const PacketHeader& header);
    /// The largest payload that still fits.
    size_t Room() const;
    /// False if it does not fit.
    bool Add(ChunkKind kind, ByteView payload);
    ByteView Finish() { return _writer.Finish(); }

private:
    BitWriter _writer;
};

/// A Command chunk, or the Result chunk that answers it.
struct CommandChunk {
    static std::optional<CommandChunk> Parse(ByteView payload);
    Bytes Encode() const;
    void Encode(BitWriter& writer) const;

    NetworkId Entity;
    /// Counts the times that control of the entity has been given out, so that a former controller's commands die.
    std::uint32_t Grant = 0;
    /// From 1 in each grant.
    std::uint32_t Sequence = 0;
    int Type = 0;
    int Frame = 0;
    ByteView Fields;
};

/// A writer with the kind already in it.
BitWriter BeginMessage(MessageKind kind);
/// Makes the reader fail beyond MaxFrame.
int ReadFrame(BitReader& reader);

} // namespace kovar::net
