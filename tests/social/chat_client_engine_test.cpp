#include "foundation/injection/container.h"
#include "social/chat/chat_client_engine.h"
#include "support/log_watch.h"
#include "support/stand_in_chat_server.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using namespace chat;

TEST(ChatClientEngineTest, FiltersWhatThePlayerSendsReportsItAndRaisesEventsOnTheMainThread) {
    TestEngine engine;
    // The server and the component get the same key; with different ones the login would not be
    // understood.
    const auto key = net::XteaCipher::KeyFromHex("00112233445566778899aabbccddeeff");
    StandInChatServer server(key);
    ASSERT_TRUE(server.Start());
    BadWordFilterAdapter filter({{"english", {"heck"}}, {"russian", {"блин"}}, {"iana", {"com"}}});
    // The callback fills in the component's settings before Init is called. The filter is handed
    // over by pointer, so the component works with the test's own word lists.
    ChatClientEngine& chat = Spawn<ChatClientEngine>([&](ChatClientEngine& component) {
        component.Settings = ChatSettings{.Key = key, .ConnectTimeoutSeconds = 3, .SettleSeconds = 0.05F};
        component.Filter = &filter;
        component.SystemLanguage = "Russian";
    });
    std::vector<std::string> heard;
    std::vector<std::string> warnings;
    int inits = 0;
    const Subscription init = chat.OnInit.Listen([&] { ++inits; });
    // This listener fails on each channel message. The texts heard further down show that the
    // failure does not keep the listeners of OnReceiveMessage from being called.
    const Subscription throwing = chat.OnReceiveChannelMessage.Listen(
        [](const ChatMessage&) { throw std::runtime_error("a listener that fails"); });
    const Subscription listening = chat.OnReceiveMessage.Listen(
        [&](const std::string& from, const std::string& text) { heard.push_back(from + ": " + text); });
    const Subscription warned = chat.OnBanWarning.Listen([&](const std::string& channel, BanReason reason) {
        warnings.push_back(channel + ":" + std::string(NameOf(reason)));
    });
    // The exception's text is expected in the log, so it is allowed before the first message can
    // raise it.
    LogWatch::Current().Allow("a listener that fails");
    chat.Init("Ann", "127.0.0.1", server.Port(), true);
    engine.RunFrames(2);
    EXPECT_FALSE(chat.Inited()) << "it waits until the reachability is registered";
    ContainerHolder::Container().RegisterSingleton<InternetReachabilityStub>();
    // The interface resolves to the singleton registered just above, so both names lead to one
    // object.
    ContainerHolder::Container().RegisterCustom<IInternetReachability>(
        [] { return ContainerHolder::Container().Resolve<InternetReachabilityStub>(); });
    // One frame is enough once the interface can be resolved; the two frames before it changed
    // nothing.
    engine.RunFrames(1);
    EXPECT_TRUE(chat.Inited());
    chat.Connect("main", Bytes{1});
    ASSERT_TRUE(engine.RunInRealTimeUntil([&] { return chat.Client().ClientInfo().has_value(); }));

    // The system language's run finds a word and the link, the English run another word; all go to the server.
    chat.SendChatMessage("main", "блин, heck, see x.com");
    // The Russian run gives the first two warnings. It has masked the link by then, so the English
    // run finds just "heck" and the link is not warned about twice.
    EXPECT_THAT(warnings, testing::ElementsAre("main:BadWord", "main:Links", "main:BadWord"));
    ASSERT_TRUE(engine.RunInRealTimeUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0], "Ann: ****, ****, see *****");
    int reports = 0;
    for (const ChatProtocol& packet : server.Received()) {
        reports += packet.CommandType == CommandType::MessageFilterReport ? 1 : 0;
    }
    // One report for each of the three warnings.
    EXPECT_EQ(reports, 3);

    // Banned: still filtered and sent, but neither warned about nor reported.
    server.Ban("Ann", 60, BanReason::BadWord);
    ASSERT_TRUE(engine.RunInRealTimeUntil([&] { return chat.Client().IsBanned(); }));
    // Emptied so that the check after the second message sees nothing of the first one's three
    // warnings.
    warnings.clear();
    chat.SendChatMessage("main", "heck");
    ASSERT_TRUE(engine.RunInRealTimeUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard[1], "Ann: ****");
    EXPECT_TRUE(warnings.empty());

    // A pause disconnects, a resume connects again.
    engine.SetPaused(true);
    ASSERT_TRUE(engine.RunInRealTimeUntil([&] { return chat.Client().State() == ChatClient::STATE::DISCONNECTED; }));
    engine.SetPaused(false);
    ASSERT_TRUE(engine.RunInRealTimeUntil([&] { return chat.Client().State() == ChatClient::STATE::CONNECTED; }));
    // The reconnect after the pause must not raise OnInit a second time.
    EXPECT_LE(inits, 1);
}

} // namespace
} // namespace kovar
