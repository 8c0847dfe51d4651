// Two game processes in real windows chat through the stand-in server over reliable UDP, driven by mouse and keyboard
// under an X server of their own. Set KOVAR_SHOTS to a folder to keep pictures of both windows and their logs.

#include "engine/core/color32.h"
#include "engine/io/files.h"
#include "social/chat/chat_protocol.h"
#include "social/chat/kovar_chat_client.h"
#include "support/child_process.h"
#include "support/stand_in_chat_server.h"
#include "support/test_application.h"
#include "support/udp_relay.h"
#include "support/ui_driver.h"
#include "support/x_display.h"
#include "ui/framework/kit/theme.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <csignal>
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

/// Whether one of the RGB pixels is of the colour, give or take what blending and rounding make of it.
bool HasPixelOf(const std::string& rgb, Color32 colour) {
    const auto near = [](char byte, std::uint8_t wanted) {
        return std::abs(static_cast<std::uint8_t>(byte) - wanted) <= 24;
    };
    for (size_t at = 0; at + 3 <= rgb.size(); at += 3) {
        if (near(rgb[at], colour.R) && near(rgb[at + 1], colour.G) && near(rgb[at + 2], colour.B)) {
            return true;
        }
    }
    return false;
}

/// Where the controls that a chatter uses are, in window pixels from the top left: read from the same screens laid out
/// at the window's size in this process.
struct Controls {
    Vec2 Accept, ChatButton, Settings, ChangeName, NameInput, NameApply, ChooseAvatar, Star, AvatarApply, Field, Send;
    /// On the left edges of the text fields, where the frame of one that has the keyboard is drawn.
    Vec2 NameInputEdge, FieldEdge;

    static Controls Read() {
        TestApplication game;
        UiDriver ui(game);
        EXPECT_TRUE(game.RunStartup());
        Controls controls{};
        const auto pixel = [&](std::string_view path, Vec2 fraction = Vec2(0.5f)) {
            const Vec2 point = ui.PointOf(path, fraction);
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
        controls.NameInputEdge = pixel("ChangeNamePopup/Input", {0, 0.5f});
        controls.NameApply = pixel("ChangeNamePopup/Apply");
        close("ChangeNamePopup/Input");
        controls.ChooseAvatar = open("SettingsScreen/ChooseAvatar", "AvatarSelectionPopup/Buttons - avatarStar");
        controls.Star = pixel("AvatarSelectionPopup/Buttons - avatarStar/Face");
        controls.AvatarApply = pixel("AvatarSelectionPopup/Apply");
        close("AvatarSelectionPopup/Apply");
        close("SettingsScreen/ChangeName");
        controls.ChatButton = open("MainMenuScreen/Corner/Chat", "UiChatScreen/Panel/Input/SendDisabled");
        controls.Field = pixel("UiChatScreen/Panel/Input/Field");
        controls.FieldEdge = pixel("UiChatScreen/Panel/Input/Field", {0, 0.5f});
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
        // The terms come up over the preloader, and the start-up goes on loading under them before they take clicks.
        return Press(_controls.Accept, "the terms' Accept", 60);
    }
    /// A name of his own and the star avatar, through the settings as a player would.
    bool RenameAndWearTheStar(const std::string& name) {
        _chatName = KovarChatClient::DisplayName(KovarChatClient::DefaultColor, name);
        return Press(_controls.Settings, "the main menu's Settings") &&
               Press(_controls.ChangeName, "the settings' Change name") &&
               Focus(_controls.NameInput, _controls.NameInputEdge, "the name popup's field") && _display.Type(name) &&
               Press(_controls.NameApply, "the name popup's Apply") &&
               Press(_controls.ChooseAvatar, "the settings' Choose avatar") &&
               Press(_controls.Star, "the avatar picker's star") &&
               Press(_controls.AvatarApply, "the avatar picker's Apply") &&
               // The settings take the key once the picker has closed.
               WaitUntilItAnswers(_controls.ChooseAvatar, "the settings' Choose avatar") && _display.Key("Escape");
    }
    /// True once the window has connected.
    bool OpenChat() { return Press(_controls.ChatButton, "the main menu's Chat") && WaitFor("ChatClient: Connected"); }
    bool Say(const std::string& text) {
        return Focus(_controls.Field, _controls.FieldEdge, "the chat's field") && _display.Type(text) &&
               Press(_controls.Send, "the chat's Send");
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
    bool Press(Vec2 control, std::string_view what, int seconds = 30) {
        return WaitUntilItAnswers(control, what, seconds) && _display.Click(control);
    }
    /// True once the control at the point lights up under the pointer and goes back when the pointer leaves: then it is
    /// shown, nothing covers it and it takes clicks. Under load a screen comes late, and a click made before it is lost
    /// or lands on the screen before. Fails the test, saying what it waited for, once the seconds have passed.
    bool WaitUntilItAnswers(Vec2 control, std::string_view what, int seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds * Slowness);
        while (std::chrono::steady_clock::now() < end && _game->IsRunning()) {
            if (!_display.MoveTo(Away)) {
                continue;
            }
            const std::string resting = Settled(control, end);
            if (!resting.empty() && _display.MoveTo(control) && Lights(control, resting, true, end) &&
                _display.MoveTo(Away) && Lights(control, resting, false, end)) {
                return true;
            }
        }
        ADD_FAILURE() << fmt::format("{} did not show {} at ({}, {}) {}", _name, what, control.x, control.y,
                                     _game->IsRunning() ? fmt::format("within {} s", seconds * Slowness)
                                                        : std::string("before the game ended"));
        Picture("missing");
        return false;
    }
    /// Clicks the text field and waits for its frame, which shows that it has the keyboard: keys typed before that are
    /// lost.
    bool Focus(Vec2 field, Vec2 edge, std::string_view what) {
        if (!Press(field, what) || !_display.MoveTo(Away)) {
            return false;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10 * Slowness);
        while (std::chrono::steady_clock::now() < end && _game->IsRunning()) {
            if (HasPixelOf(_display.Pixels(edge), Theme::Accent)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ADD_FAILURE() << fmt::format("{}: {} did not take the keyboard within {} s", _name, what, 10 * Slowness);
        Picture("missing");
        return false;
    }
    /// The pixels at the point once two looks in a row agree; empty if they do not by the end.
    std::string Settled(Vec2 at, std::chrono::steady_clock::time_point end) {
        std::string last = _display.Pixels(at);
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::string seen = _display.Pixels(at);
            if (!seen.empty() && seen == last) {
                return seen;
            }
            last = std::move(seen);
        }
        return {};
    }
    /// True once the pixels at the point differ from the resting ones (lit) or are those again (not lit), and stay so
    /// for a second look. The game draws what the pointer did at its next frame, which a loaded machine can put off for
    /// a second or more, so this looks for a while before it gives up.
    bool Lights(Vec2 at, const std::string& resting, bool lit, std::chrono::steady_clock::time_point end) {
        end = std::min(end, std::chrono::steady_clock::now() + std::chrono::seconds(3 * Slowness));
        while (std::chrono::steady_clock::now() < end) {
            const std::string seen = Settled(at, end);
            if (!seen.empty() && (seen != resting) == lit) {
                return true;
            }
        }
        return false;
    }

    /// Where the pointer rests between looks: a corner with no control that this test works.
    static constexpr Vec2 Away{2, 2};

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
