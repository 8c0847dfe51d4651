/*
 * Plays through the main menu in a whole running application, finding controls by their path and
 * using taps, keys and finger moves as a player would. The fixture starts the application and
 * accepts the agreement, so its tests begin with the menu open. Tests about a second start build
 * their own applications over one shared data folder instead. Results are read from the screens as
 * well as from the state behind them: stored settings, shared logic, the network and the log.
 * Tests that start a match shut the network down before they end.
 */
#include "engine/audio/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/toggle.h"
#include "engine/input/input.h"
#include "engine/net/network.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/services/browser.h"
#include "foundation/settings/player_settings.h"
#include "match/connection/net_headless_utils.h"
#include "match/net/net_scenes.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/advertisement_bonus_module.h"
#include "sharedlogic/modules/analytics_module.h"
#include "sharedlogic/modules/player_identity.h"
#include "social/ads/ads_manager.h"
#include "support/folders.h"
#include "support/free_port.h"
#include "support/log_watch.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/gui.h"
#include "ui/framework/kit/kit.h"
#include "ui/framework/main_menu_state.h"
#include "ui/menu/loading_screen.h"
#include "ui/menu/main_menu_screen.h"
#include "ui/menu/player_card.h"
#include "ui/menu/rate_us_screen.h"
#include "ui/menu/settings_screen.h"
#include "ui/menu/survey_screen.h"
#include "ui/menu_scene/user_swipe_controller.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kovar {
namespace {

using testing::IsEmpty;

// Gives a test a started application with the agreement already accepted. The ASSERT macros cannot
// be used in a constructor, so a failed start is recorded with EXPECT and the test body still
// runs.
class MainMenuTestBase : public testing::Test {
protected:
    MainMenuTestBase() {
        EXPECT_TRUE(_game.RunStartup());
        EXPECT_TRUE(_ui.AcceptAgreement());
    }

    Gui& Screens() { return *_game.Resolve<Gui>().Get(); }
    // Recognises the box by its second button, "Yes", so any other message box with a button B
    // would count as the exit box too.
    bool ExitBoxShown() { return _ui.IsShown("MessageBoxScreen/Buttons/B"); }

    // Declared before the driver, which is built from it; members are destroyed in reverse, so the
    // driver also goes first.
    TestApplication _game;
    UiDriver _ui{_game};
};

class MainMenu : public MainMenuTestBase {};

TEST_F(MainMenu, ShowsAtStartBehindAFadingPreloaderThatLetsClicksThrough) {
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Battle"));
    EXPECT_TRUE(_ui.IsReachable("MainMenuScreen/Battle"));
    EXPECT_TRUE(_ui.IsShown("Preloader/Logo"));
    EXPECT_EQ(MainMenuStateViewSwitcher::CurrentState(), MainMenuState::MainBackground);
    EXPECT_FALSE(MainMenuScreen::FirstLaunch());
    EXPECT_FALSE(_ui.IsShown("MainMenuScreen/HideGui")); // only in video-making mode
    const Handle<Scene> background = Scenes::Find(NetScenes::BackgroundSceneMenu);
    ASSERT_TRUE(background);
    EXPECT_TRUE(Scenes::FindObject("MenuCamera"));
    EXPECT_TRUE(Scenes::FindObject("Map/Scenery"));
    EXPECT_FALSE(Scenes::FindObject("Map/SpawnPoints")) << "the backdrop is only a picture";
    // The half second beyond the fade leaves room for the preloader to be removed after its last
    // faded frame.
    _game.RunSeconds(LoadingScreen::FadeSeconds + 0.5);
    EXPECT_FALSE(_ui.IsShown("Preloader/Logo"));
    EXPECT_THAT(_ui.TextFaults({"Kovar"}), IsEmpty());
}

TEST_F(MainMenu, EscapeDoesOneThingAtATime) {
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Battle"));
    _ui.Press(KeyCode::Escape);
    ASSERT_TRUE(ExitBoxShown());
    EXPECT_EQ(_ui.TextOf("MessageBoxScreen/Title"), "Leave?");
    EXPECT_THAT(_ui.TextFaults({"Kovar"}), IsEmpty());
    ASSERT_TRUE(_ui.EscapeCloses("MessageBoxScreen/Buttons/B"));

    // The box is closed in two ways, by Escape above and by its "No" button here, and must open
    // again after each.
    _ui.Press(KeyCode::Escape);
    ASSERT_TRUE(ExitBoxShown());
    ASSERT_TRUE(_ui.Tap("MessageBoxScreen/Buttons/A")); // "No"
    ASSERT_TRUE(_ui.WaitUntilGone("MessageBoxScreen/Buttons/B"));

    // A dialog of another screen takes the key, and the exit box stays closed.
    const Handle<MessageBoxScreen> rating = Screens().Show<MessageBoxScreen>(GuiScreenType::Dialog);
    ASSERT_TRUE(rating);
    rating->Setup("Rate", "", "Later", {}, MessageBoxButtonOptions::Green, {}, {}, {}, nullptr, true);
    // The new dialog gets two frames before the key arrives, so that Escape meets a dialog already
    // on the screen.
    _game.RunFrames(2);
    _ui.Press(KeyCode::Escape);
    _game.RunFrames(3);
    // The rating dialog and the exit box are the same screen type, so this one check proves two
    // things: Escape closed the rating, and the same press did not bring up the exit box in its
    // place.
    EXPECT_FALSE(Screens().AnyVisibleDialog());
    // Passes both when the closed screen is gone and when it is kept but inactive.
    EXPECT_FALSE(Screens().Get<MessageBoxScreen>() && Screens().Get<MessageBoxScreen>()->Object().IsActive());
    EXPECT_FALSE(_game.ExitCode());

    _ui.Press(KeyCode::Escape);
    ASSERT_TRUE(ExitBoxShown());
    ASSERT_TRUE(_ui.Tap("MessageBoxScreen/Buttons/B")); // "Yes"
    EXPECT_EQ(_game.ExitCode(), 0);
}

TEST_F(MainMenu, TheCinematicBehindFollowsGesturesOnlyWhileNothingCoversTheMenu) {
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Battle"));
    // The controller is searched for in the loaded scenes and may turn up later than the menu's
    // buttons, so its handle is taken only once the search has succeeded.
    ASSERT_TRUE(_game.RunUntil([] { return static_cast<bool>(Scenes::FindComponent<UserSwipeController>()); }));
    _game.RunSeconds(LoadingScreen::FadeSeconds + 0.5); // the preloader takes every touch while it fades
    const Handle<UserSwipeController> swipes = Scenes::FindComponent<UserSwipeController>();
    int heard = 0;
    swipes->onSwipe.Subscribe(swipes.Get(), [&](SwipeDirections) { ++heard; });
    // Makes the same gesture twice, by finger and by key, so one call adds 2 to the count when the
    // menu is in front and nothing when it is covered. Both ways have to be blocked by a covering
    // screen.
    const auto swipeRight = [&] {
        const Vec2 from(200, 40); // beside the menu's buttons, over the scene
        _ui.FingerDown(0, from);
        // The finger travels 60, 120, 180 and then 240 units to the right, yet the whole touch may
        // count as one swipe only.
        for (int step = 1; step <= 4; ++step) {
            _ui.FingerMove(0, from + Vec2(60.0f * static_cast<float>(step), 0));
        }
        _ui.FingerUp(0);
        _ui.Press(KeyCode::RightArrow);
    };
    swipeRight();
    EXPECT_EQ(heard, 2) << "the finger and the key";

    ASSERT_TRUE(_ui.Tap("MainMenuScreen/Settings"));
    ASSERT_TRUE(_ui.WaitFor("SettingsScreen/Sound/Switch"));
    swipeRight();
    EXPECT_EQ(heard, 2) << "under the settings";
    ASSERT_TRUE(_ui.EscapeCloses("SettingsScreen/Sound"));

    _ui.Press(KeyCode::Escape);
    ASSERT_TRUE(ExitBoxShown());
    swipeRight();
    EXPECT_EQ(heard, 2) << "under the exit box";
    ASSERT_TRUE(_ui.EscapeCloses("MessageBoxScreen/Buttons/B"));

    // The count goes from 2 to 4, which shows that the two covered attempts were dropped and not
    // saved up for later.
    swipeRight();
    EXPECT_EQ(heard, 4) << "in front again";
}

TEST_F(MainMenu, BattleStartsALocalMatch) {
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Battle"));
    EXPECT_EQ(Audio::CurrentPlaylist(), "menu");
    // The port has to be set before the taps that lead to hosting, because the server binds to it
    // when the match starts.
    NetHeadlessUtils::SetServerPort(FreePort());
    ASSERT_TRUE(_ui.Tap("MainMenuScreen/Battle"));
    // A new player may first earn the battle cash; declining goes straight into the match.
    ASSERT_TRUE(_ui.WaitFor("AdsOfferPopUp/Buttons/Cancel"));
    // The offer alone starts nothing: until it is answered there is no server and the menu's music
    // plays on.
    EXPECT_FALSE(net::Network::Current().IsServer());
    EXPECT_EQ(Audio::CurrentPlaylist(), "menu");
    ASSERT_TRUE(_ui.Tap("AdsOfferPopUp/Buttons/Cancel"));
    ASSERT_TRUE(_game.RunInRealTimeUntil([] { return net::Network::Current().IsServer(); }));
    EXPECT_EQ(Audio::CurrentPlaylist(), "") << "the match's start ends the menu's music";
    // Declining must leave the bonus off; the test of the watched video checks the opposite
    // outcome of the same offer.
    EXPECT_FALSE(_game.Resolve<AdvertisementBonusModule>()->BattleCashBonusActive.Value());
    EXPECT_EQ(Logged("BattleStarter: PlayerVictoryCount isn't big enough: 0"), 1);
    // The network is reached through a static accessor and not through the fixture, so the host is
    // shut down here before the test ends.
    net::Network::Current().Shutdown();
    Logged("");
}

TEST_F(MainMenu, ALocalHostWhosePortIsTakenHostsOnTheNextOne) {
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Battle"));
    const std::uint16_t port = FreePort();
    // A datagram socket holds its port from the moment it is bound, with no listening needed, so
    // this is enough to make the port taken.
    const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Zeroing the structure leaves the address at INADDR_ANY, which claims the port on all local
    // IPv4 interfaces; the port itself must be in network byte order, hence htons.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    NetHeadlessUtils::SetServerPort(port);
    ASSERT_TRUE(_ui.Tap("MainMenuScreen/Battle"));
    ASSERT_TRUE(_ui.Tap("AdsOfferPopUp/Buttons/Cancel"));
    // The outcome is kept and asserted only after the socket is closed. An ASSERT at this point
    // would leave the function on failure and skip the close.
    const bool hosting = _game.RunInRealTimeUntil([] { return net::Network::Current().IsServer(); });
    ::close(holder);
    ASSERT_TRUE(hosting);
    // After the retry the helper must report the port really used. The test asks only for a
    // different one, not for the number that follows.
    EXPECT_NE(NetHeadlessUtils::ServerPort(), port);
    // One failed bind in the log means that the first attempt met the held port and the second
    // succeeded.
    EXPECT_EQ(Logged("The network cannot bind"), 1);
    net::Network::Current().Shutdown();
    Logged("");
}

TEST_F(MainMenu, ThePlayerCardFollowsTheProfileAndOpensTheSettings) {
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Player"));
    const Handle<PlayerIdentity> identity = _game.Resolve<ISharedLogic>()->GetModule<PlayerIdentity>();
    // Compared with the module's own value, so the test does not depend on which name a new player
    // is given.
    EXPECT_EQ(_ui.TextOf("MainMenuScreen/Player/Name"), identity->PlayerName.Value());
    EXPECT_EQ(_ui.TextOf("MainMenuScreen/Player/League/Label"), "Iron");
    EXPECT_FALSE(_ui.IsShown("MainMenuScreen/Player/Unclaimed"));
    // The rename goes through the shared logic and never touches the card, so the new text proves
    // that the card follows the profile. The two frames give it time to refresh.
    SharedLogicCommand::PlayerIdentity::SetPlayerName("Wren");
    _game.RunFrames(2);
    EXPECT_EQ(_ui.TextOf("MainMenuScreen/Player/Name"), "Wren");
    ASSERT_TRUE(_ui.Tap("MainMenuScreen/Player"));
    EXPECT_TRUE(_ui.WaitFor("SettingsScreen/Sound/Switch"));
}

// Builds a bare card outside the menu and gives it the two count labels by hand. The counts must
// show at zero first and then follow each match result that the shared logic processes.
TEST_F(MainMenu, ACardWithVictoryAndDefeatLabelsCountsThem) {
    Handle<Label> victories;
    Handle<Label> defeats;
    Instantiate([&](SceneObject& root) {
        auto& card = root.Add<PlayerInfo>();
        // The chained assignment puts one label both into the card's field and into the local
        // handle that is read later.
        victories = card.VictoryCount = kit::Node(root).AddLabel("Victories");
        defeats = card.DefeatCount = kit::Node(root).AddLabel("Defeats");
    });
    _game.RunFrames(2);
    EXPECT_EQ(victories->Text, "Побед: 0");
    // The first argument tells a victory from a defeat: two calls with true and one with false
    // must read as 2 and 1.
    SharedLogicCommand::LadderModule::ProcessMatchResults(true, 0);
    SharedLogicCommand::LadderModule::ProcessMatchResults(true, 0);
    SharedLogicCommand::LadderModule::ProcessMatchResults(false, 0);
    _game.RunFrames(1);
    EXPECT_EQ(victories->Text, "Побед: 2");
    EXPECT_EQ(defeats->Text, "Поражений: 1");
}

TEST_F(MainMenu, SettingsApplyAtOnceKeepNoneOfTheirOwnAndEscapeGoesBack) {
    ASSERT_TRUE(_ui.Tap("MainMenuScreen/Settings"));
    ASSERT_TRUE(_ui.WaitFor("SettingsScreen/Sound/Switch"));
    EXPECT_THAT(_ui.TextFaults({"Kovar"}), IsEmpty());
    // A first start: sound and music on, medium quality, 60 frames a second, automatic fire, sensitivity 1.
    EXPECT_TRUE(_ui.Get<Toggle>("SettingsScreen/Sound/Switch").IsOn());
    EXPECT_TRUE(_ui.Get<Toggle>("SettingsScreen/Music/Switch").IsOn());
    EXPECT_TRUE(_ui.Get<Toggle>("SettingsScreen/Quality/QualityMedium").IsOn());
    EXPECT_TRUE(_ui.Get<Toggle>("SettingsScreen/FrameRate/Fps60").IsOn());
    EXPECT_TRUE(_ui.Get<Toggle>("SettingsScreen/Shooting/AutoShooting").IsOn());
    // The text is a percentage of the range: (1 - 0.1) / (3 - 0.1) is 0.3103, shown as 31.
    EXPECT_EQ(_ui.TextOf("SettingsScreen/Sensitivity/Value"), "31"); // 1 on the scale of 0.1 to 3

    ASSERT_TRUE(_ui.Tap("SettingsScreen/Sound/Switch"));
    // Read straight after the tap, with the screen still open: there is no confirming step, and
    // the sound bus has to be muted by the same tap.
    EXPECT_FALSE(PlayerSettings::SoundOn());
    EXPECT_TRUE(Audio::IsBusMuted(PlayerSettings::SOUNDSBUS));
    ASSERT_TRUE(_ui.Tap("SettingsScreen/FrameRate/Fps30"));
    EXPECT_TRUE(PlayerSettings::FpsLimitEnabled());
    EXPECT_EQ(Engine::Current().TargetFrameRate, 30);
    // The frame rates exclude each other, so choosing 30 must also switch the 60 toggle off.
    EXPECT_FALSE(_ui.Get<Toggle>("SettingsScreen/FrameRate/Fps60").IsOn());
    ASSERT_TRUE(_ui.Tap("SettingsScreen/Shooting/ManualShooting"));
    EXPECT_TRUE(PlayerSettings::ManualShooting());
    ASSERT_TRUE(_ui.Tap("SettingsScreen/Quality/QualityHigh"));
    // Quality is stored as a number, and the high choice is 2.
    EXPECT_EQ(PlayerSettings::Quality(), 2);
    ASSERT_TRUE(_ui.Tap("SettingsScreen/Sensitivity/Increase"));
    // One tap on Increase adds 0.1, from the starting 1 to 1.1.
    EXPECT_FLOAT_EQ(PlayerSettings::Sensitivity(), 1.1f);

    ASSERT_TRUE(_ui.EscapeCloses("SettingsScreen/Sound"));
    EXPECT_TRUE(_ui.IsShown("MainMenuScreen/Battle"));
    EXPECT_FALSE(ExitBoxShown()) << "one Escape did two things";

    // Shown again, the screen reads what is stored.
    ASSERT_TRUE(_ui.Tap("MainMenuScreen/Settings"));
    ASSERT_TRUE(_ui.WaitFor("SettingsScreen/Sound/Switch"));
    EXPECT_FALSE(_ui.Get<Toggle>("SettingsScreen/Sound/Switch").IsOn());
    EXPECT_TRUE(_ui.Get<Toggle>("SettingsScreen/Shooting/ManualShooting").IsOn());
    // The first visit was left with Escape, this one with the Back button, so both ways out are
    // covered.
    ASSERT_TRUE(_ui.Tap("SettingsScreen/Back"));
    ASSERT_TRUE(_ui.WaitUntilGone("SettingsScreen/Sound"));
}

// Starts two applications one after the other on the same data folder. The first must ask for the
// agreement and hold the player there until it is accepted; the second must find the stored answer
// and go straight to the menu.
TEST(Agreement, IsAskedOnceOnADeviceCanOnlyBeAcceptedAndShowsOnlyLinksThatHaveAnAddress) {
    // Lives outside both blocks, so what the first application stored is still there for the
    // second.
    const TemporaryFolder folder;
    const std::filesystem::path& data = folder.Path();
    std::vector<std::string> opened;
    {
        // Only the address of the terms is configured. That is why the Terms link can be tapped
        // below while the Privacy link must be hidden.
        TestApplication game({.Config = R"({"TermsOfUseUrl": "https://example.org/terms"})", .DataFolder = data});
        UiDriver ui(game);
        ASSERT_TRUE(game.RunStartup());
        // Takes over the opening of links, so the address lands in the list and can be compared.
        Browser::Redirect([&](const std::string& address) { opened.push_back(address); });
        ASSERT_TRUE(ui.WaitFor("AgreementPopup/Accept"));
        // It comes while the preloader fades, and lies over it, as the menu lies under it.
        ASSERT_TRUE(ui.IsShown("Preloader/Logo"));
        const int preloader = ui.Get<Canvas>("Preloader").SortOrder;
        EXPECT_GT(ui.Find("AgreementPopup")->Root().GetComponent<Canvas>()->SortOrder, preloader);
        EXPECT_LT(ui.Find("MainMenuScreen")->Root().GetComponent<Canvas>()->SortOrder, preloader);
        EXPECT_THAT(ui.TextFaults({"Kovar"}), IsEmpty());
        EXPECT_FALSE(ui.IsShown("AgreementPopup/Privacy"));
        ASSERT_TRUE(ui.Tap("AgreementPopup/Terms"));
        EXPECT_THAT(opened, testing::ElementsAre("https://example.org/terms"));
        // The menu is already there under the agreement, so the check is about being reachable and
        // not about being shown.
        EXPECT_FALSE(ui.IsReachable("MainMenuScreen/Battle"));
        ui.Press(KeyCode::Escape);
        // A few frames let the key take effect, so a popup that closed late or an exit box that
        // opened late would still be noticed.
        game.RunFrames(3);
        EXPECT_TRUE(ui.IsShown("AgreementPopup/Accept"));
        EXPECT_FALSE(ui.IsShown("MessageBoxScreen/Buttons/B")) << "Escape reached the menu under the agreement";
        ASSERT_TRUE(ui.Tap("AgreementPopup/Accept"));
        ASSERT_TRUE(ui.WaitUntilGone("AgreementPopup/Accept"));
        EXPECT_TRUE(ui.IsReachable("MainMenuScreen/Battle"));
        // The frame after the quit lets the application act on it before it is destroyed and the
        // next one opens the same folder.
        game.Quit(0);
        game.RunFrames(1);
    }
    {
        TestApplication game({.DataFolder = data});
        UiDriver ui(game);
        ASSERT_TRUE(game.RunStartup());
        ASSERT_TRUE(ui.WaitFor("MainMenuScreen/Battle"));
        EXPECT_FALSE(ui.IsShown("AgreementPopup/Accept"));
    }
}

TEST_F(MainMenu, TheSurveyCountsTheFirstAnswerWarnsBeforeLeavingAndIsOfferedUntilPassed) {
    // Its button wears a ticked box: a question mark reads as help.
    const SpritePtr& icon = _ui.Get<ImageView>("MainMenuScreen/Survey/Icon").Source;
    ASSERT_TRUE(icon);
    // The sprite's content is a variant; get_if gives null when it holds something other than a
    // glyph, and the assertion then stops the test before the pointer is used.
    const char32_t* glyph = std::get_if<char32_t>(&icon->Content);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(static_cast<int>(*glyph), static_cast<int>(Icons::Survey));
    ASSERT_TRUE(_ui.Tap("MainMenuScreen/Survey"));
    ASSERT_TRUE(_ui.WaitFor("SurveyScreen/Intro/Start"));
    EXPECT_THAT(_ui.TextFaults({"Kovar"}), IsEmpty());
    // Leaving is questioned even from the intro, before any answer has been given.
    _ui.Press(KeyCode::Escape);
    ASSERT_TRUE(_ui.WaitFor("SurveyScreen/Warning/Continue"));
    ASSERT_TRUE(_ui.Tap("SurveyScreen/Warning/Continue")); // straight to the questions, also from the intro
    ASSERT_TRUE(_ui.WaitFor("SurveyScreen/Question/Answer1"));
    EXPECT_EQ(_ui.TextOf("SurveyScreen/Question/Text"), "How much fun are the matches?");
    EXPECT_THAT(_ui.TextFaults({"Kovar", "1", "2", "3", "4", "5"}), IsEmpty());

    auto& survey = _ui.Get<SurveyScreen>("SurveyScreen");
    const SurveyScreenQuestionRizuruv& progress = *survey.QeustionRizuruv;
    // The marks filled so far, and the connectors filled so far.
    const auto marks = [&] {
        // Counts the images that pass the given test. A mark counts as filled by its sprite, a
        // connector by its tint, so the two numbers come from what is drawn and not from the
        // stored answers.
        const auto filled = [](const auto& images, const auto& isFilled) {
            return std::ranges::count_if(images, [&](const Handle<ImageView>& image) { return isFilled(*image); });
        };
        return std::pair{
            filled(progress.Elements, [&](const ImageView& mark) { return mark.Source == progress.SpriteFilled; }),
            filled(progress.Connectors, [&](const ImageView& line) { return line.Tint == progress.ColorFilled; })};
    };
    // The long literals match the signed type that count_if returns, so both pairs have the same
    // type when compared.
    EXPECT_EQ(marks(), std::pair(0L, 0L));
    ASSERT_TRUE(_ui.Tap("SurveyScreen/Question/Answer3"));
    // The second tap comes within the pause before the next question. It must change nothing: the
    // answer stays 3 and one mark is filled, not two.
    ASSERT_TRUE(_ui.Tap("SurveyScreen/Question/Answer5"));
    EXPECT_EQ(survey.Questions[0].Answer, 3);
    EXPECT_EQ(marks(), std::pair(1L, 0L));
    // A button that belongs to none of the answers is only logged. The counts in the loop below
    // would be one too high if it had been taken as an answer.
    auto& stranger = Spawn<RatingButton>();
    survey.OnRatingButtonClick(stranger);
    EXPECT_EQ(Logged("Как это случилось вообще?"), 1);
    // Question 0 is answered above, so three remain. With four marks joined by three connectors,
    // answering question 1 gives 2 marks and 1 connector, and answering question 3 gives 4 and 3.
    for (int question = 1; question < 4; ++question) {
        // The next question appears only after the pause; a tap made sooner would still belong to
        // the question already answered.
        _game.RunSeconds(survey.InterquestionPause + 0.1);
        EXPECT_EQ(survey.QuestionPtr, question);
        ASSERT_TRUE(_ui.Tap("SurveyScreen/Question/Answer4"));
        EXPECT_EQ(marks(), std::pair(question + 1L, static_cast<long>(question)));
    }
    _game.RunSeconds(survey.InterquestionPause + 0.1);
    EXPECT_EQ(survey.Phase(), SurveyScreen::Phases::Outro);
    const auto analytics = _game.Resolve<ISharedLogic>()->GetModule<AnalyticsModule>();
    // The survey counts as passed once the outro is reached, before Finish is tapped, so leaving
    // at the outro would not bring the offer back.
    EXPECT_TRUE(analytics->GetSurveyPassed());
    ASSERT_TRUE(_ui.Tap("SurveyScreen/Outro/Finish"));
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Battle"));
    EXPECT_FALSE(_ui.IsShown("MainMenuScreen/Survey"));
    EXPECT_FALSE(ExitBoxShown());
}

// Runs the same steps twice over one folder: the first round changes three settings and quits, the
// second only reads them back.
TEST(Settings, SurviveARestart) {
    const TemporaryFolder folder;
    for (const bool restarted : {false, true}) {
        TestApplication game({.DataFolder = folder.Path()});
        UiDriver ui(game);
        ASSERT_TRUE(game.RunStartup());
        // The second round must not look for the agreement, because the first has stored its
        // acceptance in the folder.
        if (!restarted) {
            ASSERT_TRUE(ui.AcceptAgreement());
        }
        ASSERT_TRUE(ui.Tap("MainMenuScreen/Settings"));
        ASSERT_TRUE(ui.WaitFor("SettingsScreen/Sound/Switch"));
        if (!restarted) {
            ASSERT_TRUE(ui.Tap("SettingsScreen/Sound/Switch"));
            ASSERT_TRUE(ui.Tap("SettingsScreen/Shooting/ManualShooting"));
            ASSERT_TRUE(ui.Tap("SettingsScreen/Sensitivity/Decrease"));
            game.Quit(0);
            game.RunFrames(1);
        } else {
            EXPECT_FALSE(ui.Get<Toggle>("SettingsScreen/Sound/Switch").IsOn());
            EXPECT_TRUE(Audio::IsBusMuted(PlayerSettings::SOUNDSBUS));
            EXPECT_TRUE(ui.Get<Toggle>("SettingsScreen/Shooting/ManualShooting").IsOn());
            EXPECT_FLOAT_EQ(PlayerSettings::Sensitivity(), 0.9f);
            // One step down from 1 is 0.9, and (0.9 - 0.1) / 2.9 is 0.2759, shown as 27.6. The
            // text therefore keeps one decimal, and drops it when it is zero, as in the 31 of a
            // first start.
            EXPECT_EQ(ui.TextOf("SettingsScreen/Sensitivity/Value"), "27.6");
        }
    }
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

// Adds nothing to the base; it groups the tests about advertisements under a suite name of their
// own.
class MainMenuAds : public MainMenuTestBase {};

TEST_F(MainMenuAds, AWatchedBattleCashVideoStartsTheMatchWithTheBonus) {
    NetHeadlessUtils::SetServerPort(FreePort());
    // The short circuit keeps the tap from being tried when the button never appeared.
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Battle") && _ui.Tap("MainMenuScreen/Battle"));
    ASSERT_TRUE(_ui.WaitFor("AdsOfferPopUp/Buttons/Watch"));
    EXPECT_EQ(_ui.TextOf("AdsOfferPopUp/Message"),
              "Watch a short video and get 300$ more in every round of the next match.");
    ASSERT_TRUE(_ui.Tap("AdsOfferPopUp/Buttons/Watch"));
    ASSERT_TRUE(_ui.WaitFor("AdVideoCard/Skip"));
    EXPECT_FALSE(net::Network::Current().IsServer()) << "the match waits for the video";
    // Skip is never tapped, so the video is left to run to its end, and only then may the match
    // start with the bonus on.
    ASSERT_TRUE(_game.RunInRealTimeUntil([] { return net::Network::Current().IsServer(); }));
    EXPECT_TRUE(_game.Resolve<AdvertisementBonusModule>()->BattleCashBonusActive.Value());
    EXPECT_FALSE(_ui.IsShown("AdsOfferPopUp/Buttons/Watch"));
    net::Network::Current().Shutdown();
    Logged("");
}

TEST_F(MainMenuAds, EscapeClosesTheOfferAndALaterVideoStartsNoMatch) {
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Battle") && _ui.Tap("MainMenuScreen/Battle"));
    ASSERT_TRUE(_ui.WaitFor("AdsOfferPopUp/Buttons/Watch"));
    ASSERT_TRUE(_ui.EscapeCloses("AdsOfferPopUp/Buttons/Watch"));
    EXPECT_FALSE(ExitBoxShown()) << "one Escape, one thing";
    const Handle<AdsManager> ads = _game.Resolve<AdsManager>().Get();
    // Reports the end of a video directly to the manager after the offer has been closed. The
    // closed offer must no longer react, or this would start a match nobody asked for.
    ads->OnAdsFinish("beforeBattle", AdShowResult::Skipped);
    // Waits a second so that a match started with a delay would also be caught.
    _game.RunSeconds(1);
    EXPECT_FALSE(net::Network::Current().IsServer());
    Logged("Ad beforeBattle ended");
}

TEST_F(MainMenuAds, AReturnFromTheRewardsTriesAnInterstitialOnceEnoughMatchesArePlayed) {
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Battle"));
    const Handle<AdsManager> ads = _game.Resolve<AdsManager>().Get();
    const Handle<AdvertisementBonusModule> bonus = _game.Resolve<AdvertisementBonusModule>();
    // Covers the menu with the settings and goes back, which makes the menu come to the front
    // again. The frames in between let each change of screen take effect before the next.
    const auto revisit = [this] {
        Screens().Show<SettingsScreen>();
        _game.RunFrames(2);
        Screens().GoBack();
        _game.RunFrames(2);
    };
    AdsManager::SetWantShowInterstitial(true);
    // Three matches are not more than the interval of three.
    for (int match = 0; match < 3; ++match) {
        SharedLogicCommand::LadderModule::ProcessMatchResults(false, 0);
    }
    revisit();
    // An unmet interval leaves the wish standing, so it can be granted on a later return.
    EXPECT_TRUE(AdsManager::WantShowInterstitial());
    EXPECT_FALSE(_ui.IsShown("AdVideoCard/Skip"));
    // The fourth match makes the count greater than three, so the next return shows the video and
    // uses up the wish.
    SharedLogicCommand::LadderModule::ProcessMatchResults(false, 0);
    revisit();
    EXPECT_FALSE(AdsManager::WantShowInterstitial());
    EXPECT_TRUE(_ui.WaitFor("AdVideoCard/Skip"));
    EXPECT_EQ(bonus->InterstitialRizuruv(), 1);
    // Escape here belongs to the video and counts as skipping it; the menu below must not answer
    // the same key with its exit box.
    EXPECT_TRUE(_ui.EscapeCloses("AdVideoCard/Skip"));
    EXPECT_FALSE(ExitBoxShown());
    Logged("Ad default ended: Skipped");
    (void)ads;
}

} // namespace
} // namespace kovar
