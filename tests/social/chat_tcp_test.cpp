/*
 * Checks the AES cipher by itself, then the TCP chat transport that seals its packets with it,
 * against a small message server in the same process. The transport moves only while the test
 * ticks it, so waiting is done by pumping it until a condition holds. The main case sends a
 * packet, reads replies of which just one is usable, and then loses and regains the connection.
 */
#include "engine/io/aes_cbc.h"
#include "engine/sockets/tcp_stream.h"
#include "social/chat/chat_transport_tcp.h"
#include "support/log_watch.h"
#include "support/message_server.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace kovar {
namespace {

using Messaging::Message;

// Key and initialisation vector are 16 characters each; FromText gives nothing for a key as short
// as "short". The tests seal and open with this one cipher, as both ends would.
const AesCbc Cipher = *AesCbc::FromText("0123456789abcdef", "fedcba9876543210");

TEST(TcpMessageTest, AesSealsWholeBlocks) {
    for (const std::size_t size : {0, 1, 15, 16, 17, 1000}) {
        const Bytes plain(size, 'p');
        const Bytes sealed = Cipher.Encrypt(plain);
        // Padding is always added, even to whole blocks: 15 bytes give 16, but 16 give (16 / 16 +
        // 1) * 16 = 32, and empty input gives 16.
        EXPECT_EQ(sealed.size(), (size / 16 + 1) * 16);
        EXPECT_EQ(Cipher.Decrypt(sealed), plain);
    }
    const Bytes sealed = Cipher.Encrypt(Bytes(20, 'p'));
    // The other key is 16 characters long as well, so a cipher is made and it is the decryption
    // that fails.
    EXPECT_FALSE(AesCbc::FromText("another key 1234", "fedcba9876543210")->Decrypt(sealed).has_value());
    // The sealed text has 32 bytes; 17 of them are no whole number of blocks. Empty input is
    // refused too, as even an empty text seals to one block.
    EXPECT_FALSE(Cipher.Decrypt(ByteView(sealed).first(17)));
    EXPECT_FALSE(Cipher.Decrypt({}));
    EXPECT_FALSE(AesCbc::FromText("short", "fedcba9876543210"));
}

/// Ticks the transport until the condition holds; gives up after 10 s, which no passing run nears.
bool Pump(chat::ChatClientTransportTcp& transport, const std::function<bool()>& condition,
          std::chrono::seconds patience = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < end) {
        transport.Update();
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(ChatTcpTransportTest, CarriesSealedPacketsBothWaysAndIgnoresOtherTypes) {
    MessageServer server;
    chat::ChatClientTransportTcp transport("127.0.0.1", server.Port(), chat::ChatMessageTransform(Cipher));
    // The address comes from the constructor; the arguments of Start are not used.
    transport.Start("ignored", 0);
    server.Accept();
    ASSERT_TRUE(Pump(transport, [&] { return transport.IsConnected(); }));

    chat::ChatProtocol packet = chat::ChatProtocol::Now();
    packet.Body = "meet me at the station";
    packet.ChannelName = "main";
    ASSERT_TRUE(transport.SendMessage(packet));
    // The transport is connected already, so this amounts to one tick after the send.
    ASSERT_TRUE(Pump(transport, [&] { return transport.IsConnected(); }));
    std::optional<Message> sent = server.Next();
    while (sent && sent->Type == 0) {
        sent = server.Next(); // the provider's pings
    }
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Type, 1);
    ASSERT_TRUE(sent->Data);
    EXPECT_EQ(AsText(*sent->Data).find("station"), std::string_view::npos);
    // Opened with the test's own cipher, which shows that the message holds the sealed packet and
    // nothing around it.
    const std::optional<Bytes> plain = Cipher.Decrypt(*sent->Data);
    ASSERT_TRUE(plain);
    const chat::ChatProtocol arrived = chat::Read(AsText(*plain));
    EXPECT_EQ(arrived.Body, packet.Body);
    EXPECT_EQ(AsText(*plain).find("CommandType"), std::string_view::npos) << "the compact form leaves defaults out";

    chat::ChatProtocol answer = chat::ChatProtocol::Now();
    answer.CommandType = chat::CommandType::ServiceMessage;
    answer.Body = "welcome";
    const std::string json = chat::WriteCompact(answer);
    // Four replies, of which the last is usable. The first is sealed correctly but has type 2, the
    // second is too short to decrypt, and the third decrypts to 8 bytes that are no JSON.
    for (const Message& reply :
         {Message{2, Cipher.Encrypt(AsBytes(json)), 0, false}, Message{1, Bytes{1, 2, 3}, 0, false},
          Message{1, Cipher.Encrypt(AsBytes("not json")), 0, false},
          Message{1, Cipher.Encrypt(AsBytes(json)), 0, false}}) {
        server.Send(reply);
    }
    std::optional<chat::ChatProtocol> received;
    // The condition itself takes the packet out, so the loop stops at the first one delivered.
    // That it is the welcome, with nothing after it, shows that the other three were dropped.
    ASSERT_TRUE(Pump(transport, [&] { return (received = transport.ReadMessage()).has_value(); }));
    EXPECT_EQ(received->CommandType, chat::CommandType::ServiceMessage);
    EXPECT_EQ(received->Body, "welcome");
    EXPECT_FALSE(transport.ReadMessage());
    EXPECT_EQ(Logged("Can't decrypt message. size=3"), 1);
    EXPECT_EQ(Logged("Deserialization error: size=8"), 1);

    // The peer goes away; the provider notices and connects again by itself.
    server.Drop();
    ASSERT_TRUE(Pump(transport, [&] { return !transport.IsConnected(); }));
    // Accepting runs on its own thread, so that this one can go on ticking the transport that
    // makes the new connection.
    std::thread accept([&] { server.Accept(); });
    ASSERT_TRUE(Pump(transport, [&] { return transport.IsConnected(); }));
    accept.join();
    transport.Close();
}

TEST(ChatTcpTransportTest, WithoutACipherItNeverConnects) {
    MessageServer server;
    chat::ChatClientTransportTcp transport("127.0.0.1", server.Port(), std::nullopt);
    transport.Start("ignored", 0);
    // The transport is expected to stay unconnected, so the whole patience is spent; one second
    // replaces the usual ten.
    EXPECT_FALSE(Pump(transport, [&] { return transport.IsConnected(); }, std::chrono::seconds(1)));
    EXPECT_FALSE(transport.SendMessage(chat::ChatProtocol::Now()));
    EXPECT_EQ(Logged("the chat never talks in clear"), 1);
}

} // namespace
} // namespace kovar
