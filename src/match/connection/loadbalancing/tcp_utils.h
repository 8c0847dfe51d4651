#pragma once

// The protocol's framing: a byte count in 7-bit groups, least significant first, with the high bit on every byte but
// the last; then that many bytes of UTF-8 JSON, one record. Every object that stands for a record begins with
// "$type": "MasterServerProtocol.<Name>, NetProtocol".
//
// Outside input: a frame over MaxFrameSize, a length of more than 5 bytes, a document nested too deeply, an unknown or
// misplaced "$type" all throw ProtocolError, and the connection that read it is dropped.

#include "engine/core/bytes.h"
#include "match/connection/loadbalancing/master_server_protocol.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kovar {

class TcpStream;
class CancellationToken;

namespace NetMasterServer::TcpUtilsAsync {

inline constexpr std::size_t MaxFrameSize = 1 << 20;
/// The name in every "$type" after the comma.
inline constexpr std::string_view ModuleName = "NetProtocol";

class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The frame of one text: its length, then its bytes. Throws ProtocolError beyond MaxFrameSize.
std::string Frame(std::string_view text);
/// Takes one whole frame's text from the front of `buffer`, or nothing while it is incomplete.
std::optional<std::string> TakeFrame(std::string& buffer);

/// The indented JSON document of a record.
std::string Serialize(const MasterServerProtocol::Message& message);
MasterServerProtocol::MessagePtr Parse(std::string_view text);

// Blocking, until the whole frame has gone or come; they throw on a broken stream, on cancellation and on bad input.
// `pending` holds what was read beyond the last frame, for the next call on the same stream.

void WriteUTF8StringAsync(TcpStream& stream, std::string_view text, const CancellationToken& cancel);
std::string ReadUTF8StringAsync(TcpStream& stream, std::string& pending, const CancellationToken& cancel);
void WriteMessageAsync(TcpStream& stream, const MasterServerProtocol::Message& message,
                       const CancellationToken& cancel);
MasterServerProtocol::MessagePtr ReadMessageAsync(TcpStream& stream, std::string& pending,
                                                  const CancellationToken& cancel);

} // namespace NetMasterServer::TcpUtilsAsync
} // namespace kovar
