#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "match/connection/net_headless_utils.h"
#include "sharedlogic/definitions/identity_defs.h"
#include "sharedlogic/modules/player_identity.h"
#include "social/ads/ads_manager.h"
#include "social/chat/chat_client_engine.h"
#include "social/chat/kovar_chat_client.h"
#include "support/folders.h"
#include "support/free_port.h"
#include "support/log_watch.h"
#include "support/stand_in_chat_server.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/menu/chat_screen.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace kovar {
namespace {

// Server and clients must hold the same key. It is 32 hexadecimal digits, so 16 bytes; a client
// reads it as text from its config, while the server gets it parsed by KeyFromHex.
constexpr const char* KeyHex = "00112233445566778899aabbccddeeff";

TEST(ChatWindow, NamesTheRoomByTheLanguageAndThePlayerByHisColour) {
    // An encoding after the locale does not disturb the lookup, and a language that is not known
    // gets a room of its own instead of an error.
    EXPECT_EQ(KovarChatClient::ChannelFor("ru_RU.UTF-8"), "Kovar_Main_Russian");
    EXPECT_EQ(KovarChatClient::ChannelFor("zh_TW"), "Kovar_Main_ChineseTraditional");
    EXPECT_EQ(KovarChatClient::ChannelFor("xx_XX"), "Kovar_Main_Unknown");
    EXPECT_EQ(KovarChatClient::ChannelFor(""), "Kovar_Main_Unknown");
    EXPECT_EQ(KovarChatClient::DisplayName(KovarChatClient::DefaultColor, "Ann"), "<color=#8A9FC1FF>Ann</color>");
    EXPECT_EQ(KovarChatClient::DisplayName(KovarChatClient::PremiumColor, "Ann"), "<color=#3BCDADFF>Ann</color>");
}

/// A client in the menu with its chat window open.
struct Chatter {
    // The doubled braces are fmt's escape for single ones in the JSON; only the lone pairs take
    // the port and the key.
    explicit Chatter(int port, const std::filesystem::path& dataFolder = {})
        : Game({.Config =
                    fmt::format(R"({{"ChatServerAddress": "127.0.0.1", "ChatServerPort": {}, "ChatMessageKey": "{}"}})",
                                port, KeyHex),
                .DataFolder = dataFolder}),
          Ui(Game) {
        // A constructor cannot use ASSERT_ macros, which return from the function. After a failed
        // step here the later ones still run, so the first failure reported is the one to look at.
        EXPECT_TRUE(Game.RunStartup());
        // Asked once a device: one that comes back has accepted already.
        EXPECT_TRUE(Ui.AcceptAgreement(true));
        EXPECT_TRUE(Ui.Tap("MainMenuScreen/Corner/Chat"));
        EXPECT_TRUE(Game.RunInRealTimeUntil([this] { return Ui.IsShown("UiChatScreen/Panel/Input/Send"); }));
    }

    // Get gives an empty handle when the window is not open, so call this, and Lines, only while
    // it is.
    UiChatScreen& Window() { return *Game.Resolve<Gui>()->Get<UiChatScreen>(); }
    // Gives the active rows as "sender: text", oldest first; the sender keeps his colour tags.
    // Rows of the pool that are not in use are skipped, so an empty result means that nothing has
    // been said yet.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const Handle<UiMsgChatView>& row : Window().Pool()) {
            if (row->Object().IsActiveSelf()) {
                lines.push_back(row->_senderText->Text + ": " + row->_msgText->Text);
            }
        }
        return lines;
    }
    // A failed ASSERT_ leaves only this method: the calling test goes on and then fails at its
    // wait for the message.
    void Say(const std::string& text) {
        ASSERT_TRUE(Ui.Enter("UiChatScreen/Panel/Input/Field", text));
        ASSERT_TRUE(Ui.Tap("UiChatScreen/Panel/Input/Send"));
    }

    // Ui is built from Game, so Game has to stay declared before it: members are built in this
    // order and destroyed in reverse.
    TestApplication Game;
    UiDriver Ui;
};

/// Runs both clients' frames until the condition holds, for at most 20 s of real time.
bool RunBoth(Chatter& first, Chatter& second, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        // Both clients get a frame in each pass, so neither stands still while the other waits for
        // it. The condition is tested after the frames, so at least one frame runs even if it held
        // before.
        first.Game.RunFrames(1);
        second.Game.RunFrames(1);
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST(ChatWindow, TwoPlayersTalkThroughTheServerFilteredWithoutTagsAndSeeBanNotices) {
    StandInChatServer server(net::XteaCipher::KeyFromHex(KeyHex));
    ASSERT_TRUE(server.Start());
    Chatter ann(server.Port());
    Chatter bob(server.Port());
    EXPECT_THAT(ann.Ui.TextFaults(), testing::IsEmpty());
    EXPECT_FALSE(ann.Ui.IsShown("UiChatScreen/Panel/Offline"));

    // Outer spaces are trimmed, the tags go but their content stays, and the bad word is masked
    // letter by letter: four letters, four asterisks.
    ann.Say("  hi <b>there</b>, fuck  ");
    ASSERT_TRUE(RunBoth(ann, bob, [&] { return !bob.Lines().empty(); }));
    const std::vector<std::string> lines = bob.Lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_THAT(lines[0], testing::EndsWith(": hi there, ****"));
    EXPECT_THAT(lines[0], testing::StartsWith("<color=#8A9FC1FF>Player"));
    // The row wears the sender's avatar, which travels with the message.
    const PlayerAvatarDef* avatar = ann.Game.Resolve<PlayerIdentity>()->Avatar.Value();
    ASSERT_TRUE(avatar);
    const Handle<UiMsgChatView> row = bob.Window().Pool().back();
    ASSERT_TRUE(row->_senderAvatar->Source);
    EXPECT_EQ(row->_senderAvatar->Source->Name, avatar->Foreground);
    // A row spans the list; one that hugged its content would leave its wrapped text no room.
    const Rect list = RectTransform::Of(*bob.Window()._contentMsg).ScreenRect();
    // Widths are compared on screen with a tolerance of one pixel, as layout may round.
    EXPECT_NEAR(RectTransform::Of(row->Object()).ScreenRect().Width(), list.Width(), 1.0f);

    // Twenty rows are reused: the twenty-first message takes the oldest. (Sends may overtake each other, so each
    // waits for the one before.)
    for (int i = 1; i <= 20; ++i) {
        bob.Say(fmt::format("line {}", i));
        ASSERT_TRUE(RunBoth(ann, bob, [&] {
            const auto shown = ann.Lines();
            return !shown.empty() && shown.back().ends_with(fmt::format("line {}", i));
        }));
    }
    const std::vector<std::string> shown = ann.Lines();
    EXPECT_EQ(shown.size(), 20U);
    EXPECT_THAT(shown.front(), testing::EndsWith(": line 1"));

    // The ban goes by the name in the chat client's own ClientInfo, while the notice is expected
    // to show the PlayerName of the identity.
    const std::string annName = ann.Game.Resolve<chat::ChatClientEngine>()->Client().ClientInfo()->Name.value_or("");
    server.Ban(annName, 300, chat::BanReason::Flood);
    const auto banShown = [&] {
        const auto texts = ann.Ui.Texts();
        return std::ranges::any_of(texts, [&](const std::string& text) {
            return text == fmt::format("{} may not write for 300 s: too many messages",
                                       ann.Game.Resolve<PlayerIdentity>()->PlayerName.Value());
        });
    };
    ASSERT_TRUE(ann.Game.RunInRealTimeUntil(banShown));
    EXPECT_THAT(ann.Ui.Texts(), testing::Contains("Careful: bad language")) << "the filter's own warning";

    // Nothing crosses the wire in clear.
    for (const Bytes& datagram : server.Wire()) {
        ASSERT_EQ(AsText(datagram).find("line 1"), std::string_view::npos);
    }

    // The server goes away and comes back; both windows show it and connect again by themselves.
    const int port = server.Port();
    // The port is read before the stop and given to the new start, because the clients know only
    // the port in their config.
    server.Stop();
    ASSERT_TRUE(RunBoth(ann, bob, [&] {
        return ann.Ui.IsShown("UiChatScreen/Input/SendDisabled") && bob.Ui.IsShown("UiChatScreen/Input/SendDisabled");
    }));
    ASSERT_TRUE(server.Start(port));
    ASSERT_TRUE(RunBoth(ann, bob, [&] {
        return ann.Ui.IsShown("UiChatScreen/Input/Send") && bob.Ui.IsShown("UiChatScreen/Input/Send");
    }));

    // One who comes later finds what was said.
    bob.Say("after the restart");
    ASSERT_TRUE(RunBoth(ann, bob, [&] { return ann.Lines().back().ends_with("after the restart"); }));
    Chatter carl(server.Port());
    // Only Carl's game runs frames here, so the line must come from the server and not from Ann or
    // Bob. His window starts without rows, hence the test for empty before back().
    ASSERT_TRUE(carl.Game.RunInRealTimeUntil([&] {
        const auto lines = carl.Lines();
        return !lines.empty() && lines.back().ends_with("after the restart");
    }));

    // Escape closes the window, and only the window.
    ASSERT_TRUE(ann.Ui.EscapeCloses("UiChatScreen/Panel"));
    EXPECT_FALSE(ann.Ui.IsShown("MessageBoxScreen/Buttons/B"));
    Logged("ban for");
    Logged("RookieStatus sent result is");
}

TEST(ChatWindow, APlayerWithoutABackendProfileHasAChatIdentityOfHisOwnThatHeKeeps) {
    StandInChatServer server(net::XteaCipher::KeyFromHex(KeyHex));
    ASSERT_TRUE(server.Start());
    // Declared outside the loop, so the folder outlives the first two chatters and the second
    // finds what the first stored.
    const TemporaryFolder kept;
    std::vector<Bytes> identities;
    // The cast is needed: a bare nullptr has another type than the two pointers, and the list's
    // element type could not be deduced.
    for (const TemporaryFolder* folder : {&kept, &kept, static_cast<const TemporaryFolder*>(nullptr)}) {
        // Counted before the chatter exists, since its constructor already runs frames and may log
        // in. Index "before" is then the first message to arrive after that, which must be the
        // login.
        const std::size_t before = server.Received().size();
        Chatter chatter(server.Port(), folder ? folder->Path() : std::filesystem::path());
        ASSERT_TRUE(chatter.Game.RunInRealTimeUntil([&] { return server.Received().size() > before; }));
        const chat::ChatProtocol login = server.Received()[before];
        ASSERT_EQ(login.CommandType, chat::CommandType::ClientLoginInform);
        ASSERT_TRUE(login.ClientInfo && login.ClientInfo->AuthData);
        identities.push_back(*login.ClientInfo->AuthData);
    }
    EXPECT_NE(identities[0], Bytes(16, 0)) << "not the empty player id that every such player has";
    EXPECT_EQ(identities[0], identities[1]) << "kept across a restart";
    EXPECT_NE(identities[0], identities[2]) << "another device";
}

/// Opens the chat from a new player's menu and watches it say that it is offline and try nothing for 3 s.
void ExpectTheChatToStayOffline(TestApplication& game) {
    // ASSERT_ macros need a void function and leave only this helper, so a caller's own checks
    // still run after a failure here.
    UiDriver ui(game);
    ASSERT_TRUE(game.RunStartup());
    ASSERT_TRUE(ui.AcceptAgreement());
    ASSERT_TRUE(ui.Tap("MainMenuScreen/Corner/Chat"));
    ASSERT_TRUE(ui.WaitFor("UiChatScreen/Panel/Offline"));
    game.RunSeconds(3);
    EXPECT_TRUE(ui.IsShown("UiChatScreen/Panel/Input/SendDisabled"));
    // A count of zero tells a client that never tried from one that tried and failed, which would
    // look the same in the window.
    EXPECT_EQ(game.Resolve<Gui>()->Get<UiChatScreen>()->ConnectCount(), 0);
}

TEST(ChatWindow, WithNoServerItSaysSoAndTriesNothing) {
    TestApplication game;
    ExpectTheChatToStayOffline(game);
}

TEST(ChatWindow, WithAKeyThatIsNoKeyItStaysOfflineSaysSoOnceAndSendsNothing) {
    // A server that would take a login in clear.
    StandInChatServer server(std::nullopt);
    // The server runs and the client has its right address and port, so the bad key alone must
    // keep it from sending.
    ASSERT_TRUE(server.Start());
    TestApplication game(
        {.Config = fmt::format(R"({{"ChatServerAddress": "127.0.0.1", "ChatServerPort": {}, "ChatMessageKey": "{}"}})",
                               server.Port(), "not a key")});
    ExpectTheChatToStayOffline(game);
    EXPECT_EQ(server.Wire().size(), 0U) << "datagrams the server heard";
    // One line after more than 3 s of frames: the complaint is not repeated while the window stays
    // open.
    EXPECT_EQ(Logged("ChatMessageKey is not 32 hexadecimal digits"), 1);
}

/// A window of the menu has no place over a match: Battle closes it, as it closes the menu.
TEST(ChatWindow, StartingAMatchClosesIt) {
    TestApplication game({.Config = R"({"BotsDontMove": true})"});
    UiDriver ui(game);
    ASSERT_TRUE(game.RunStartup());
    // A free port keeps the match server of this test from clashing with another one on the same
    // machine; it has to be set before the battle starts.
    NetHeadlessUtils::SetServerPort(FreePort());
    AdsManager::SetWantShowInterstitial(false);
    ASSERT_TRUE(ui.AcceptAgreement());
    ASSERT_TRUE(ui.Tap("MainMenuScreen/Corner/Chat"));
    ASSERT_TRUE(ui.WaitFor("UiChatScreen/Panel/Offline"));
    ASSERT_TRUE(ui.BattleToTeamChoice());
    EXPECT_FALSE(ui.IsShown("UiChatScreen"));
    // Being hidden is not enough: the Gui must no longer hold the window as an open screen.
    EXPECT_FALSE(game.Resolve<Gui>()->Get<UiChatScreen>());
    EXPECT_TRUE(ui.IsReachable("TeamSelectionScreen/Defenders"));
}

} // namespace
} // namespace kovar
