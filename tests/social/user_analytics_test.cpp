/*
 * Starts whole clients one after another on the same data folder and reads the analytics file to
 * see what the session counter and the play-time clock report across restarts. Launch holds one
 * such client and quits it when its scope ends, so the next one finds what the last one stored. A
 * separate test calls the analytics directly on a server that has no profile.
 */
#include "engine/io/files.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/analytics_module.h"
#include "social/analytics/analytics_file.h"
#include "social/analytics/user_analytics.h"
#include "support/folders.h"
#include "support/log_watch.h"
#include "support/test_application.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

std::vector<nlohmann::ordered_json> Events(const std::filesystem::path& path, std::string_view name) {
    std::vector<nlohmann::ordered_json> found;
    if (!std::filesystem::exists(path)) {
        return found;
    }
    const std::string text = Files::Read(path);
    // Takes only lines closed by a newline: of "a\nb" it would parse just "a", so a last line
    // still being written is left out. A complete line that is not JSON throws.
    for (std::size_t at = 0, end = 0; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        nlohmann::ordered_json line = nlohmann::ordered_json::parse(text.substr(at, end - at));
        if (line.value("event", "") == name) {
            found.push_back(std::move(line));
        }
    }
    return found;
}

/// A client started on a data folder, with the analytics of its process.
struct Launch {
    explicit Launch(const std::filesystem::path& data) : Game({.DataFolder = data}) {
        // EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(Game.RunStartup());
        Analytics = Game.Resolve<IUserAnalytics>().Get();
        Module = Game.Resolve<ISharedLogic>()->GetModule<AnalyticsModule>();
    }
    ~Launch() {
        // The frame after Quit gives the client a chance to act on it before the next launch opens
        // the same folder.
        Game.Quit(0);
        Game.RunFrames(1);
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    TestApplication Game;
    IUserAnalytics* Analytics = nullptr;
    Handle<AnalyticsModule> Module;
};

TEST(UserAnalytics, CountsSessionsAndReportsEachOfTheFirstThirtyMinutesOnce) {
    const TemporaryFolder folder;
    {
        Launch first(folder.Path());
        ASSERT_TRUE(first.Analytics);
        EXPECT_EQ(first.Module->GetTotalSessions(), 1);
        SharedLogicCommand::AnalyticsModule::SetTotalMinutesInApp(12);
        first.Game.RunFrames(2);
    }
    {
        // Twelve stored minutes: the clock starts at 12:00, and minute 13 is reported when it is reached.
        Launch second(folder.Path());
        EXPECT_EQ(second.Module->GetTotalSessions(), 2);
        second.Game.RunFrames(1);
        EXPECT_EQ(dynamic_cast<UserAnalytics&>(*second.Analytics).TimeInAppView(), "12:00");
        // One frame and 59 seconds after 12:00 is still short of 13:00; the next 1.5 seconds go
        // past it.
        second.Game.RunSeconds(59);
        EXPECT_THAT(Events(AnalyticsFile::Current().Path(), "RookieStatus"), testing::IsEmpty());
        second.Game.RunSeconds(1.5);
        const auto rookie = Events(AnalyticsFile::Current().Path(), "RookieStatus");
        ASSERT_EQ(rookie.size(), 1U);
        // ordered_json keeps the order of the keys, so this text also fixes the order of the
        // parameters, and that BattleNumber is a string while Minute and Session are numbers.
        EXPECT_EQ(rookie[0]["parameters"].dump(), R"({"Minute":13,"Session":2,"GameState":"Menu","BattleNumber":"0"})");
        EXPECT_EQ(second.Module->GetTotalMinutesInApp(), 13);
        EXPECT_EQ(Logged("RookieStatus sent result is:"), 1);
        SharedLogicCommand::AnalyticsModule::SetTotalMinutesInApp(30);
        second.Game.RunFrames(2);
    }
    {
        // Thirty stored minutes: no time is counted any more, and nothing is reported again.
        Launch third(folder.Path());
        // More than a minute, so a clock that still ran would have crossed a minute mark. The
        // single event expected below is the one from the second launch.
        third.Game.RunSeconds(65);
        EXPECT_EQ(dynamic_cast<UserAnalytics&>(*third.Analytics).TimeInAppView(), "30:00");
        EXPECT_EQ(Events(AnalyticsFile::Current().Path(), "RookieStatus").size(), 1U);
        EXPECT_EQ(third.Module->GetTotalMinutesInApp(), 30);
    }
}

TEST(UserAnalytics, WithoutAProfileDoesNothing) {
    TestApplication server({.Arguments = {"-batchmode", "-nographics", "-noagones"}});
    ASSERT_TRUE(server.RunStartup());
    // Built by hand instead of resolved, so that the battle calls reach this class itself.
    UserAnalytics analytics;
    analytics.OnBattleStarted();
    analytics.OnRoundEnds(RoundFinaleTypes::TimeExpired);
    analytics.OnBattleCompleted(true);
    EXPECT_THAT(Events(AnalyticsFile::Current().Path(), "RoundEndAnalytics"), testing::IsEmpty());
    EXPECT_THAT(Events(AnalyticsFile::Current().Path(), "BattleEndAnalytics"), testing::IsEmpty());
}

} // namespace
} // namespace kovar
