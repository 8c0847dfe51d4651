// The input as the bytes of a load balancer's stream: frames are taken off it and parsed as records, as the read loop
// does, until the stream holds no whole frame or turns out malformed.

#include "engine/core/console.h"
#include "match/connection/loadbalancing/tcp_utils.h"

using namespace kovar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Console::SetPrinting(false);
    std::string stream(reinterpret_cast<const char*>(data), size);
    try {
        while (auto text = NetMasterServer::TcpUtilsAsync::TakeFrame(stream)) {
            const auto message = NetMasterServer::TcpUtilsAsync::Parse(*text);
            NetMasterServer::TcpUtilsAsync::Parse(NetMasterServer::TcpUtilsAsync::Serialize(*message));
        }
    } catch (const NetMasterServer::TcpUtilsAsync::ProtocolError&) {
    }
    return 0;
}
