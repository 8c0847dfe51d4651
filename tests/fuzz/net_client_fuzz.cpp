/*
 * Hands each fuzzer input to FuzzNetPeer with the client as peer.
 */
#include "support/net_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kovar::FuzzNetPeer(kovar::FuzzedPeer::Client, {data, size});
    return 0;
}
