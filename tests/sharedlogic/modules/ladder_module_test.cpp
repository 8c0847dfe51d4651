/*
 * Checks the rating ladder: seasons that change with the clock, points for match results, leagues
 * chosen by rating, and a pair of prizes per league of which one goes to the player and the other
 * to the vault. Each test starts from the fixture's small pages and a fixed date, moves Now or the
 * rating through commands, and reads the module back. Seasons are not advanced by time alone; a
 * command such as UpdateSeason has to run after Now has changed.
 */
#include "engine/core/date_time.h"
#include "sharedlogic/modules/ladder_module.h"
#include "sharedlogic/modules/storage_module.h"
#include "support/test_engine.h"
#include "support/test_profile.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Ladder : public testing::Test, protected TestProfile {
protected:
    using TestProfile::Run;

    // The order matters: the pages are replaced first, the restart loads the profile against them,
    // and the storage is then reset so that Owned starts empty. Now is set last, to the first day
    // of a season of "odd".
    Ladder() {
        UpdatePage("Seasons", R"([{"Id": "even"}, {"Id": "odd"}])");
        UpdatePage("LadderLeagueGroups", R"([{"Id": "g"}])");
        UpdatePage("LadderLeagues", R"([
            {"Id": "low", "Season": "odd", "GroupId": "g", "MaxRating": 100, "PrizeA": "a", "PrizeB": "b"},
            {"Id": "high", "Season": "odd", "GroupId": "g", "MinRating": 100, "MaxRating": 200, "PrizeA": "c", "PrizeB": "d"},
            {"Id": "only", "Season": "even", "GroupId": "g", "MaxRating": 50}])");
        UpdatePage("Items", R"([{"Id": "a"}, {"Id": "b"}, {"Id": "c"}, {"Id": "d"}])");
        UpdatePage("Settings", R"([{"Id": "match_win", "Value": 20}, {"Id": "match_lose", "Value": -5},
                                   {"Id": "placement_1", "Value": 3}, {"Id": "placement_6", "Value": 2}, {"Id": "placement_7", "Value": 1}])");
        Restart();
        Get<StorageModule>().MakeDefaultState();
        Now = DateTime{2020, 3, 31}.ToTicks();
    }

    LadderModule& Module() const { return Get<LadderModule>(); }
    // Joins the owned ids in the order they were granted, so "ba" means that b came before a.
    std::string Owned() const { return fmt::format("{}", fmt::join(Get<StorageModule>().RawState().OwnedItems, "")); }
};

TEST_F(Ladder, ASeasonEndsATickAfterItsThirtyDays) {
    Run(S::InitModule_ClientLoadingFinished{});
    EXPECT_EQ(Module().CurrentSeasonId(), "odd");
    EXPECT_EQ(Module().SeasonEndTimestamp(), (DateTime{2020, 4, 30}.ToTicks()));
    EXPECT_EQ(Module().GetNormalizedSeasonProgress(Now + 15 * TicksPerDay), 0.5f);
    Run(S::LadderModule_ProcessMatchResults{true, 0});
    Run(S::LadderModule_AddPlayerRating{100});
    Run(S::LadderModule_ChooseLeaguePrize{"low", "a"});
    int resets = 0;
    const Subscription onReset = Module().OnRatingReset.Listen([&] { ++resets; });

    // At the exact end tick the season still runs, and the rating is 23 for the win plus 100. One
    // tick later the rating and the vault are cleared, but the match total is kept.
    Now = Module().SeasonEndTimestamp();
    Run(S::LadderModule_UpdateSeason{});
    EXPECT_EQ(Module().PlayerRating.Value(), 123);
    Now += 1;
    Run(S::LadderModule_UpdateSeason{});
    EXPECT_EQ(Module().CurrentLeague.Value()->Id, "only");
    EXPECT_EQ(Module().PlayerRating.Value(), 0);
    EXPECT_EQ(Module().ItemsInVault(), 0);
    EXPECT_EQ(Module().PlayerTotalMatches(), 1);
    EXPECT_EQ(resets, 1);
}

TEST_F(Ladder, AClockBeforeTheFirstSeasonStillFindsOne) {
    Now = DateTime{2020, 1, 15}.ToTicks();
    Run(S::InitModule_ClientLoadingFinished{});
    EXPECT_EQ(Module().CurrentSeasonId(), "odd");
}

TEST_F(Ladder, PointsComeFromTheResultAndThePlace) {
    // A win gives 20 plus the bonus for the place, which counts from 0: place 0 reads placement_1
    // and 5 reads placement_6. Places outside the table are clamped to its ends, and a missing
    // row, as for place 1, adds nothing.
    for (const auto& [place, points] : {std::pair(-1, 23), {0, 23}, {1, 20}, {5, 22}, {6, 21}, {INT_MAX, 21}}) {
        EXPECT_EQ(Run(S::LadderModule_ProcessMatchResults{true, place}), points) << place;
    }
    EXPECT_EQ(Run(S::LadderModule_ProcessMatchResults{false, 6}), -4);
}

TEST_F(Ladder, BelowTheLowestLeagueThereIsNone) {
    Run(S::LadderModule_UpdateSeason{});
    const Tracked screen;
    std::vector<std::string> shown;
    Module().CurrentLeague.Bind(&screen,
                                [&](const LadderLeagueDef* league) { shown.push_back(league ? league->Id : "none"); });
    // Binding reports "low" at once and 99 changes nothing. At 100 the league is "high", since a
    // minimum is inclusive and a maximum is not. At -1 no league fits, and the listener gets null.
    for (const int points : {99, 1, -101}) {
        Run(S::LadderModule_AddPlayerRating{points});
    }
    EXPECT_THAT(shown, testing::ElementsAre("low", "high", "none"));
    Restart();
    Run(S::InitModule_ClientLoadingFinished{});
    // A negative rating survives the restart and is not raised to 0.
    EXPECT_EQ(Module().PlayerRating.Value(), -1);
    EXPECT_EQ(Module().CurrentLeagueGroup.Value(), nullptr);
}

TEST_F(Ladder, EachLeagueGivesOnePrizeAndTheVaultTheOther) {
    Run(S::LadderModule_UpdateSeason{});
    Run(S::LadderModule_AddPlayerRating{199});
    // At 199 only "low" has been passed. The prize of "high" is due when its maximum of 200 is
    // reached, not on entering the league.
    EXPECT_EQ(Module().UnclaimedPrizesCount(), 1);
    Run(S::LadderModule_ChooseLeaguePrize{"low", "b"});
    EXPECT_THAT([&] { Run(S::LadderModule_ChooseLeaguePrize{"low", "a"}); },
                ThrowsMessage<std::exception>(HasSubstr("already")));
    EXPECT_THAT([&] { Run(S::LadderModule_ChooseLeaguePrize{"high", "c"}); },
                ThrowsMessage<std::exception>(HasSubstr("haven't reached")));
    EXPECT_EQ(Module().UnclaimedPrizesCount(), 0);
    EXPECT_EQ(Module().ItemsInVault(), 1);

    // Opening the vault hands over the waiting "a". From then on the prize not chosen is granted
    // straight after the chosen one, so "d" follows "c" and the vault stays empty.
    Run(S::PremiumShopModule_ClaimItem{"vault_pass"});
    EXPECT_EQ(Owned(), "ba");
    Run(S::LadderModule_AddPlayerRating{1});
    Run(S::LadderModule_ChooseLeaguePrize{"high", "c"});
    EXPECT_EQ(Owned(), "bacd");
    EXPECT_EQ(Module().ItemsInVault(), 0);
}

TEST_F(Ladder, DebugCommandsActOnlyInDebug) {
    const TestEngine engine;
    EXPECT_THROW(Run(S::LadderModule_DebugAddPlayerRating{5}), std::logic_error);
    // Outside debug mode this command does nothing and raises no error, unlike the rating command
    // above, so "a" is missing from the owned items at the end.
    Run(S::StorageModule_DebugUnlockItem{"a"});
    SharedLogicSettings::SetIsDebug(true);
    Run(S::LadderModule_DebugAddPlayerRating{5});
    Run(S::StorageModule_DebugUnlockItem{"b"});
    EXPECT_EQ(Module().PlayerRating.Value(), 5);
    EXPECT_EQ(Owned(), "b");
}

} // namespace

} // namespace kovar
