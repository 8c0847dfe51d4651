/*
 * Checks the server's small shared utilities: statistics clients, buffers and queues, identifiers,
 * enum tables and a sliding average. Time comes from a SimulatedClock that is shared with the
 * object under test, so windows and timestamps are exact and need no waiting. The exception is the
 * Graphite client, which talks over a real loopback socket to LineListener; there the test polls
 * in real time until the connection stands.
 */
#include "engine/io/message_pack.h"
#include "sharedlogic/server_shared/mad_id.h"
#include "sharedlogic/server_shared/periodic_average.h"
#include "sharedlogic/server_shared/stats_client.h"
#include "support/free_port.h"
#include "support/hex.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>

namespace kovar::ServerShared {
namespace {

using Statistics::GraphiteClient;

/// A TCP listener on a loopback port, accepting one peer and reading its lines.
class LineListener {
public:
    // SO_REUSEADDR has to be set before bind, so that connections lingering on the port from
    // earlier do not block it. Once listen succeeds, the kernel completes connections by itself,
    // and a client can connect and send before ReadLines accepts it.
    explicit LineListener(std::uint16_t port) : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        const int reuse = 1;
        setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(_socket, 4) != 0) {
            throw std::runtime_error("Can't listen");
        }
    }
    // The peer exists only after ReadLines has accepted one, hence the check.
    ~LineListener() {
        if (_peer >= 0) {
            close(_peer);
        }
        close(_socket);
    }

    /// Waits up to 10 seconds for the text to hold `count` lines.
    std::string ReadLines(int count) {
        std::string text;
        // Up to 100 rounds of at most 100 ms each make the 10 seconds. Accepting the peer takes
        // rounds from the same budget. Lines are counted by their newlines over the whole text, so
        // a line split between two reads is still counted once.
        for (int waited = 0; std::ranges::count(text, '\n') < count && waited < 100; ++waited) {
            if (_peer < 0) {
                pollfd ready{_socket, POLLIN, 0};
                if (poll(&ready, 1, 100) > 0) {
                    _peer = accept(_socket, nullptr, nullptr);
                }
                continue;
            }
            pollfd ready{_peer, POLLIN, 0};
            char block[4096];
            if (poll(&ready, 1, 100) > 0) {
                const ssize_t got = read(_peer, block, sizeof block);
                // Zero means that the peer has closed and a negative value is an error; in both
                // cases the text so far is returned, possibly with fewer lines than asked for.
                if (got <= 0) {
                    break;
                }
                text.append(block, static_cast<std::size_t>(got));
            }
        }
        return text;
    }

private:
    int _socket;
    // Stays -1 until a peer is accepted; later calls of ReadLines go on reading from the same one.
    int _peer = -1;
};

TEST(StatsClient, GraphiteLinesWaitForTheConnectionAndThenGoInOrder) {
    const std::uint16_t port = FreePort();
    auto clock = std::make_shared<SimulatedClock>();
    GraphiteClient client("127.0.0.1", port, clock); // nothing listens yet
    client.SendStat("a.b", 1.5, 42);
    client.SendStat("a.c", 7, 43);
    EXPECT_EQ(client.QueuedLines(), 2U);

    LineListener listener(port);
    clock->Advance(10);
    // ValidateConnection is asked again until it reports a connection, for at most 1000 tries of
    // 10 ms. Without this wait the third line could not be said to go out over a standing
    // connection.
    for (int tries = 0; !client.ValidateConnection() && tries < 1000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Sent without a time, this line is stamped from the clock in whole seconds since the Unix
    // epoch.
    client.SendStat("a.d", "up");
    EXPECT_EQ(listener.ReadLines(3),
              fmt::format("a.b 1.5 42\na.c 7 43\na.d up {}\n", (clock->UtcNow() - UnixEpochTicks) / TicksPerSecond));
    // Checked after the lines have arrived, since their arrival shows that they have left the
    // queue.
    EXPECT_EQ(client.QueuedLines(), 0U);

    client.Dispose();
    // After Dispose a stat is dropped instead of queued.
    client.SendStat("a.e", 1);
    EXPECT_EQ(client.QueuedLines(), 0U);
}

class LoadGatherer final : public Statistics::StatsGathererBase<int> {
public:
    using StatsGathererBase::StatsGathererBase;

private:
    // The gatherer's base fetches the stats from the provider and hands them here together with
    // the client; this override decides the names under which they are sent.
    void PrepareAndSend(Statistics::StatsClient& client, const int& stats) override { client.SendStat("load", stats); }
};

class FixedLoad final : public Statistics::IStatsProvider<int> {
public:
    int GetStats() override { return 12; }
};

TEST(StatsClient, TheConsoleClientPrintsWhatTheGathererTakes) {
    // The 5 extra ticks show that the printed time is cut to whole seconds, 99.
    auto clock = std::make_shared<SimulatedClock>(UnixEpochTicks + 99 * TicksPerSecond + 5);
    // With an interval of an hour the timer does not come due during the test, so the one line
    // printed is from the direct call of Gather.
    LoadGatherer gatherer(std::chrono::hours(1), std::make_shared<Statistics::ConsoleStatsClient>(clock),
                          std::make_shared<FixedLoad>());
    gatherer.Start();
    testing::internal::CaptureStdout();
    gatherer.Gather();
    // Text still in the stdio buffer has to be flushed before the captured output is read.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "'load': '12' (99)\n");
    gatherer.Dispose();
}

TEST(ServerShared, CollectionsAndNumbers) {
    // A full queue makes room by dropping its oldest item: "c" pushes out "a". A limit of 0 is
    // refused.
    LimitedQueue<std::string> queue(2);
    for (const char* item : {"a", "b", "c"}) {
        queue.Enqueue(item);
    }
    EXPECT_EQ(queue.front(), "b");
    EXPECT_EQ(queue.size(), 2U);
    EXPECT_THROW(LimitedQueue<int>(0), std::invalid_argument);

    BufferManager<int> buffers(100);
    // Sizes are rounded up to one less than a power of two: 4 becomes 7 and 8 becomes 15. Requests
    // of 4 and of 5 therefore share a size, which is what lets the freed buffer serve again below.
    std::vector<int> buffer = buffers.AllocBuffer(4);
    EXPECT_EQ(buffer.size(), 7U);
    EXPECT_EQ(buffers.AllocBuffer(8).size(), 15U);
    // A mark that must be gone when the same storage is handed out again: reused buffers come back
    // zeroed.
    buffer[3] = 9;
    const int* storage = buffer.data();
    buffers.FreeBuffer(std::move(buffer));
    EXPECT_EQ(buffers.ToString(), "BufferManager reserved(7):\n7: 1");
    const std::vector<int> again = buffers.AllocBuffer(5);
    EXPECT_EQ(again.data(), storage);
    EXPECT_EQ(again, std::vector<int>(7));
    try {
        buffers.AllocBuffer(101);
        ADD_FAILURE();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Allocation size 101 exceeds the limit of 100");
    }

    int removed = 0;
    {
        // The action runs once, however often the guard is disposed. The sum is checked after the
        // scope has closed, so that the destructor is covered too.
        ObjectScopeGuard<int> guard(5, [&](int& value) { removed += value; });
        guard.Dispose();
        guard.Dispose();
        EXPECT_THROW(guard.Obj(), std::logic_error);
    }
    EXPECT_EQ(removed, 5);

    GrowingBuffer<int> growing(2);
    growing.Array() = {1, 2};
    // With true the old contents are kept and the new places are zero. A segment must fit in the
    // array: start 3 with length 2 would need index 4 of an array of 4.
    growing.EnsureSize(4, true);
    EXPECT_EQ(growing.Array(), (std::vector{1, 2, 0, 0}));
    EXPECT_EQ(growing.GetSegment(1, 2).front(), 2);
    EXPECT_THROW(growing.GetSegment(3, 2), std::out_of_range);

    // The samples differ in the parity of the first byte: 2 is in the group and 3 is not, whatever
    // follows.
    EXPECT_TRUE(AbTesting::IsInExperimentGroup(Bytes{0x02, 0xff}));
    EXPECT_FALSE(AbTesting::IsInExperimentGroup(Bytes{0x03}));
    std::istringstream stream(std::string(1500, 'x'));
    EXPECT_EQ(StreamExtensions::ReadAll(stream).size(), 1500U);

    // Only the number is written, 300 as a 16-bit value, and the text is left out. The last input
    // holds 2 to the power of 32, one more than 32 bits can carry, and is refused.
    EXPECT_EQ(Hex(ToMessagePack(S::MadId{300, "shown"})), "cd 01 2c");
    EXPECT_EQ(FromMessagePack<S::MadId>(Unhex("cd 01 2c"))._data, 300U);
    EXPECT_ANY_THROW(FromMessagePack<S::MadId>(Unhex("cf 00 00 00 01 00 00 00 00")));

    // The gap at 2 must not produce a value or a name.
    enum class Sample { First, Second, Fourth = 3 };
    EXPECT_EQ(EnumValues<Sample>::Values(), (std::vector{Sample::First, Sample::Second, Sample::Fourth}));
    EXPECT_EQ(EnumValues<Sample>::EnumToString().at(Sample::Fourth), "Fourth");
    EXPECT_EQ(EnumValues<Sample>::StringToEnum().at("Second"), Sample::Second);
    EXPECT_FALSE(EnumValues<Sample>::StringToEnum().contains("Third"));
}

TEST(ServerShared, PeriodicAverageSpreadsOverItsWindow) {
    auto clock = std::make_shared<SimulatedClock>();
    Numeric::PeriodicAverageSimple average(10 * TicksPerSecond, 10, clock);
    // Added in descending order, so the snapshot cannot rely on the order of arrival. In the
    // sorted ten, 6 and 8 stand at the zero-based places 5 and 7, half and three quarters of the
    // way.
    for (int value = 10; value >= 1; --value) {
        average.Add(value);
    }
    average.Add(1000); // beyond the limit
    EXPECT_EQ(average.GetSnapshot(), (Numeric::PeriodicAverageSnapshot{1, 10, 6, 8, 10, 10, 10}));
    // Eleven seconds exceed the window of ten, so all the values expire, and the next one is
    // counted alone.
    clock->Advance(11);
    EXPECT_EQ(average.GetSnapshot(), Numeric::PeriodicAverageSnapshot());
    average.Add(3);
    EXPECT_EQ(average.GetSnapshot().Count, 1);
}

} // namespace
} // namespace kovar::ServerShared
