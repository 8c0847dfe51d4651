/*
 * Starts the application twice in one data folder, against a chat server that lives in the test
 * and outlasts both starts. The first start must write a profile and log in; the second finds that
 * file overwritten and must write the same profile again. The messages the server gathered are
 * examined at the end.
 */
#include "engine/io/files.h"
#include "social/chat/chat_protocol.h"
#include "support/folders.h"
#include "support/log_watch.h"
#include "support/stand_in_chat_server.h"
#include "support/test_application.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace kovar {
namespace {

// Given to the server and, through the configuration, to the client; both need the same key to
// understand each other.
constexpr const char* KeyHex = "00112233445566778899aabbccddeeff";

TEST(SuperSimpleExample, KeepsItsProfileInItsFileAndJoinsTheMainRoom) {
    StandInChatServer server(net::XteaCipher::KeyFromHex(KeyHex));
    ASSERT_TRUE(server.Start());
    const TemporaryFolder data;
    const std::filesystem::path save = data.Path() / "save.bin";
    const TestApplicationSetup setup{
        .Arguments = {"-scene", "SuperSimpleExample"},
        .Config = fmt::format(R"({{"ChatServerAddress": "127.0.0.1", "ChatServerPort": {}, "ChatMessageKey": "{}"}})",
                              server.Port(), KeyHex),
        .DataFolder = data.Path()};
    // Counts over the server's whole life, so the second start is awaited with 2, while the
    // connection message is expected once in each round.
    const auto logins = [&] {
        return std::ranges::count(server.Received(), chat::CommandType::ClientLoginInform,
                                  &chat::ChatProtocol::CommandType);
    };
    std::string written;
    // The second start finds a damaged file, says so and begins again.
    for (const bool damaged : {false, true}) {
        if (damaged) {
            // Must happen before the application is created, which reads the file as it starts.
            Files::WriteAtomically(save, "not a profile");
        }
        TestApplication game(setup);
        ASSERT_TRUE(game.RunInRealTimeUntil([&] { return logins() == (damaged ? 2 : 1); }));
        ASSERT_TRUE(game.RunInRealTimeUntil([&] { return Logged("ChatClient: Connected") == 1; }));
        EXPECT_EQ(Logged("is damaged"), damaged ? 1 : 0);
        const std::string profile = Files::Read(save);
        EXPECT_FALSE(profile.empty());
        if (damaged) {
            EXPECT_EQ(profile, written) << "the same new profile as at the first start";
        }
        written = profile;
    }
    const std::vector<chat::ChatProtocol> received = server.Received();
    ASSERT_FALSE(received.empty());
    const chat::ChatProtocol& login = received.front();
    EXPECT_EQ(login.CommandType, chat::CommandType::ClientLoginInform);
    EXPECT_EQ(login.ChannelName, "main");
    ASSERT_TRUE(login.ClientInfo);
    EXPECT_EQ(login.ClientInfo->Name, "QWE_PlayerName");
}

} // namespace
} // namespace kovar
