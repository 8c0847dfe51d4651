/*
 * Checks the chat client's rules without a network, by giving it a transport whose incoming
 * packets the test writes and whose outgoing packets it can read. The fixture builds the client on
 * that transport and records messages, bans and automatic bans as they are raised. A test logs in,
 * queues what the server says, and ticks the client until the effect shows. Covered are both
 * server versions, packets without an author, bans, histories, refused logins and tagged answers.
 */
#include "social/chat/chat_client.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace kovar {
namespace {

using namespace chat;

/// A transport that connects at once and keeps what is sent; the test hands it what the server says.
class ScriptedTransport final : public IChatClientTransport {
public:
    bool IsConnected() const override { return _connected; }
    // Connected from the moment of the call, so no test waits for a handshake.
    void Start(const std::string&, int) override { _connected = true; }
    void Stop() override { _connected = false; }
    void Close() override { _connected = false; }
    // Takes the lock because the client sends from worker threads while the test reads the list.
    // It reports success every time, so failed sends play no part in these tests.
    bool SendMessage(const ChatProtocol& message) override {
        const std::scoped_lock guard(_lock);
        _sent.push_back(message);
        return true;
    }
    // Hands packets out in the order they were queued, one a call, and an empty optional when
    // there are none.
    std::optional<ChatProtocol> ReadMessage() override {
        const std::scoped_lock guard(_lock);
        if (_incoming.empty()) {
            return std::nullopt;
        }
        ChatProtocol packet = _incoming.front();
        _incoming.erase(_incoming.begin());
        return packet;
    }

    // May be called before the client connects; the packet waits in the queue until it is read.
    void Say(ChatProtocol packet) {
        const std::scoped_lock guard(_lock);
        _incoming.push_back(std::move(packet));
    }
    // Returns a copy made under the lock, so a test can walk through it while more packets are
    // sent.
    std::vector<ChatProtocol> Sent() {
        const std::scoped_lock guard(_lock);
        return _sent;
    }

private:
    // Atomic because it is read and written without the lock, which guards the two lists.
    std::atomic<bool> _connected{false};
    std::mutex _lock;
    std::vector<ChatProtocol> _incoming;
    std::vector<ChatProtocol> _sent;
};

// Carries neither a channel nor an author; a test that needs them sets them on the result.
ChatProtocol Packet(CommandType command, std::optional<std::string> body = std::nullopt) {
    ChatProtocol packet = ChatProtocol::Now();
    packet.CommandType = command;
    packet.Body = std::move(body);
    return packet;
}

struct ChatClientRules : testing::Test {
    // The factory reads the member when the client asks for a transport, not now, so a test can
    // replace the transport and have the next connection use the new one. The transport is
    // declared before the client and therefore exists first.
    ChatClientRules() : client(ChatSettings{.SettleSeconds = 0, .MakeTransport = [this](bool) { return transport; }}) {
        client.Init("Ann", "server", 1, nullptr, true);
        client.OnReceiveChannelMessage.Subscribe(&client, [this](const ChatMessage& m) { heard.push_back(m); });
        client.OnBanGranted.Subscribe(&client, [this](const ClientInfo& who, BanReason reason, int seconds) {
            // The recorded form is name, reason and seconds, as in "t-bob:BadWord:5"; a ban whose
            // author has no name starts with "?".
            bans.push_back(who.Name.value_or("?") + ":" + std::string(NameOf(reason)) + ":" + std::to_string(seconds));
        });
        client.OnAutoBan.Subscribe(&client, [this](float seconds) { autoBans.push_back(seconds); });
    }

    /// Ticks until the condition holds; gives up after 10 s, which no passing run nears.
    bool Pump(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            // The tick comes before the check, so even a condition that already holds costs one
            // tick. The short sleep below leaves time for the worker threads.
            client.Update();
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    /// Connects and answers the login; with a token the server is of the newer version.
    void LogIn(std::optional<std::string> token, const char* body = "TRUE") {
        client.Connect("main", Bytes{7, 7});
        // The answer may go out only after the client has sent something, which on a new transport
        // is its login. On a transport used before, this holds at once. A failed ASSERT here
        // leaves this helper, not the test that called it.
        ASSERT_TRUE(Pump([&] { return !transport->Sent().empty(); }));
        // "TRUE" accepts the login; another body such as "yes" refuses it.
        ChatProtocol answer = Packet(CommandType::LoginResult, body);
        answer.ChannelName = "main";
        if (token) {
            // The token is what counts here. The client keeps the name given to Init, as the flood
            // ban recorded for "Ann" shows later.
            answer.ClientInfo = ClientInfo::Create(*token, "ignored");
        }
        transport->Say(answer);
        // Ends on either outcome, so that a refused login does not use up the ten seconds.
        ASSERT_TRUE(
            Pump([&] { return client.ClientInfo().has_value() || client.State() == ChatClient::STATE::DISCONNECTED; }));
    }

    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    ChatClient client;
    std::vector<ChatMessage> heard;
    std::vector<std::string> bans;
    std::vector<float> autoBans;
};

TEST_F(ChatClientRules, AnOlderServerEchoesNothingSoTheSenderSeesHisOwnMessage) {
    LogIn(std::nullopt);
    EXPECT_EQ(client.ServerVersion(), 0);
    // With no token from the server, the client's identity is the bytes it connected with.
    EXPECT_EQ(client.ClientInfo()->Id, (Bytes{7, 7}));
    // The scripted transport never echoes, so the message heard next can come only from the client
    // itself.
    client.SendChatMessage("main", "hi");
    ASSERT_TRUE(Pump([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0].FromName, "Ann");
    EXPECT_EQ(heard[0].Message, "hi");
}

TEST_F(ChatClientRules, PacketsWithoutAnAuthorBeforeOrAfterTheLoginAreNobodys) {
    ChatProtocol early = Packet(CommandType::Message, "early");
    early.ChannelName = "main";
    // Queued before the connection exists, so the client reads it before any login answer.
    transport->Say(early);
    client.Connect("main", Bytes{1});
    ASSERT_TRUE(Pump([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0].FromName, "");
    LogIn("t-ann");
    // The ban names nobody. It is still raised as an event, but the client must not take it for
    // its own.
    transport->Say(Packet(CommandType::BanGranted, "60"));
    ASSERT_TRUE(Pump([&] { return bans.size() == 1; }));
    EXPECT_FALSE(client.IsBanned());
}

TEST_F(ChatClientRules, BansFloodStopsAndHistoriesFollowTheRules) {
    LogIn("t-ann");
    EXPECT_EQ(client.ServerVersion(), 1);
    // The token serves as the name too, so the recorded strings show whose ban it was.
    const auto banOf = [](const char* token, const char* seconds) {
        ChatProtocol ban = Packet(CommandType::BanGranted, seconds);
        ban.ClientInfo = ClientInfo::Create(token, token);
        ban.BanReason = BanReason::BadWord;
        return ban;
    };
    transport->Say(banOf("t-ann", "60"));
    transport->Say(banOf("t-ann", "30"));
    transport->Say(banOf("t-ann", "soon"));
    transport->Say(banOf("t-bob", "5"));
    transport->Say(Packet(CommandType::StopFlood, "2.9"));
    transport->Say(Packet(CommandType::StopFlood, "x"));
    ASSERT_TRUE(Pump([&] { return bans.size() == 4; }));
    // "soon" is no number and leaves no entry. A flood stop counts as a ban of the client itself:
    // 2.9 is cut to 2 whole seconds here, while OnAutoBan gets the 2.9 unchanged.
    EXPECT_THAT(bans, testing::ElementsAre("t-ann:BadWord:60", "t-ann:BadWord:30", "t-bob:BadWord:5", "Ann:Flood:2"));
    EXPECT_THAT(autoBans, testing::ElementsAre(2.9F));
    EXPECT_TRUE(client.IsBanned());

    // Only what is newer than the last message seen in the channel is replayed.
    const Ticks tenOClock = ChatProtocol::Now().Time;
    ChatProtocol seen = Packet(CommandType::Message, "10:05");
    seen.ChannelName = "main";
    seen.Time = tenOClock + 5 * TicksPerMinute;
    seen.ClientInfo = ClientInfo::Create("t-bob", "Bob");
    transport->Say(seen);
    ChatProtocol history = Packet(CommandType::SendHistory);
    history.ChannelName = "main";
    history.MessageHistory.emplace();
    // The last message seen is at minute 5. The entry at 0 is older and the one at 5 is equally
    // old, so both are dropped and just the one at 10 is raised.
    for (const int minutes : {0, 5, 10}) {
        ChatProtocol entry = seen;
        entry.Time = tenOClock + minutes * TicksPerMinute;
        entry.Body = std::to_string(minutes);
        history.MessageHistory->push_back(entry);
    }
    transport->Say(history);
    ASSERT_TRUE(Pump([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard[1].Message, "10");

    // The echo of an own message ends the ban.
    ChatProtocol own = Packet(CommandType::Message, "sorry");
    own.ChannelName = "main";
    // The author is recognised by the token. The 60 seconds are far from over, so it is this
    // packet that lifts the ban.
    own.ClientInfo = ClientInfo::Create("t-ann", "Ann");
    transport->Say(own);
    ASSERT_TRUE(Pump([&] { return heard.size() == 3; }));
    EXPECT_FALSE(client.IsBanned());
}

TEST_F(ChatClientRules, ARefusedLoginDisconnectsAndAnswersFindTheirRequests) {
    LogIn("t-ann", "yes");
    EXPECT_EQ(client.State(), ChatClient::STATE::DISCONNECTED);
    EXPECT_FALSE(client.ClientInfo());

    // A new transport starts with an empty list of sent packets, so LogIn waits for the new login
    // and is not satisfied by the old one.
    transport = std::make_shared<ScriptedTransport>();
    LogIn("t-ann");
    std::vector<std::string> channels;
    client.ListChannels([&](std::vector<std::string> names) { channels = std::move(names); });
    // This condition also acts: on finding the request it queues one answer and returns true,
    // which ends the loop. The copied tag is what leads the answer back to the callback waiting
    // for it.
    ASSERT_TRUE(Pump([&] {
        for (const ChatProtocol& packet : transport->Sent()) {
            if (packet.CommandType == CommandType::ListChannels) {
                ChatProtocol answer = Packet(CommandType::ListChannels, R"(["main","trade"])");
                answer.Tag = packet.Tag;
                transport->Say(answer);
                return true;
            }
        }
        return false;
    }));
    ASSERT_TRUE(Pump([&] { return !channels.empty(); }));
    EXPECT_THAT(channels, testing::ElementsAre("main", "trade"));
    for (const ChatProtocol& packet : transport->Sent()) {
        EXPECT_EQ(packet.Version, 1);
        // The login goes out before a token is known and is the packet that may carry the
        // authentication; later packets carry the token instead.
        if (packet.CommandType != CommandType::ClientLoginInform) {
            EXPECT_EQ(packet.ClientInfo->Token, "t-ann");
            EXPECT_FALSE(packet.ClientInfo->AuthData);
        }
    }
}

} // namespace
} // namespace kovar
