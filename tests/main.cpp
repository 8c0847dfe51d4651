/*
 * Runs every test under a LogWatch of its own, created as the test starts and destroyed as it
 * ends.
 */
#include "support/log_watch.h"

#include <gmock/gmock.h>

#include <optional>

namespace {

class WatchEveryTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { _watch.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { _watch.reset(); }

    std::optional<kovar::LogWatch> _watch;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // The listener list takes ownership and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new WatchEveryTest);
    return RUN_ALL_TESTS();
}
