/*
 * Follows an ad from the request to the reward in three settings: a service that the test ends by
 * hand, the card drawn on the screen, and an engine without screens or a profile. ShowVideo starts
 * a routine that shows the ad on a later frame, so the tests run frames before they look. The
 * service reports the end to its listener, and the manager raises onAdsFinished for every end but
 * onRewardGiven only when a reward is due. Rewards and the interstitial count live in the shared
 * logic modules and are checked there.
 */
#include "engine/input/input.h"
#include "foundation/injection/container.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/advertisement_bonus_module.h"
#include "sharedlogic/modules/ladder_module.h"
#include "sharedlogic/modules/money_module.h"
#include "social/ads/ad_video_card.h"
#include "social/ads/ads_manager.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::ElementsAre;

/// An ads service that shows nothing and ends an ad only when the test says so.
struct RecordingService final : IAdsService {
    bool IsSupported() const override { return true; }
    void SetListener(IAdsListener* listener) override { Listener = listener; }
    void Initialize(std::string_view /*gameId*/, bool /*testMode*/) override {}
    bool IsReady() const override { return Ready; }
    void Show(std::string_view placementId) override { Shown.emplace_back(placementId); }

    // Reports the end of the latest ad shown, so there must have been one, and the manager must
    // have set itself as the listener. It can be called again for the same ad.
    void End(AdShowResult result) { Listener->OnAdsFinish(Shown.back(), result); }

    IAdsListener* Listener = nullptr;
    // Ready from the start; a test clears it to hold the manager in its waiting state.
    bool Ready = true;
    std::vector<std::string> Shown;
};

// Starts a whole game around the recording service and collects what the manager announces. Each
// test gets a fresh fixture, so rewards and counts start empty.
class AdsManagerTest : public testing::Test {
protected:
    AdsManagerTest() {
        _game.MakeCurrent();
        // Has to come before the startup, so that the manager uses this service from the
        // beginning.
        AdsManager::UseService(_service);
        EXPECT_TRUE(_game.RunStartup());
        _ads = _game.Resolve<AdsManager>().Get();
        _ads->onRewardGiven.Subscribe(&_ads->Object(),
                                      [this](int value, AdRewardTypes type) { _rewards.emplace_back(value, type); });
        _ads->onAdsFinished.Subscribe(&_ads->Object(), [this] { ++_finished; });
    }

    // The modules are looked up on each call instead of being kept in the fixture.
    LadderModule& Ladder() { return *_game.Resolve<ISharedLogic>()->GetModule<LadderModule>(); }
    AdvertisementBonusModule& Bonus() { return *_game.Resolve<AdvertisementBonusModule>(); }

    TestApplication _game;
    std::shared_ptr<RecordingService> _service = std::make_shared<RecordingService>();
    Handle<AdsManager> _ads;
    std::vector<std::pair<int, AdRewardTypes>> _rewards;
    int _finished = 0;
};

TEST_F(AdsManagerTest, AWatchedVideoGrantsItsRewardOnceAndAnEarlyEndGrantsNothing) {
    ASSERT_TRUE(_ads->LeaguePointsAvailable());
    const int rating = Ladder().PlayerRating.Value();

    // The routine waits for a ready ad, and shows the reward's placement.
    _service->Ready = false;
    _ads->ShowVideo(AdRewardTypes::LeaguePoints);
    // Several frames pass without an ad, which shows that the request waits and is not dropped;
    // one frame is enough once the service is ready.
    _game.RunFrames(3);
    EXPECT_TRUE(_service->Shown.empty());
    _service->Ready = true;
    _game.RunFrames(1);
    ASSERT_THAT(_service->Shown, ElementsAre("afterBattleScore"));

    // Both early ends are counted as finished but grant nothing. They also leave the pending
    // reward in place, so the Finished that follows for the same ad can still grant it.
    for (const AdShowResult early : {AdShowResult::Skipped, AdShowResult::Failed}) {
        _service->End(early);
    }
    EXPECT_EQ(_finished, 2);
    EXPECT_TRUE(_rewards.empty());
    EXPECT_EQ(Ladder().PlayerRating.Value(), rating);

    _service->End(AdShowResult::Finished);
    EXPECT_EQ(_finished, 3);
    // The value announced in the event, 15, is the same amount by which the rating grows.
    EXPECT_THAT(_rewards, ElementsAre(std::pair{15, AdRewardTypes::LeaguePoints}));
    EXPECT_EQ(Ladder().PlayerRating.Value(), rating + 15);
    EXPECT_FALSE(_ads->LeaguePointsAvailable()) << "four hours must pass";

    // An interstitial that ends after it resets the reward: watching it grants nothing.
    _ads->ShowInterstitial();
    _game.RunFrames(1);
    EXPECT_EQ(_service->Shown.back(), "");
    _service->End(AdShowResult::Finished);
    EXPECT_EQ(_rewards.size(), 1u);

    // The other two rewards, through the debug call that needs no ad.
    const int tokens = _game.Resolve<ISharedLogic>()->GetModule<MoneyModule>()->Tokens();
    _ads->ShowVideoDebug(AdRewardTypes::Tokens);
    _ads->ShowVideoDebug(AdRewardTypes::BattleCash);
    Logged("This is a debug call of ShowAdVideo");
    // The debug call grants at once, with no frame run and no ad ended. Tokens bring 30, while
    // battle cash is announced with a value of 0 because it becomes active instead of adding an
    // amount.
    EXPECT_EQ(_game.Resolve<ISharedLogic>()->GetModule<MoneyModule>()->Tokens(), tokens + 30);
    EXPECT_TRUE(_ads->BattleCashActive());
    EXPECT_FALSE(_ads->TokensAvailable());
    EXPECT_THAT(_rewards, ElementsAre(std::pair{15, AdRewardTypes::LeaguePoints}, std::pair{30, AdRewardTypes::Tokens},
                                      std::pair{0, AdRewardTypes::BattleCash}));
}

TEST_F(AdsManagerTest, OneTryInEveryIntervalPlusOneShowsAnInterstitialCountedInTheProfile) {
    ASSERT_EQ(_ads->InterstitialInterval(), 3);
    std::vector<int> rizuruv;
    std::vector<bool> shown;
    // With an interval of 3 a round takes four tries. The ad is shown when the count stands at 0,
    // which then goes to 1, 2, 3 and back to 0, so tries 1 and 5 show one.
    for (int call = 0; call < 8; ++call) {
        const std::size_t before = _service->Shown.size();
        _ads->TryShowInterstitial();
        // The ad reaches the service on a frame, not inside the call, so the number shown is
        // compared after running one.
        _game.RunFrames(1);
        shown.push_back(_service->Shown.size() > before);
        rizuruv.push_back(Bonus().InterstitialRizuruv());
    }
    EXPECT_THAT(shown, ElementsAre(true, false, false, false, true, false, false, false));
    EXPECT_THAT(rizuruv, ElementsAre(1, 2, 3, 0, 1, 2, 3, 0));
}

TEST(AdCardService, TheCardEndsOnALaterFrameWatchedSkippedOrFailed) {
    TestApplication game;
    ASSERT_TRUE(game.RunStartup());
    UiDriver ui(game);
    const Handle<AdsManager> ads = game.Resolve<AdsManager>().Get();
    std::vector<int> ends;
    ads->onAdsFinished.Subscribe(&ads->Object(), [&] { ends.push_back(static_cast<int>(ends.size())); });

    // Watched to the end: the bar runs out after three seconds.
    ads->ShowVideo(AdRewardTypes::None);
    ASSERT_TRUE(ui.WaitFor("AdVideoCard/Skip"));
    EXPECT_TRUE(ends.empty());
    // The half second left over makes room for the frames that WaitFor has already run with the
    // card open.
    game.RunSeconds(AdVideoCard::DefaultDuration - 0.5);
    EXPECT_TRUE(ends.empty());
    ASSERT_TRUE(ui.WaitUntilGone("AdVideoCard/Skip"));
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(Logged("Ad video ended: Finished"), 1);

    // Skipped, by the button and by Escape, which no one behind the card sees.
    ads->ShowVideo(AdRewardTypes::None);
    ASSERT_TRUE(ui.WaitFor("AdVideoCard/Skip"));
    ASSERT_TRUE(ui.Tap("AdVideoCard/Skip"));
    ads->ShowVideo(AdRewardTypes::None);
    ASSERT_TRUE(ui.WaitFor("AdVideoCard/Skip"));
    ASSERT_TRUE(ui.EscapeCloses("AdVideoCard/Skip"));
    EXPECT_FALSE(game.Resolve<Gui>()->TopOverlay()) << "the menu opened no exit box";
    // Counts both ways of skipping, the button and Escape.
    EXPECT_EQ(Logged("Ad video ended: Skipped"), 2);

    // Closed from outside, as leaving a match does: it fails.
    ads->ShowVideo(AdRewardTypes::None);
    ASSERT_TRUE(ui.WaitFor("AdVideoCard/Skip"));
    game.Resolve<Gui>()->Close<AdVideoCard>();
    // The card is closed at once, but its end is reported on a later frame.
    game.RunFrames(2);
    EXPECT_EQ(Logged("Ad video ended: Failed"), 1);
    // One end for each of the four ads: one finished, two skipped and one failed.
    EXPECT_EQ(ends.size(), 4u);
}

TEST(AdCardService, WithoutScreensOrProfileNothingIsOfferedAndAnAdFailsOnTheNextFrame) {
    // As on a dedicated server: no screens and no profile.
    TestEngine engine;
    // Spawned directly, with no startup, so the manager has to cope without the services that a
    // game would register.
    auto& ads = Spawn<AdsManager>();
    EXPECT_FALSE(ads.LeaguePointsAvailable());
    EXPECT_FALSE(ads.BattleCashAvailable());
    EXPECT_FALSE(ads.TokensAvailable());
    ads.TryShowInterstitial();
    int ends = 0;
    ads.onAdsFinished.Subscribe(&ads.Object(), [&] { ++ends; });
    ads.ShowVideo(AdRewardTypes::BattleCash);
    // A caller can rely on ShowVideo returning before the end is announced, even when the ad
    // cannot be shown at all.
    EXPECT_EQ(ends, 0) << "never inside the call";
    engine.RunFrames(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Logged("Ad beforeBattle ended: Failed"), 1);
}

} // namespace
} // namespace kovar
