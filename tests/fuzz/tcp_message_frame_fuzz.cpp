// The input as the bytes of a message connection, fed in two pieces: frames are taken off it until it holds no whole
// frame or turns out malformed, and each record must frame and read back to itself.

#include "engine/core/console.h"
#include "match/connection/messaging/tcp_message.h"

#include <cstdlib>

using namespace kovar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Console::SetPrinting(false);
    const ByteView input(data, size);
    const std::size_t split = size == 0 ? 0 : data[0] % size;
    Messaging::FrameReader reader(1 << 16);
    try {
        reader.Feed(input.first(split));
        while (reader.Next()) {
        }
        reader.Feed(input.subspan(split));
        while (const std::optional<Messaging::Message> message = reader.Next()) {
            Messaging::FrameReader again;
            again.Feed(Messaging::Frame(*message));
            if (again.Next() != message) {
                std::abort();
            }
        }
    } catch (const Messaging::FrameError&) {
    }
    return 0;
}
