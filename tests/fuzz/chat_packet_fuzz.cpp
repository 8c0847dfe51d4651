// The input as a chat message as it comes off the wire: opened with the cipher, read as a packet, and written back
// in both forms, which must read again as the same packet. The first byte chooses sealed or plain.

#include "engine/core/console.h"
#include "engine/net/xtea_cipher.h"
#include "social/chat/chat_protocol.h"

#include <cstdlib>

using namespace kovar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Console::SetPrinting(false);
    if (size == 0) {
        return 0;
    }
    static const net::XteaCipher cipher(net::XteaCipher::Key{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    Bytes input(data + 1, data + size);
    if (data[0] & 1) {
        std::optional<Bytes> plain = cipher.Decrypt(input);
        if (!plain) {
            return 0;
        }
        input = std::move(*plain);
    }
    try {
        const chat::ChatProtocol packet = chat::Read(AsText(input));
        const std::string full = chat::WriteFull(packet);
        if (chat::WriteFull(chat::Read(full)) != full ||
            chat::WriteFull(chat::Read(chat::WriteCompact(packet))) != full) {
            std::abort();
        }
        chat::Dump(packet);
    } catch (const std::exception&) {
    }
    return 0;
}
