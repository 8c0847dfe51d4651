#include "engine/io/aes_cbc.h"
#include "engine/sockets/tcp_stream.h"
#include "match/connection/messaging/tcp_message.h"
#include "social/chat/chat_transport_tcp.h"
#include "support/log_watch.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace kovar {
namespace {

using Messaging::FrameReader;
using Messaging::Message;

const AesCbc Cipher = *AesCbc::FromText("0123456789abcdef", "fedcba9876543210");

TEST(TcpMessageTest, FramesReadBackWhateverWayTheBytesArrive) {
    const Bytes ping = Messaging::Frame({0, Bytes{0}, 1, false});
    EXPECT_EQ(ping, (Bytes{0x00, 0x00, 0x07, 0x94, 0x00, 0xC4, 0x01, 0x00, 0x01, 0xC2}));

    const Message big{7, Bytes(70'000, 0x5A), 3, true};
    Bytes stream = Messaging::Frame(big);
    const Bytes empty{0, 0, 0};
    stream.insert(stream.end(), empty.begin(), empty.end());
    stream.insert(stream.end(), ping.begin(), ping.end());
    // A longer array than four is read, its extra elements skipped.
    const Bytes longer{0, 0, 6, 0x95, 0x02, 0xC0, 0x00, 0xC3, 0x07};
    stream.insert(stream.end(), longer.begin(), longer.end());
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{1000}, stream.size()}) {
        FrameReader reader;
        std::vector<Message> read;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            reader.Feed(ByteView(stream).subspan(at, std::min(piece, stream.size() - at)));
            while (std::optional<Message> message = reader.Next()) {
                read.push_back(*message);
            }
        }
        ASSERT_EQ(read.size(), 4U) << piece;
        EXPECT_EQ(read[0], big);
        EXPECT_EQ(read[1], Message{});
        EXPECT_EQ(read[2], (Message{0, Bytes{0}, 1, false}));
        EXPECT_EQ(read[3], (Message{2, std::nullopt, 0, true}));
    }

    for (const Bytes& bad : {Bytes{0, 0, 1, 0xC0}, Bytes{0, 0, 1, 0xC1}, Bytes{0xFF, 0xFF, 0xFF}}) {
        FrameReader reader(1 << 20);
        reader.Feed(bad);
        EXPECT_THROW(reader.Next(), Messaging::FrameError);
    }
}

TEST(TcpMessageTest, AesSealsWholeBlocks) {
    for (const std::size_t size : {0, 1, 15, 16, 17, 1000}) {
        const Bytes plain(size, 'p');
        const Bytes sealed = Cipher.Encrypt(plain);
        EXPECT_EQ(sealed.size(), (size / 16 + 1) * 16);
        EXPECT_EQ(Cipher.Decrypt(sealed), plain);
    }
    const Bytes sealed = Cipher.Encrypt(Bytes(20, 'p'));
    EXPECT_FALSE(AesCbc::FromText("another key 1234", "fedcba9876543210")->Decrypt(sealed).has_value());
    EXPECT_FALSE(Cipher.Decrypt(ByteView(sealed).first(17)));
    EXPECT_FALSE(Cipher.Decrypt({}));
    EXPECT_FALSE(AesCbc::FromText("short", "fedcba9876543210"));
}

/// Ticks the transport until the condition holds; gives up after 10 s, which no passing run nears.
bool Pump(chat::ChatClientTransportTcp& transport, const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        transport.Update();
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

Message ReadOne(TcpStream& stream, FrameReader& reader) {
    char buffer[4096];
    while (true) {
        if (std::optional<Message> message = reader.Next()) {
            return *message;
        }
        const std::size_t read = stream.ReadSome(buffer, sizeof buffer, {});
        reader.Feed(ByteView(reinterpret_cast<const std::uint8_t*>(buffer), read));
    }
}

TEST(ChatTcpTransportTest, CarriesSealedPacketsBothWaysAndIgnoresOtherTypes) {
    TcpListener listener("127.0.0.1", 0);
    chat::ChatClientTransportTcp transport("127.0.0.1", listener.Port(), Cipher);
    transport.Start("ignored", 0);
    std::unique_ptr<TcpStream> server = listener.Accept({});
    ASSERT_TRUE(Pump(transport, [&] { return transport.IsConnected(); }));

    chat::ChatProtocol packet = chat::ChatProtocol::Now();
    packet.Body = "meet me at the station";
    packet.ChannelName = "main";
    ASSERT_TRUE(transport.SendMessage(packet));
    FrameReader reader;
    const Message sent = ReadOne(*server, reader);
    EXPECT_EQ(sent.Type, 1);
    ASSERT_TRUE(sent.Data);
    EXPECT_EQ(AsText(*sent.Data).find("station"), std::string_view::npos);
    const std::optional<Bytes> plain = Cipher.Decrypt(*sent.Data);
    ASSERT_TRUE(plain);
    const chat::ChatProtocol arrived = chat::Read(AsText(*plain));
    EXPECT_EQ(arrived.Body, packet.Body);
    EXPECT_EQ(AsText(*plain).find("CommandType"), std::string_view::npos) << "the compact form leaves defaults out";

    chat::ChatProtocol answer = chat::ChatProtocol::Now();
    answer.CommandType = chat::CommandType::ServiceMessage;
    answer.Body = "welcome";
    const std::string json = chat::WriteCompact(answer);
    for (const Message& reply :
         {Message{2, Cipher.Encrypt(AsBytes(json)), 0, false}, Message{1, Bytes{1, 2, 3}, 0, false},
          Message{1, Cipher.Encrypt(AsBytes("not json")), 0, false},
          Message{1, Cipher.Encrypt(AsBytes(json)), 0, false}}) {
        server->WriteAll(AsText(Messaging::Frame(reply)), {});
    }
    std::optional<chat::ChatProtocol> received;
    ASSERT_TRUE(Pump(transport, [&] { return (received = transport.ReadMessage()).has_value(); }));
    EXPECT_EQ(received->CommandType, chat::CommandType::ServiceMessage);
    EXPECT_EQ(received->Body, "welcome");
    EXPECT_FALSE(transport.ReadMessage());
    EXPECT_EQ(Logged("Can't decrypt message. size=3"), 1);
    EXPECT_EQ(Logged("Deserialization error: size=8"), 1);

    // The peer goes away; the provider notices and connects again by itself.
    server.reset();
    server = listener.Accept({});
    ASSERT_TRUE(Pump(transport, [&] { return transport.IsConnected(); }));
    transport.Close();
}

} // namespace
} // namespace kovar
