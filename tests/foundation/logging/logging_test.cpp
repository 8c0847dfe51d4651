#include "engine/core/date_time.h"
#include "engine/io/files.h"
#include "foundation/logging/configure_log_behaviour.h"
#include "foundation/logging/log.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

TEST(NamedLogger, ReachesTheConsoleOnceWhenConfigured) {
    constexpr NamedLogger logger("Test");
    TestEngine engine;
    std::vector<LogType> heard;
    const Console::Listener listener([&](const LogMessage& message) { heard.push_back(message.Type); });
    logger.Error("dropped");

    Spawn<ConfigureLogBehaviour>();
    Spawn<ConfigureLogBehaviour>();
    engine.RunFrames();
    logger.Debug("heard");
    logger.Warn("heard");
    logger.Fatal("heard");

    EXPECT_THAT(heard, testing::ElementsAre(LogType::Info, LogType::Warning, LogType::Error));
    EXPECT_EQ(Logged("heard"), 3);
}

TEST(LogDump, KeepsItsBufferUntilItHasBeenWritten) {
    const TestEngine engine;
    Log log("Net");
    log.Dump();
    EXPECT_FALSE(exists(log.GetPathToLogFolder()));

    const std::string now = DateTime::FromTicks(ToLocalTime(engine.Clock.UtcNow())).ToString("yyMMdd_HHmmss");
    const auto file = engine.Folder.Path() / "Logs/Net" / ("Net_" + now + ".txt");
    create_directories(file);
    log.Data().WriteLine("line");
    log.Dump();
    EXPECT_EQ(Logged("Failed to write log info: "), 1);

    remove(file);
    log.Dump();
    EXPECT_EQ(Files::Read(file), "Frame      | Time       | Message\n-----------|------------|------------\nline\n");
    EXPECT_TRUE(log.Data().IsEmpty());
}

} // namespace
} // namespace kovar
