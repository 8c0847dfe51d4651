// Two game processes in real windows chat through the stand-in server over reliable UDP, driven by mouse and keyboard
// under an X server of their own. Set KOVAR_SHOTS to a folder to keep pictures of both windows and their logs.

#include "engine/io/files.h"
#include "social/chat/chat_protocol.h"
#include "social/chat/kovar_chat_client.h"
#include "support/child_process.h"
#include "support/stand_in_chat_server.h"
#include "support/test_application.h"
#include "support/udp_relay.h"
#include "support/ui_driver.h"
#include "support/x_display.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <regex>
#include <thread>

namespace kovar {
namespace {

using testing::HasSubstr;

constexpr const char* KeyHex = "00112233445566778899aabbccddeeff";
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
/// A sanitized game runs several times slower, and its waits must grow with it.
constexpr int Slowness = 4;
#else
constexpr int Slowness = 1;
#endif
constexpr int Width = 1280;
constexpr int Height = 720;

/// Where the controls that a chatter uses are, in window pixels from the top left: read from the same screens laid out
/// at the window's size in this process.
struct Controls {
    Vec2 Accept, ChatButton, Settings, ChangeName, NameInput, NameApply, ChooseAvatar, Star, AvatarApply, Field, Send;

    static Controls Read() {
        TestApplication game;
        UiDriver ui(game);
        EXPECT_TRUE(game.RunStartup());
        Controls controls{};
        const auto pixel = [&](std::string_view path) {
            const Vec2 point = ui.PointOf(path);
            return Vec2(point.x, static_cast<float>(Height) - point.y);
        };
        // Taps a button where it is and waits for what it opens; Escape closes that again.
        const auto open = [&](std::string_view button, std::string_view opened) {
            const Vec2 point = pixel(button);
            EXPECT_TRUE(ui.Tap(button));
            EXPECT_TRUE(ui.WaitFor(opened));
            return point;
        };
        const auto close = [&](std::string_view opened) { EXPECT_TRUE(ui.EscapeCloses(opened)); };
        controls.Accept = open("AgreementPopup/Accept", "MainMenuScreen/Settings");
        controls.Settings = open("MainMenuScreen/Settings", "SettingsScreen/ChangeName");
        controls.ChangeName = open("SettingsScreen/ChangeName", "ChangeNamePopup/Input");
        controls.NameInput = pixel("ChangeNamePopup/Input");
        controls.NameApply = pixel("ChangeNamePopup/Apply");
        close("ChangeNamePopup/Input");
        controls.ChooseAvatar = open("SettingsScreen/ChooseAvatar", "AvatarSelectionPopup/Buttons - avatarStar");
        controls.Star = pixel("AvatarSelectionPopup/Buttons - avatarStar/Face");
        controls.AvatarApply = pixel("AvatarSelectionPopup/Apply");
        close("AvatarSelectionPopup/Apply");
        close("SettingsScreen/ChangeName");
        controls.ChatButton = open("MainMenuScreen/Corner/Chat", "UiChatScreen/Panel/Input/SendDisabled");
        controls.Field = pixel("UiChatScreen/Panel/Input/Field");
        // The send button and its disabled twin take turns in one place.
        controls.Send = pixel("UiChatScreen/Panel/Input/SendDisabled");
        return controls;
    }
};

/// The game in a window on a display of its own, reaching the server through a relay that keeps every datagram.
class Chatter {
public:
    Chatter(const std::string& name, int serverPort, const Controls& controls)
        : _name(name), _relay(serverPort, {}, true), _controls(controls) {
        Files::WriteAtomically(_config.Path() / "chat.json",
                               fmt::format(R"({{"ChatServerAddress": "127.0.0.1", "ChatServerPort": {}, )"
                                           R"("ChatMessageKey": "{}"}})",
                                           _relay.Port(), KeyHex));
        EXPECT_FALSE(_display.Name().empty()) << "no X server";
        _game.emplace("kovar", std::vector<std::string>{"-config", (_config.Path() / "chat.json").string()},
                      _display.Environment());
    }
    ~Chatter() {
        if (_game) {
            _game->Signal(SIGTERM);
            EXPECT_EQ(_game->Wait(10 * Slowness), 0) << Output();
        }
    }
    Chatter(const Chatter&) = delete;
    Chatter& operator=(const Chatter&) = delete;

    /// Waits for the menu and accepts the terms.
    bool Start() {
        static const std::regex shownName(R"(formattedMsg: (\S+))");
        if (!_game->WaitForOutput("formattedMsg:", 30 * Slowness)) {
            return false;
        }
        std::smatch found;
        const std::string output = Output();
        if (std::regex_search(output, found, shownName)) {
            _chatName = found[1].str();
        }
        // The window shows the preloader by now, and the terms take clicks once it fades.
        const std::string preloader = Drawn(_controls.Accept);
        return !preloader.empty() && Changed(_controls.Accept, preloader) &&
               Then([&] { return _display.Click(_controls.Accept); }, _controls.Settings);
    }
    /// A name of his own and the star avatar, through the settings as a player would.
    bool RenameAndWearTheStar(const std::string& name) {
        _chatName = KovarChatClient::DisplayName(KovarChatClient::DefaultColor, name);
        const auto click = [&](Vec2 point) { return [this, point] { return _display.Click(point); }; };
        return Then(click(_controls.Settings), _controls.ChangeName) &&
               Then(click(_controls.ChangeName), _controls.NameInput) && _display.Click(_controls.NameInput) &&
               FocusPause() && Then([&] { return _display.Type(name); }, _controls.NameApply) &&
               Then(click(_controls.NameApply), _controls.ChooseAvatar) &&
               Then(click(_controls.ChooseAvatar), _controls.Star) &&
               Then(click(_controls.Star), _controls.AvatarApply) &&
               Then(click(_controls.AvatarApply), _controls.AvatarApply) &&
               Then([&] { return _display.Key("Escape"); }, _controls.ChatButton);
    }
    /// True once the window has connected.
    bool OpenChat() { return _display.Click(_controls.ChatButton) && WaitFor("ChatClient: Connected"); }
    bool Say(const std::string& text) {
        return _display.Click(_controls.Field) && FocusPause() && _display.Type(text) && FocusPause() &&
               _display.Click(_controls.Send);
    }

    bool WaitFor(std::string_view text, int times = 1, double timeout = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout * Slowness);
        while (Count(text) < times) {
            if (std::chrono::steady_clock::now() > end || !_game->IsRunning()) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
    int Count(std::string_view text) const {
        const std::string output = Output();
        int count = 0;
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size())) {
            ++count;
        }
        return count;
    }
    std::string Output() const { return _game ? _game->Output() : std::string(); }
    /// The name that others see, with its colour tags.
    const std::string& ChatName() const { return _chatName; }
    const UdpRelay& Relay() const { return _relay; }

    void Picture(const std::string& moment) {
        if (const char* folder = std::getenv("KOVAR_SHOTS")) {
            // What was logged last may not have been drawn yet.
            std::this_thread::sleep_for(std::chrono::seconds(Slowness));
            const std::filesystem::path stem = std::filesystem::path(folder) / fmt::format("chat_{}_{}", _name, moment);
            EXPECT_TRUE(_display.Screenshot(stem.string() + ".png"));
            Files::WriteAtomically(stem.string() + ".log", Output());
        }
    }

private:
    /// A text field shows no sign of the keyboard where it is clicked, nor a short text that it holds.
    static bool FocusPause() {
        std::this_thread::sleep_for(std::chrono::milliseconds(300 * Slowness));
        return true;
    }
    /// Does what a player does, then waits until the picture where the next click goes has changed and holds still:
    /// under load a screen comes late, and a click made before it is lost or lands on the screen before.
    bool Then(const std::function<bool()>& action, Vec2 next) {
        const std::string before = _display.Pixels(next);
        return !before.empty() && action() && Changed(next, before);
    }
    /// The pixels at the point once the window has drawn there; empty if it never did.
    std::string Drawn(Vec2 at) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20 * Slowness);
        while (std::chrono::steady_clock::now() < end) {
            std::string seen = _display.Pixels(at);
            if (std::ranges::any_of(seen, [](char byte) { return byte != 0; })) {
                return seen;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }
    /// True once the pixels at the point differ from `before` and stay the same over three looks.
    bool Changed(Vec2 at, const std::string& before) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30 * Slowness);
        std::string last;
        int still = 0;
        while (std::chrono::steady_clock::now() < end) {
            std::string seen = _display.Pixels(at);
            still = !seen.empty() && seen != before && seen == last ? still + 1 : 0;
            if (still == 2) {
                return true;
            }
            last = std::move(seen);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    std::string _name;
    XDisplay _display{Width, Height};
    TemporaryFolder _config;
    UdpRelay _relay;
    Controls _controls;
    std::optional<ChildProcess> _game;
    std::string _chatName;
};

TEST(ChatClients, TwoGameProcessesTalkSeeHistoryAndBansAndComeBackAfterTheServerRestarts) {
    const Controls controls = Controls::Read();
    StandInChatServer server(net::XteaCipher::KeyFromHex(KeyHex));
    ASSERT_TRUE(server.Start());

    Chatter ann("ann", server.Port(), controls);
    ASSERT_TRUE(ann.Start()) << ann.Output();
    ASSERT_TRUE(ann.OpenChat()) << ann.Output();
    ASSERT_TRUE(ann.Say("hi <b>there</b>, fuck"));
    ASSERT_TRUE(ann.WaitFor(": hi there, ****")) << ann.Output();

    // One who comes later is shown what was said, under the speaker's name, and speaks himself.
    Chatter bob("bob", server.Port(), controls);
    ASSERT_TRUE(bob.Start()) << bob.Output();
    ASSERT_TRUE(bob.RenameAndWearTheStar("Bob"));
    ASSERT_TRUE(bob.OpenChat()) << bob.Output();
    ASSERT_FALSE(ann.ChatName().empty());
    ASSERT_TRUE(bob.WaitFor(fmt::format("ChatClient: New message from {}: hi there, ****", ann.ChatName())))
        << bob.Output();
    ASSERT_TRUE(bob.Say("hello ann"));
    ASSERT_TRUE(ann.WaitFor(fmt::format("ChatClient: New message from {}: hello ann", bob.ChatName()))) << ann.Output();
    ann.Picture("talking");
    bob.Picture("talking");

    // Each message carries the sprite of its sender's avatar for the row that shows it.
    std::vector<chat::ChatProtocol> said;
    std::ranges::copy_if(server.Received(), std::back_inserter(said), [](const chat::ChatProtocol& packet) {
        return packet.CommandType == chat::CommandType::Message;
    });
    ASSERT_EQ(said.size(), 2U);
    const auto avatarOf = [](const chat::ChatProtocol& packet) {
        return packet.BodyMetadata ? std::string(AsText(*packet.BodyMetadata)) : std::string();
    };
    EXPECT_EQ(avatarOf(said[0]), "avatar_user");
    EXPECT_EQ(avatarOf(said[1]), "avatar_star");

    server.Ban(bob.ChatName(), 300, chat::BanReason::Flood);
    EXPECT_TRUE(bob.WaitFor("ban for Flood in: 300")) << bob.Output();
    bob.Picture("banned");

    // The server goes away and comes back on its port; both connect again by themselves and talk on.
    const int port = server.Port();
    server.Stop();
    ASSERT_TRUE(ann.WaitFor("ChatClient: Disconnected")) << ann.Output();
    ASSERT_TRUE(bob.WaitFor("ChatClient: Disconnected")) << bob.Output();
    ASSERT_TRUE(server.Start(port));
    ASSERT_TRUE(ann.WaitFor("ChatClient: Connected", 2, 30)) << ann.Output();
    ASSERT_TRUE(bob.WaitFor("ChatClient: Connected", 2, 30)) << bob.Output();
    ASSERT_TRUE(ann.Say("back again"));
    ASSERT_TRUE(bob.WaitFor(fmt::format("ChatClient: New message from {}: back again", ann.ChatName())))
        << bob.Output();
    ann.Picture("after_restart");

    // What went between the processes and the server was sealed: none of the words said is in it.
    for (const Chatter* chatter : {&ann, &bob}) {
        const std::vector<Bytes> captured = chatter->Relay().Captured();
        EXPECT_GT(captured.size(), 10U);
        for (const Bytes& datagram : captured) {
            for (const std::string_view word : {"there", "hello ann", "back again", "Kovar_Main"}) {
                ASSERT_EQ(AsText(datagram).find(word), std::string_view::npos) << word;
            }
        }
    }
}

} // namespace
} // namespace kovar
