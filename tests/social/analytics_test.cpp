/*
 * Sends events of several kinds through the static analytics senders, then reads the current
 * analytics file back as JSON lines to check names, parameter order and refused values. A second
 * case writes straight to a file with a size cap and checks that it and its ".old" predecessor
 * both stay within the cap.
 */
#include "engine/io/files.h"
#include "social/analytics/analytics_file.h"
#include "social/analytics/analytics_utils.h"
#include "support/folders.h"
#include "support/log_watch.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

// A file that does not exist gives an empty list. The lines are kept as ordered_json so that the
// keys stay in the order written, which the comparison of dumped parameters relies on.
std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& path) {
    std::vector<nlohmann::ordered_json> lines;
    if (!std::filesystem::exists(path)) {
        return lines;
    }
    const std::string text = Files::Read(path);
    // Text after the last newline is left out: for {}\n{} the first search ends at 2, the next
    // starts at 3, finds nothing and stops with one entry.
    for (std::size_t at = 0, end = 0; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(nlohmann::ordered_json::parse(text.substr(at, end - at)));
    }
    return lines;
}

TEST(AnalyticsTest, EventsGoToTheDataFolderWithTheirParametersInOrder) {
    const TestEngine engine;
    AnalyticsUtils::SendBattleEndEvent({.playerWon = true,
                                        .moneySpent = 4100,
                                        .matchDuration = 312,
                                        .playerLeague = "league_3",
                                        .endingType = BattleFinaleTypes::BattleCompleted,
                                        .kills = 9,
                                        .deaths = 4,
                                        .team = PlayerTeam::RizuruvTerrorist,
                                        .map = "de_oldtown"});
    AnalyticsUtils::SendRoundEndEvent({.map = "de_oldtown",
                                       .roundDuration = 75,
                                       .playerMoney = 800,
                                       .finaleType = RoundFinaleTypes::BombDefused,
                                       .primaryWeapon = "ak",
                                       .totalDamage = 230});
    AnalyticsUtils::SendRookieEvent(13, 2, GameStates::Battle, 6);
    AnalyticsUtils::SendLadderRewardEvent("s1", "league_3", "BOTH", false);
    AnalyticsUtils::SendSurveyResults({{"fun", 4}, {"maps", 0}, {"bots", 5}});
    EXPECT_EQ(Logged("INVALID SURVEY ANSWER VALUE"), 1);
    AnalyticsUtils::SendRateUsResults(6);
    EXPECT_EQ(Logged("INVALID 'RATE US' VALUE"), 1);
    EXPECT_EQ(Logged("BattleEndAnalytics sent result is:"), 1);

    const std::vector<nlohmann::ordered_json> lines = Lines(AnalyticsFile::Current().Path());
    // The total pins the survey too: its first answer is the last line, so neither the refused 0
    // nor the 5 after it is written.
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[0]["event"], "BattleEndAnalytics");
    EXPECT_EQ(lines[0]["parameters"].dump(),
              R"({"PlayerLeague":"league_3","Map":"de_oldtown","Team":"RizuruvTerrorist","PlayerWin":true,)"
              R"("MoneySpent":4100,"MatchLength":312,"EndType":2,"Kills":9,"Deaths":4})");
    EXPECT_EQ(lines[1]["parameters"]["RoundEndType"], 1);
    EXPECT_EQ(lines[2]["parameters"]["BattleNumber"], "6");
    EXPECT_EQ(lines[5]["design"], "LadderRewardAnalytics:Prize:BOTH");
    EXPECT_EQ(lines[6]["design"], "UserExperience:fun");
    EXPECT_EQ(lines[6]["value"], 4.0);
}

TEST(AnalyticsTest, TheFileKeepsUnderItsCap) {
    const TemporaryFolder folder;
    AnalyticsFile file(folder.Path() / "analytics.jsonl", 1000);
    // The design field alone takes at least 17 characters, so 200 events need over 3000 bytes and
    // must pass the 1000-byte cap.
    for (int i = 0; i < 200; ++i) {
        file.DesignEvent("Step:" + std::to_string(i));
    }
    EXPECT_LE(std::filesystem::file_size(file.Path()), 1000U);
    // The suffix goes after the whole name, giving analytics.jsonl.old. file_size throws if there
    // is no such file, so the check below also proves that a rollover happened.
    std::filesystem::path old = file.Path();
    old += ".old";
    EXPECT_LE(std::filesystem::file_size(old), 1000U);
    EXPECT_EQ(Lines(file.Path()).back()["design"], "Step:199");
}

} // namespace
} // namespace kovar
