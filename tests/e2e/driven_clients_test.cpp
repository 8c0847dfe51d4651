// Windowed clients that the test driver plays, on a real dedicated server: the road from the debug start menu into a
// match and to a kill, through the input layer alone.

#include "support/child_process.h"
#include "support/driven_client.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace kovar {
namespace {

using testing::Contains;
using testing::IsEmpty;

TEST(DrivenClients, TakeOppositeSidesOnADedicatedServerAndOneKillsTheOther) {
    ServerForDrivenClients dedicated("de_newmap");
    ASSERT_TRUE(dedicated.Started()) << dedicated.Process().Output();
    ChildProcess& server = dedicated.Process();
    const std::uint16_t port = dedicated.Port();
    const std::filesystem::path& config = dedicated.Config();

    // The second sees the first on his side, and takes the other.
    DrivenClient a(port, config);
    ASSERT_TRUE(a.WaitForReport("alive")) << a.Game().Output();
    DrivenClient b(port, config);
    ASSERT_TRUE(b.WaitForReport("alive")) << b.Game().Output();
    EXPECT_THAT(a.Reports(), Contains("joins the Attackers (0 against 0)"));
    EXPECT_THAT(b.Reports(), Contains("joins the Defenders (1 against 0)"));

    // They walk to each other, and one shoots the other: both logs tell the same kill.
    for (int waited = 0; waited < 1200 && a.Kills() + b.Kills() == 0; ++waited) {
        ASSERT_TRUE(a.Game().IsRunning() && b.Game().IsRunning() && server.IsRunning());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_GT(a.Kills() + b.Kills(), 0) << a.Game().Output() << b.Game().Output();
    DrivenClient& victim = a.Kills() ? b : a;
    ASSERT_TRUE(victim.WaitForReport("spectating", 10)) << victim.Game().Output();
    EXPECT_EQ(a.Kills(), b.Deaths());
    EXPECT_EQ(b.Kills(), a.Deaths());

    for (const ChildProcess* process : {&server, &a.Game(), &b.Game()}) {
        EXPECT_THAT(process->ErrorLines(), IsEmpty());
    }
}

} // namespace
} // namespace kovar
