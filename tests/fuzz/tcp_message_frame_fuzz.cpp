// The input as the bytes that arrive on a message connection, once in two pieces and once a byte at a time: records
// are read until the connection gives up on it, each record must travel and read back as itself, and how the bytes
// were cut must change nothing of what is read.

#include "engine/core/console.h"
#include "support/memory_socket.h"

#include <cstdlib>

using namespace kovar;

namespace {

void ReadAll(Messaging::SocketContext& context, MemorySocket& socket, std::vector<Messaging::Message>& read) {
    while (context.IsValid() && socket.Available() > 0) {
        std::size_t count = 0;
        const Messaging::Message message = context.ReadMessage(count);
        if (count == 0) {
            continue;
        }
        read.push_back(message);
        auto echo = std::make_shared<MemorySocket>();
        Messaging::SocketContext again(echo);
        if (again.SendMessage(message) == 0) {
            std::abort();
        }
        echo->Arrive(echo->Sent);
        std::size_t echoed = 0;
        if (again.ReadMessage(echoed) != message || echoed != echo->Sent.size()) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Console::SetPrinting(false);
    const ByteView input(data, size);
    const std::size_t split = size == 0 ? 0 : data[0] % size;
    auto socket = std::make_shared<MemorySocket>();
    Messaging::SocketContext context(socket);
    std::vector<Messaging::Message> inTwo;
    socket->Arrive(input.first(split));
    ReadAll(context, *socket, inTwo);
    socket->Arrive(input.subspan(split));
    ReadAll(context, *socket, inTwo);

    auto slow = std::make_shared<MemorySocket>();
    Messaging::SocketContext slowContext(slow);
    std::vector<Messaging::Message> byByte;
    for (std::size_t at = 0; at < size && slowContext.IsValid(); ++at) {
        slow->Arrive(input.subspan(at, 1));
        ReadAll(slowContext, *slow, byByte);
    }
    if (byByte != inTwo || slowContext.IsValid() != context.IsValid()) {
        std::abort();
    }
    return 0;
}
