#include "engine/core/scope_exit.h"
#include "engine/net/network.h"
#include "engine/scene/scenes.h"
#include "foundation/scene_helpers/scene_utils.h"
#include "foundation/startup/menu_initializer.h"
#include "match/connection/battle_starter.h"
#include "match/connection/exit_to_menu_processor.h"
#include "match/connection/loadbalancing/load_balancing_client.h"
#include "match/connection/net_headless_utils.h"
#include "match/connection/net_init_pro.h"
#include "match/net/net_scenes.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/ladder_module.h"
#include "support/free_port.h"
#include "support/stand_in_load_balancer.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/i_gui.h"
#include "ui/match/in_game_settings_screen.h"
#include "ui/menu/level_loading_screen.h"
#include "ui/menu/main_menu_screen.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using Behaviour = StandInLoadBalancer::Behaviour;
using testing::Contains;
using testing::HasSubstr;

// Gives each test a started game that sits in the main menu and is connected to nothing yet. The
// balancer is declared before the game and so outlives it, and the UI driver comes after the game
// it drives.
class ClientRoad : public testing::Test {
protected:
    ClientRoad() {
        EXPECT_TRUE(_game.RunStartup());
        _netInitPro = _game.Resolve<NetInitPro>().Get();
        _netInitPro->LoadBalancing().Port = _balancer.Port();
        NetHeadlessUtils::SetServerPort(FreePort()); // a local host binds it
    }

    // Waits in real time until some text on the screen contains the given one, and returns false
    // if none turns up. It searches all texts, not just those of a dialog, so the wording has to
    // be distinctive.
    bool DialogSays(const std::string& text) {
        return _game.RunInRealTimeUntil([&] {
            return std::ranges::any_of(_ui.Texts(),
                                       [&](const std::string& shown) { return shown.find(text) != std::string::npos; });
        });
    }

    StandInLoadBalancer _balancer;
    // The configuration sends the search for a balancer to this machine; the port follows in the
    // constructor.
    TestApplication _game{{.Config = R"({"LoadBalancingIP": ["127.0.0.1"]})"}};
    UiDriver _ui{_game};
    // Belongs to the game's container; the fixture only keeps the address.
    NetInitPro* _netInitPro = nullptr;
};

TEST_F(ClientRoad, EachBalancerErrorEndsInTheDialogInTheMenu) {
    ASSERT_TRUE(SceneUtils::IsInMainMenu());
    for (const auto code : {MasterServerProtocol::ErrorCode::SERVERS_ARE_FULL,
                            MasterServerProtocol::ErrorCode::COMPATIBLE_MASTER_NOT_FOUND}) {
        // Set before the connection starts, so that the request finds this answer waiting. The
        // dialog's text carries the name of the code, which tells the second round's dialog from
        // the first one's.
        _balancer.Answer(Behaviour::Error, {}, code);
        _netInitPro->AutoConnectToLoadBalancing();
        ASSERT_TRUE(DialogSays("Unable to connect: " + MasterServerProtocol::ErrorCodeName(code)))
            << _ui.Texts().size();
        EXPECT_EQ(Logged("Something went really wrong"), 1);
        // The failed attempt has to let go of the balancer, or the next round would begin with a
        // connection still open.
        EXPECT_FALSE(_netInitPro->LoadBalancing().HasConnection());
    }
}

TEST_F(ClientRoad, AnAnswerStartsAClientOnTheGivenServer) {
    _balancer.Answer(Behaviour::Answer, {"127.0.0.1", 7777, Guid::New(), "Test_Shooting"});
    _netInitPro->AutoConnectToLoadBalancing();
    // The test starts no game server on port 7777. It waits for the client to start towards the
    // given address, not for it to join.
    ASSERT_TRUE(_game.RunInRealTimeUntil([&] { return net::Network::Current().IsClient(); }));
    EXPECT_EQ(_netInitPro->ServerAddress(), "127.0.0.1");
    EXPECT_EQ(Logged("RequestServerResponse: 127.0.0.1 7777"), 1);
    // The cast is unchecked and relies on the server request being the first message the balancer
    // got; at() throws if there was none.
    const auto& request = static_cast<const MasterServerProtocol::RequestServer&>(*_balancer.Received().at(0));
    EXPECT_EQ(request.MatchmakingData, R"({"tier":"1"})");
    net::Network::Current().Shutdown();
}

TEST_F(ClientRoad, AMistypedAddressLeadsBackWithTheDialog) {
    // Three parts instead of four, and 300 is more than a part can hold. The balancer's answer
    // itself is in order, so the failure comes from the client's attempt to connect.
    _balancer.Answer(Behaviour::Answer, {"300.1.1", 7777, Guid::New(), "Test_Shooting"});
    _game.Resolve<IGui>()->Close<MainMenuScreen>(); // as the start of a match does
    _netInitPro->AutoConnectToLoadBalancing();
    ASSERT_TRUE(DialogSays("Unable to connect: Connection failed"));
    EXPECT_TRUE(_game.Resolve<IGui>()->IsScreenActive<MainMenuScreen>()) << "the menu is back under the dialog";
    // Back in the state from which a mode can be chosen, with no network left running, so the
    // player can try again.
    EXPECT_EQ(_netInitPro->CurrentState(), NetInitPro::State::SelectMode);
    EXPECT_FALSE(net::Network::Current().IsRunning());
    Logged("Not an IPv4 address");
}

TEST_F(ClientRoad, ANewPlayerPlaysOnALocalHostAndComesBackToPlayAgain) {
    ASSERT_TRUE(_game.Resolve<IGui>()->Get<MainMenuScreen>());
    // A fresh profile has no victories, which is below what an online match asks for, so the game
    // hosts the match itself and ends up as a server.
    _game.Resolve<BattleStarter>()->StartBattle();
    ASSERT_TRUE(_game.Resolve<IGui>()->Get<LevelLoadingScreen>());
    EXPECT_FALSE(_game.Resolve<IGui>()->Get<MainMenuScreen>());
    ASSERT_TRUE(_game.RunInRealTimeUntil([&] { return net::Network::Current().IsServer(); }));
    EXPECT_EQ(Logged("BattleStarter: PlayerVictoryCount isn't big enough: 0"), 1);

    const auto exit = _game.Resolve<ExitToMenuProcessor>();
    _game.RunSeconds(3);
    exit->ExitToMenu(false, ExitToMenuProcessor::PostExitScreens::None);
    // A second request while the first is under way, as when two causes to leave coincide; the
    // exit still has to come to its end.
    exit->ExitToMenu(true, ExitToMenuProcessor::PostExitScreens::None);
    EXPECT_TRUE(exit->ExitInProgress());
    // The loading screen alone covers the way back: the start-up's preloader would stand in front of it.
    bool preloaderShown = false;
    // Runs as a side check on each poll of the waits below. It returns false so that the || goes
    // on to the real condition, and it has to stand first there, or a true condition would skip
    // it. Once seen, the preloader stays noted.
    const auto preloaderSeen = [&] {
        preloaderShown = preloaderShown || Scenes::FindObject("Preloader");
        return false;
    };
    ASSERT_TRUE(_game.RunUntil([&] { return preloaderSeen() || !exit->ExitInProgress(); }));
    EXPECT_FALSE(net::Network::Current().IsRunning());
    EXPECT_EQ(Scenes::Active().Name(), "main_menu");
    // The exit is over before the loading screen has gone, so the watch for the preloader goes on
    // until the screen closes.
    ASSERT_TRUE(_game.RunUntil([&] { return preloaderSeen() || !_game.Resolve<IGui>()->Get<LevelLoadingScreen>(); }))
        << "the screen fades out and closes";
    EXPECT_FALSE(preloaderShown);

    // A second battle shows that the way back left nothing behind that would block a start.
    _game.Resolve<BattleStarter>()->StartBattle();
    ASSERT_TRUE(_game.RunInRealTimeUntil([&] { return net::Network::Current().IsServer(); })) << "a further start";
    net::Network::Current().Shutdown();
    Logged("");
}

TEST_F(ClientRoad, AnExperiencedPlayerWithoutAFastBalancerPlaysOffline) {
    // Four victories get the player past the check that kept the new one on a local host, so the
    // quality of the connection decides next.
    _game.Resolve<ISharedLogic>()->GetModule<LadderModule>()->PlayerVictoryCount.Set(4);
    _netInitPro->LoadBalancing().MaxPing = 0; // no ping is fast enough
    ASSERT_FALSE(_netInitPro->IsConnectionGood());
    _game.Resolve<BattleStarter>()->StartBattle();
    ASSERT_TRUE(_game.RunInRealTimeUntil([&] { return net::Network::Current().IsServer(); }));
    EXPECT_EQ(Logged("BattleStarter: _netInitPro.IsConnectionGood: False"), 1);
    // The game hosts the match without having asked the balancer for a server.
    EXPECT_TRUE(_balancer.Received().empty());
    net::Network::Current().Shutdown();
    Logged("");
}

TEST_F(ClientRoad, TheDebugStartMenuConnectsToATypedAddress) {
    EXPECT_THAT(_ui.Texts(), testing::Not(Contains("Client"))) << "drawn only in its own scene";
    Scenes::Load(NetScenes::NetPro);
    ASSERT_TRUE(_game.RunUntil([&] { return std::ranges::count(_ui.Texts(), "Client") == 1; }));
    EXPECT_THAT(_ui.Texts(), testing::IsSupersetOf({"Auto (loadbalancing)", "Server"}));
    ASSERT_TRUE(_ui.TapText("Client"));
    // Tapping the button changes what the menu draws, so the test waits for the address field's
    // label before it goes on.
    ASSERT_TRUE(_game.RunUntil([&] {
        return std::ranges::any_of(_ui.Texts(), [](const std::string& text) { return text.starts_with("Server IP"); });
    })) << testing::PrintToString(_ui.Texts());
    // Nothing is typed here, so the connection uses the address the field already holds.
    ASSERT_TRUE(_ui.TapText("Connect"));
    ASSERT_TRUE(_game.RunUntil([&] { return net::Network::Current().IsClient(); }));
    EXPECT_EQ(_netInitPro->CurrentState(), NetInitPro::State::Started);
    net::Network::Current().Shutdown();
    Logged("");
}

TEST_F(ClientRoad, AnIdlePlayerSentOutFindsTheWarningAsTheMenusOpenDialogue) {
    // The agreement lies over the menu of a fresh profile and is accepted first, so that the
    // dialogue found later is the warning and not this one.
    ASSERT_TRUE(_ui.Tap("AgreementPopup/Dialog/Buttons/Accept"));
    ASSERT_TRUE(_game.Resolve<IGui>()->Show<InGameSettingsScreen>()); // left open when the kick came
    const auto exit = _game.Resolve<ExitToMenuProcessor>();
    exit->ExitToMenu(false, ExitToMenuProcessor::PostExitScreens::AFK);
    ASSERT_TRUE(DialogSays("You were away for too long"));
    // The exit closes screens left over from the match, or the settings would still be open in the
    // menu.
    EXPECT_FALSE(_game.Resolve<IGui>()->Get<InGameSettingsScreen>());
    const Handle<MainMenuScreen> menu = _game.Resolve<IGui>()->Get<MainMenuScreen>();
    ASSERT_TRUE(menu);
    // The menu has to know the warning as its own open dialogue; showing the box on the screen
    // alone would not be enough.
    ASSERT_TRUE(menu->DialogueWindow);
    EXPECT_TRUE(menu->DialogueWindow->Object().GetComponent<MessageBoxScreen>());
    ASSERT_TRUE(_ui.Tap("MessageBoxScreen/Buttons/A"));
    // Gives the box time to close after the tap.
    _game.RunSeconds(0.5);
    EXPECT_FALSE(_game.Resolve<IGui>()->Get<MessageBoxScreen>());
}

// A new player's first local matches go through the first, the third and the second map, of those that the
// configuration lists.
TEST(NewPlayersMaps, AreTheFirstThirdAndSecondMapInThatOrder) {
    // The second row lists the port before the station and still expects the station first. The
    // list only says which maps are available; the fixed order decides, and a map that is not
    // listed, here the old town, is passed over.
    const struct {
        const char* Config;
        std::vector<std::string> Maps;
    } cases[] = {
        {"{}", {"de_oldtown", "de_station", "de_port"}},
        {R"({"MapList": ["de_port", "de_station"]})", {"de_station", "de_port"}},
    };
    for (const auto& [config, maps] : cases) {
        SCOPED_TRACE(config);
        TestApplication game({.Config = config});
        ASSERT_TRUE(game.RunStartup());
        const auto exit = game.Resolve<ExitToMenuProcessor>();
        std::vector<std::string> played;
        for (int matches = 0; matches < static_cast<int>(maps.size()); ++matches) {
            // Defeats stand in for matches already played: 0 gives the first map of the order, 1
            // the next one and 2 the last.
            game.Resolve<ISharedLogic>()->GetModule<LadderModule>()->PlayerDefeatCount.Set(matches);
            // Each match gets a free port of its own, so it does not depend on the previous one
            // having been released.
            NetHeadlessUtils::SetServerPort(FreePort());
            game.Resolve<BattleStarter>()->StartBattle();
            ASSERT_TRUE(game.RunInRealTimeUntil([&] { return net::Network::Current().IsServer(); }));
            // Read while the match is still running, before the exit leads back to the menu.
            played.push_back(game.Resolve<NetInitPro>()->Map());
            exit->ExitToMenu(false, ExitToMenuProcessor::PostExitScreens::None);
            // The next battle starts from the menu, so the exit has to be complete before the loop
            // goes round.
            ASSERT_TRUE(game.RunUntil([&] { return !exit->ExitInProgress(); }));
        }
        EXPECT_EQ(played, maps);
        Logged("");
    }
}

TEST(DebugAutoStart, AGameWithASceneNamedStartsAServerOnItAtOnce) {
    // Static and read during the start-up, so it is set before the game runs.
    NetInitPro::DebugAutoStartServerOnSceneName = "Test_Shooting";
    // Clears the name even when an ASSERT leaves the test early; otherwise later games in this
    // process would start a server too. Being declared before the game, it runs after the game is
    // gone.
    const ScopeExit reset([] { NetInitPro::DebugAutoStartServerOnSceneName.clear(); });
    TestApplication game;
    NetHeadlessUtils::SetServerPort(FreePort());
    ASSERT_TRUE(game.RunStartup());
    ASSERT_TRUE(game.RunUntil([] { return Scenes::Active().Name() == "Test_Shooting"; }));
    EXPECT_TRUE(net::Network::Current().IsServer());
    net::Network::Current().Shutdown();
    Logged("");
}

TEST(BotClient, LeavesAMatchWithoutAProfile) {
    TestApplication bot({.Arguments = {"-batchmode", "-nographics", "-bot"}});
    ASSERT_TRUE(bot.RunStartup());
    const auto exit = bot.Resolve<ExitToMenuProcessor>();
    // Asks for the idle warning after the exit, the case in which a player with a menu would be
    // shown a dialog.
    exit->ExitToMenu(false, ExitToMenuProcessor::PostExitScreens::AFK);
    ASSERT_TRUE(bot.RunUntil([&] { return !exit->ExitInProgress(); }));
    EXPECT_EQ(Scenes::Active().Name(), "main_menu");
    // The bot reaches the menu scene without the object that sets the menu up, and no profile
    // logic is registered, so the exit has to manage without resolving either.
    EXPECT_FALSE(Scenes::FindComponent<MenuInitializer>());
    EXPECT_FALSE(ContainerHolder::Container().IsRegistred<ISharedLogic>());
    Logged("");
}

} // namespace
} // namespace kovar
