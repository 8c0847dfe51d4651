/*
 * Hands each fuzzer input to FuzzNetPeer with the server as peer.
 */
#include "support/net_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kovar::FuzzNetPeer(kovar::FuzzedPeer::Server, {data, size});
    return 0;
}
