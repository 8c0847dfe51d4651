#include "engine/core/date_time.h"
#include "engine/net/xtea_cipher.h"
#include "social/chat/chat_client.h"
#include "support/free_port.h"
#include "support/log_watch.h"
#include "support/stand_in_chat_server.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace kovar {
namespace {

using namespace chat;

// 32 hex digits make the key. Servers and clients that are meant to understand each other share
// it.
const net::XteaCipher::Key TestKey = *net::XteaCipher::KeyFromHex("00112233445566778899aabbccddeeff");

// The fraction is in ticks, ten million to the second: 5'000'000 is half a second and 1 is the
// seventh decimal.
Ticks At(int year, int month, int day, int hour, int minute, int second, int fraction = 0) {
    return DateTime{year, month, day, hour, minute, second, fraction}.ToTicks();
}

TEST(ChatProtocolTest, WritesBothFormsAndReadsThemBack) {
    ChatProtocol packet;
    packet.Time = At(2024, 1, 1, 0, 0, 0);
    packet.Body = "hi";
    // The compact form leaves out what has its default value, here the command and the version as
    // well as the empty fields. The full form below writes them, with null for what is not set and
    // enums as numbers.
    EXPECT_EQ(WriteCompact(packet), R"({"Time":"2024-01-01T00:00:00Z","Body":"hi"})");
    EXPECT_EQ(WriteFull(packet), R"({"CommandType":0,"Version":0,"Time":"2024-01-01T00:00:00Z","ChannelName":null,)"
                                 R"("Body":"hi","ClientInfo":null,"Clients":null,"MessageHistory":null,"SendTo":null,)"
                                 R"("BanReason":0,"Tag":0,"BodyMetadata":null})");

    packet.CommandType = CommandType::BanGranted;
    packet.ClientInfo = ClientInfo{Bytes{1, 2}, "Ann", "t1", Bytes{9}};
    // A history is a list of whole packets, so this takes the reader and the writer through a
    // nested one.
    packet.MessageHistory = std::vector<ChatProtocol>{ChatProtocol{.Body = "old"}};
    packet.BodyMetadata = Bytes{'a', 'v'};
    packet.Tag = 7;
    // Goes through the full form, so the values read back are compared with every field written
    // out.
    const ChatProtocol back = Read(WriteFull(packet));
    EXPECT_EQ(back.CommandType, CommandType::BanGranted);
    EXPECT_EQ(back.ClientInfo->Id, (Bytes{1, 2}));
    EXPECT_EQ(back.ClientInfo->AuthData, (Bytes{9}));
    EXPECT_EQ(back.MessageHistory->at(0).Body, "old");
    EXPECT_EQ(back.BodyMetadata, (Bytes{'a', 'v'}));
    EXPECT_EQ(back.Tag, 7);
    EXPECT_EQ(back.Time, packet.Time);

    // Names in any case and order; what is missing takes its default.
    const ChatProtocol loose = Read(R"({"tag":3,"BODY":"x","clientinfo":{"token":"k"},"Unknown":[1]})");
    EXPECT_EQ(loose.CommandType, CommandType::Message);
    EXPECT_EQ(loose.Tag, 3);
    EXPECT_EQ(loose.Body, "x");
    EXPECT_EQ(loose.ClientInfo->Token, "k");

    // Masked for logs.
    EXPECT_THAT(Dump(packet), ::testing::Not(::testing::HasSubstr(R"("AQI=")")));

    // Each input breaks one rule: no text, an array at the top, a cut object, a text for a number,
    // a number beyond 32 bits, bad base64, a time that is none, a client that is no object, and a
    // byte that is not UTF-8. Reading must throw and not fall back to defaults; the kind of
    // exception is left open.
    for (const char* bad : {"", "[]", "{", R"({"Tag":"x"})", R"({"Tag":99999999999})", R"({"BodyMetadata":"%%"})",
                            R"({"Time":"noon"})", R"({"Clients":[1]})", "{\"Body\":\"\xff\"}"}) {
        EXPECT_THROW(Read(bad), std::exception) << bad;
    }
}

TEST(ChatProtocolTest, DateTimesAndIdentities) {
    EXPECT_EQ(FormatUtc(At(2024, 1, 1, 0, 0, 0)), "2024-01-01T00:00:00Z");
    // Trailing zeros of the fraction are dropped, so half a second is written as .5, while a
    // single tick needs all seven decimals.
    EXPECT_EQ(FormatUtc(At(2024, 1, 1, 0, 0, 12, 5'000'000)), "2024-01-01T00:00:12.5Z");
    EXPECT_EQ(FormatUtc(At(2024, 1, 1, 0, 0, 12, 1)), "2024-01-01T00:00:12.0000001Z");
    EXPECT_EQ(ParseUtc("2024-01-01T00:00:12.5Z"), At(2024, 1, 1, 0, 0, 12, 5'000'000));

    const ClientInfo a{Bytes{1}, "A", "t", Bytes{2}};
    // Equality goes by the token alone: the two differ in id, name and authentication. Two
    // identities without a token are equal too, and their hash is 0.
    EXPECT_EQ(a, (ClientInfo{Bytes{3}, "B", "t", std::nullopt}));
    EXPECT_EQ(ClientInfo{}, ClientInfo{});
    EXPECT_NE(a, ClientInfo{});
    EXPECT_EQ(ClientInfo{}.Hash(), 0U);
    // A copy loses the authentication but keeps the id, so it can go along with later packets
    // without giving the login data away.
    const ClientInfo copy = a.Copy();
    EXPECT_FALSE(copy.AuthData);
    EXPECT_EQ(copy.Id, a.Id);
}

TEST(XteaCipherTest, SealsAndOpensAndRefusesWhatItDidNotSeal) {
    net::XteaCipher cipher(TestKey);
    // The lengths fall on and beside the 8-byte block. Decrypting gives back the exact length, so
    // no padding is left in the text.
    for (const std::string& text : std::vector<std::string>{"", "a", "1234", "12345678", std::string(1000, 'x')}) {
        const Bytes sealed = cipher.Encrypt(AsBytes(text));
        EXPECT_EQ(sealed.size() % 8, 0U);
        EXPECT_EQ(cipher.Decrypt(sealed), Bytes(text.begin(), text.end()));
    }
    const std::string text = "the same text twice";
    // Sealing the same text twice must differ, so that equal messages cannot be told from the
    // wire.
    EXPECT_NE(cipher.Encrypt(AsBytes(text)), cipher.Encrypt(AsBytes(text)));

    Bytes sealed = cipher.Encrypt(AsBytes(text));
    net::XteaCipher other(*net::XteaCipher::KeyFromHex("ffeeddccbbaa99887766554433221100"));
    // A wrong key gives nothing at all, not garbled bytes, so a caller can tell a foreign packet
    // from a real one.
    EXPECT_FALSE(other.Decrypt(sealed));
    // Still a whole number of blocks after losing the last one, yet refused: the length alone is
    // not what is checked. The 7 bytes below fail as less than one block.
    EXPECT_FALSE(cipher.Decrypt(ByteView(sealed).first(sealed.size() - 8)));
    EXPECT_FALSE(cipher.Decrypt(ByteView(sealed).first(7)));
    EXPECT_FALSE(net::XteaCipher::KeyFromHex("0011"));
    // Has the full 32 characters, so it is the letter z that is refused and not the length.
    EXPECT_FALSE(net::XteaCipher::KeyFromHex("zz112233445566778899aabbccddeeff"));
}

/// A client of the stand-in server, with what it has heard.
struct Member {
    // Sets up the client but does not connect; a test does that when it is ready. The listeners
    // keep a pointer to this member, so it must stay where it was built and not be copied or
    // moved.
    explicit Member(const std::string& name, int port)
        : Chat(ChatSettings{.Key = TestKey, .ConnectTimeoutSeconds = 3, .SettleSeconds = 0.05F}) {
        Chat.Init(name, "127.0.0.1", port, nullptr, true);
        Chat.OnReceiveChannelMessage.Subscribe(&Chat, [this](const ChatMessage& message) { Heard.push_back(message); });
        Chat.OnBanGranted.Subscribe(&Chat, [this](const ClientInfo& who, BanReason reason, int seconds) {
            Bans.push_back(who.Name.value_or("") + ":" + std::string(NameOf(reason)) + ":" + std::to_string(seconds));
        });
        Chat.OnChannelUsersUpdate.Subscribe(&Chat, [this](const std::vector<ClientInfo>& users) {
            // An update brings the whole list of users, so the old names go first; otherwise they
            // would pile up.
            Users.clear();
            for (const ClientInfo& user : users) {
                Users.push_back(user.Name.value_or(""));
            }
        });
        Chat.OnConnected.Subscribe(&Chat, [this] { ++Connections; });
        Chat.OnDisconnected.Subscribe(&Chat, [this] { ++Disconnections; });
        Chat.UpdateChannelList = true;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const ChatMessage& message : Heard) {
            texts.push_back(message.FromName + ": " + message.Message);
        }
        return texts;
    }

    ChatClient Chat;
    std::vector<ChatMessage> Heard;
    std::vector<std::string> Bans;
    std::vector<std::string> Users;
    // Both counters run for the member's whole life, so after a reconnect a test waits for 2 and
    // not for 1.
    int Connections = 0;
    int Disconnections = 0;
};

/// Ticks the clients as frames would until the condition holds; gives up after 20 s, which no passing run nears.
bool Pump(std::initializer_list<Member*> members, const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        // All members get a tick in each round before the condition is looked at, so a message
        // from one can reach another while the test waits for both.
        for (Member* member : members) {
            member->Chat.Update();
        }
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The bytes of the name, without a terminating zero, in the form message metadata travels in.
Bytes Avatar(std::string_view name) {
    return {name.begin(), name.end()};
}

TEST(ChatClientTest, TwoClientsTalkSeeHistoryAndBansAndComeBackAfterARestart) {
    StandInChatServer server(TestKey);
    ASSERT_TRUE(server.Start());
    Member ann("Ann", server.Port());
    ann.Chat.Connect("main", Bytes{1, 2, 3});
    ASSERT_TRUE(Pump({&ann}, [&] { return ann.Connections == 1; }));
    ann.Chat.SendChatMessage("main", "hello from ann", {}, Avatar("avatar_07"));
    // This server echoes messages to their sender, so hearing it also proves that it arrived.
    // Bob's history depends on that.
    ASSERT_TRUE(Pump({&ann}, [&] { return ann.Heard.size() == 1; }));

    // A late comer gets the history, and both see each other's names and avatars.
    Member bob("Bob", server.Port());
    bob.Chat.Connect("main", Bytes{4, 5, 6});
    // Bob has sent nothing and joined after the message, so the one he hears must come from the
    // history.
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return bob.Heard.size() == 1; }));
    EXPECT_EQ(bob.Heard[0].FromName, "Ann");
    EXPECT_EQ(bob.Heard[0].MessageMetadata, Avatar("avatar_07"));
    bool sent = false;
    // One character over the limit: the message arrives cut to 1000, and the callback still
    // reports success.
    bob.Chat.SendChatMessage("main", std::string(1001, 'b'), [&](bool done) { sent = done; });
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.Heard.size() == 2 && bob.Heard.size() == 2 && sent; }));
    EXPECT_EQ(ann.Heard[1].FromName, "Bob");
    EXPECT_EQ(ann.Heard[1].Message, std::string(1000, 'b'));
    EXPECT_EQ(ann.Heard[1].FromToken, bob.Chat.ClientInfo()->Token);
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.Users.size() == 2; }));
    EXPECT_THAT(ann.Users, ::testing::UnorderedElementsAre("Ann", "Bob"));

    server.Ban("Bob", 60, BanReason::BadWord);
    // Both are told of the ban, but it applies to Bob alone, as the two checks of IsBanned show.
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.Bans.size() == 1 && bob.Bans.size() == 1; }));
    EXPECT_EQ(bob.Bans[0], "Bob:BadWord:60");
    EXPECT_TRUE(bob.Chat.IsBanned());
    EXPECT_FALSE(ann.Chat.IsBanned());

    // The server's login packets carry the authentication, but nothing crosses the wire in clear.
    for (const Bytes& datagram : server.Wire()) {
        const std::string_view text = AsText(datagram);
        EXPECT_EQ(text.find("hello"), std::string_view::npos);
        EXPECT_EQ(text.find("Ann"), std::string_view::npos);
        EXPECT_EQ(text.find("CommandType"), std::string_view::npos);
    }

    // A restart drops both; each sends again, which reconnects it once the server is back.
    const int port = server.Port();
    server.Stop();
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.Disconnections >= 1 && bob.Disconnections >= 1; }));
    EXPECT_EQ(ann.Chat.State(), ChatClient::STATE::DISCONNECTED);
    ASSERT_TRUE(server.Start(port));
    // Without arguments the client uses the channel and identity of its earlier connection.
    ann.Chat.Connect();
    bob.Chat.Connect();
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.Connections == 2 && bob.Connections == 2; }));
    ann.Chat.SendChatMessage("main", "back again");
    // Looks at the last text and not at a count, so whatever Bob heard before it, such as a
    // history, makes no difference.
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return !bob.Texts().empty() && bob.Texts().back() == "Ann: back again"; }));
}

TEST(ChatClientTest, RequestsMadeOfflineWaitForTheLoginAndGoNewestFirst) {
    StandInChatServer server(TestKey);
    ASSERT_TRUE(server.Start());
    Member ann("Ann", server.Port());
    // There is no connection yet, so the three messages wait in the client's queue.
    ann.Chat.SendChatMessage("main", "one");
    ann.Chat.SendChatMessage("main", "two");
    ann.Chat.SendChatMessage("main", "three");
    ann.Chat.Connect("main", Bytes{1});
    ASSERT_TRUE(Pump({&ann}, [&] { return ann.Chat.State() == ChatClient::STATE::CONNECTED; }));
    // A tick hands one queued job to the worker threads, which race to send what ticks a moment apart started. Ticking
    // again only once the last job's packet has reached the server sends in the order of the queue.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Counts the messages the server has received, leaving out logins and other commands. The
    // deadline ends the loop if one never arrives; the checks below then fail.
    while (std::ranges::count(server.Received(), CommandType::Message, &ChatProtocol::CommandType) < 3 &&
           std::chrono::steady_clock::now() < end) {
        // Taken before the tick, so a packet that arrives while Update runs already counts as
        // progress. The wait below is at most 200 looks of 5 ms, about one second.
        const std::size_t reached = server.Received().size();
        ann.Chat.Update();
        // A tick that starts nothing waits the longest.
        for (int look = 0; look < 200 && server.Received().size() == reached; ++look) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ASSERT_TRUE(Pump({&ann}, [&] { return ann.Heard.size() == 3; }));
    // The queue gives out its newest entry first, so the messages arrive in the reverse of the
    // order they were sent in.
    EXPECT_THAT(ann.Texts(), ::testing::ElementsAre("Ann: three", "Ann: two", "Ann: one"));
    const std::vector<ChatProtocol> received = server.Received();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received[0].CommandType, CommandType::ClientLoginInform);
    // The login must come first, ahead of the messages queued earlier, and it alone may carry the
    // authentication.
    EXPECT_EQ(received[0].ClientInfo->AuthData, Bytes{1});
    for (const ChatProtocol& packet : received) {
        EXPECT_EQ(packet.Version, 1);
        if (packet.CommandType != CommandType::ClientLoginInform) {
            EXPECT_FALSE(packet.ClientInfo->AuthData);
        }
    }
}

TEST(ChatClientTest, NothingLeavesInClear) {
    // A server that would take a login in clear hears nothing from a client that has no key, nor from its transport.
    StandInChatServer open(std::nullopt);
    ASSERT_TRUE(open.Start());
    // No key is set here, while the call to Init still asks for sealing. The client then has to
    // stay silent and not fall back to clear text.
    ChatClient keyless(ChatSettings{.ConnectTimeoutSeconds = 3, .SettleSeconds = 0.05F});
    keyless.Init("Ann", "127.0.0.1", open.Port(), nullptr, true);
    keyless.Connect("main", Bytes{'s', 'e', 'c', 'r', 'e', 't'});
    keyless.SendChatMessage("main", "anyone?");
    // When all is well nothing is heard, so this loop runs its full two seconds; a datagram ends
    // it early and fails the check below.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end && open.Wire().empty()) {
        keyless.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(open.Wire().size(), 0U) << "datagrams the server heard";
    EXPECT_NE(keyless.State(), ChatClient::STATE::CONNECTED);
    keyless.Close();

    // The same rule one layer down: the transport without a cipher neither connects nor sends,
    // whoever uses it.
    ChatClientTransportReliableUdp transport(std::nullopt, 3);
    transport.Start("127.0.0.1", open.Port());
    EXPECT_FALSE(transport.IsConnected());
    EXPECT_FALSE(transport.SendMessage(ChatProtocol::Now()));
    EXPECT_EQ(Logged("the chat never talks in clear"), 1);
    EXPECT_EQ(open.Wire().size(), 0U) << "datagrams the server heard";
    EXPECT_EQ(open.LoggedIn(), 0);

    // Asked not to seal, a client with a key seals all the same: the login's identity stays hidden.
    StandInChatServer server(TestKey);
    ASSERT_TRUE(server.Start());
    ChatClient careless(ChatSettings{.Key = TestKey, .ConnectTimeoutSeconds = 3, .SettleSeconds = 0.05F});
    // The last argument asks for no sealing. The key in the settings outweighs it.
    careless.Init("Ann", "127.0.0.1", server.Port(), nullptr, false);
    careless.Connect("main", Bytes{'s', 'e', 'c', 'r', 'e', 't'});
    const auto loggedIn = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits for the finished login, so that the datagrams examined below include the one with the
    // identity.
    while (std::chrono::steady_clock::now() < loggedIn && !careless.ClientInfo()) {
        careless.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server.LoggedIn(), 1);
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(server.Wire().empty());
    for (const Bytes& datagram : server.Wire()) {
        const std::string_view text = AsText(datagram);
        EXPECT_EQ(text.find("secret"), std::string_view::npos);
        EXPECT_EQ(text.find("c2VjcmV0"), std::string_view::npos) << "the identity as JSON writes it";
        EXPECT_EQ(text.find("CommandType"), std::string_view::npos);
    }
    careless.Close();
}

TEST(ChatClientTest, WithoutAServerOrWithAnotherApplicationNothingWaitsForever) {
    // Has the right key but another application name, so it understands the client and turns it
    // away. The second server is the opposite: the usual name under a different key.
    StandInChatServer stranger(TestKey, "SomebodyElse");
    ASSERT_TRUE(stranger.Start());
    StandInChatServer wrongKey(*net::XteaCipher::KeyFromHex("ffeeddccbbaa99887766554433221100"));
    ASSERT_TRUE(wrongKey.Start());
    for (const int port : {stranger.Port(), wrongKey.Port()}) {
        Member ann("Ann", port);
        ann.Chat.Connect("main", Bytes{1});
        ann.Chat.SendChatMessage("main", "anyone?");
        // Ends on a disconnect or on a connected state, so the wait is short whichever comes
        // first. The checks after it hold for both servers: no connection was announced and no
        // message heard.
        ASSERT_TRUE(
            Pump({&ann}, [&] { return ann.Disconnections > 0 || ann.Chat.State() == ChatClient::STATE::CONNECTED; }));
        // Another application is turned away; under another key the login is never understood.
        EXPECT_EQ(ann.Connections, 0);
        EXPECT_TRUE(ann.Heard.empty());
    }
    EXPECT_EQ(stranger.LoggedIn(), 0);
    EXPECT_EQ(wrongKey.LoggedIn(), 0);

    // Quitting while a connection attempt waits ends every wait.
    Member lonely("Lonely", FreePort());
    lonely.Chat.Connect("main", Bytes{1});
    lonely.Chat.SendChatMessage("main", "hello?");
    // A few ticks start the attempt and take far less than its 3 seconds, so the client is still
    // connecting when it is closed.
    for (int frame = 0; frame < 5; ++frame) {
        lonely.Chat.Update();
    }
    EXPECT_EQ(lonely.Chat.State(), ChatClient::STATE::CONNECTING);
    // A message is still queued at this point. Close has to give up both the attempt and that
    // message, or the test would hang here.
    lonely.Chat.Close();
    EXPECT_FALSE(lonely.Chat.IsConnected());
}

} // namespace
} // namespace kovar
