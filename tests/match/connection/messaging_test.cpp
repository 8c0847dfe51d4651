/*
 * Tests the messaging stack from the wire upwards: how a SocketContext cuts a byte stream into
 * messages, how the client provider connects, pings, pairs answers by tag and reconnects, and how
 * the dispatchers pass messages to handlers. The frame tests run on a MemorySocket, so the test
 * decides which bytes arrive before which read; the connection tests use real sockets on the
 * loopback address. Provider timing follows a SimulatedClock that stands still until a test
 * advances it, while Pump waits in real time for the sockets.
 */
#include "engine/core/clock.h"
#include "engine/sockets/tcp_stream.h"
#include "match/connection/messaging/message_dispatcher.h"
#include "match/connection/messaging/tcp_client_message_provider.h"
#include "support/log_watch.h"
#include "support/memory_socket.h"
#include "support/message_server.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

namespace kovar::Messaging {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of Message; failed comparisons then print the dump.
void PrintTo(const Message& message, std::ostream* out) {
    *out << Dump(message);
}
} // namespace kovar::Messaging

namespace kovar {
namespace {

using Messaging::Message;
using Messaging::SocketContext;

Bytes FrameOf(const Message& message) {
    auto socket = std::make_shared<MemorySocket>();
    SocketContext context(socket);
    EXPECT_GT(context.SendMessage(message), 0U);
    return socket->Sent;
}

TEST(SocketContextTest, WritesWholeFramesAndReadsThemBackHoweverTheyArrive) {
    const Bytes ping = FrameOf({0, Bytes{0}, 1, false});
    // The first three bytes are the body's length, most significant first: 7. The body is a
    // MessagePack array of four (0x94): type 0, one byte of binary data (0xC4 0x01 0x00), tag 1
    // and false (0xC2), so 1 + 1 + 3 + 1 + 1 bytes.
    EXPECT_EQ(ping, (Bytes{0x00, 0x00, 0x07, 0x94, 0x00, 0xC4, 0x01, 0x00, 0x01, 0xC2}));

    const Message big{7, Bytes(70'000, 0x5A), 3, true};
    // Six frames give five messages, as the frame of length 0 carries none. The big one needs more
    // than 16 bits for its length, and so the header's first byte as well.
    const std::vector<Bytes> frames{FrameOf(big), Bytes{0, 0, 0}, ping, FrameOf({4, std::nullopt, 0, false}),
                                    // Five elements: the fifth is skipped. Two: the rest keep their defaults.
                                    Bytes{0, 0, 6, 0x95, 0x02, 0xC0, 0x00, 0xC3, 0x07},
                                    Bytes{0, 0, 3, 0x92, 0x05, 0xC0}};
    const std::vector<Message> expected{big,
                                        {0, Bytes{0}, 1, false},
                                        {4, std::nullopt, 0, false},
                                        {2, std::nullopt, 0, true},
                                        {5, std::nullopt, 0, false}};
    Bytes all;
    for (const Bytes& frame : frames) {
        all.insert(all.end(), frame.begin(), frame.end());
    }

    // Stops when the socket has nothing left, because a read on an empty socket means a closed
    // peer and would make the context invalid. A count of 0 stands for an unfinished or empty
    // frame and must come with a default Message.
    const auto readAll = [](MemorySocket& socket, SocketContext& context, std::vector<Message>& read) {
        while (context.IsValid() && socket.Available() > 0) {
            std::size_t count = 0;
            const Message message = context.ReadMessage(count);
            if (count > 0) {
                read.push_back(message);
            } else {
                EXPECT_EQ(message, Message{});
            }
        }
    };
    {
        // Frames that arrive together are read one by one, never merged.
        auto socket = std::make_shared<MemorySocket>();
        SocketContext context(socket);
        std::vector<Message> read;
        socket->Arrive(all);
        readAll(*socket, context, read);
        EXPECT_TRUE(context.IsValid());
        EXPECT_EQ(read, expected);
        EXPECT_EQ(context.Stats().BytesReceived, all.size() - 3) << "the empty frame is no record";
    }
    // Frames that come in pieces, headers included, are put together over several reads, whatever the pieces.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{1000}}) {
        auto socket = std::make_shared<MemorySocket>();
        SocketContext context(socket);
        std::vector<Message> read;
        const ByteView bytes(all);
        // Pieces of 1 and 2 split the headers themselves. With 1000 the last piece holds bytes
        // 70'000 to 70'047, the tail of the big frame and the five small ones, so one arrival ends
        // a frame and brings several more.
        for (std::size_t at = 0; at < bytes.size() && context.IsValid(); at += piece) {
            socket->Arrive(bytes.subspan(at, std::min(piece, bytes.size() - at)));
            readAll(*socket, context, read);
        }
        EXPECT_TRUE(context.IsValid()) << "pieces of " << piece;
        EXPECT_EQ(read.size(), expected.size()) << "pieces of " << piece;
        EXPECT_TRUE(read == expected) << "pieces of " << piece;
        EXPECT_EQ(context.Stats().BytesReceived, all.size() - 3) << "pieces of " << piece;
    }
}

TEST(SocketContextTest, GivesUpOnBadBodiesAndOversizedRecords) {
    // None of these one-byte bodies is an array: nil, the byte that MessagePack never uses, and
    // the integer 5. Each is complete, so waiting for more bytes cannot help.
    for (const Bytes& bad : {Bytes{0, 0, 1, 0xC0}, Bytes{0, 0, 1, 0xC1}, Bytes{0, 0, 1, 0x05}}) {
        auto socket = std::make_shared<MemorySocket>();
        SocketContext context(socket);
        socket->Arrive(bad);
        // Starts at 1, so the 0 expected below must have been written by ReadMessage.
        std::size_t count = 1;
        EXPECT_EQ(context.ReadMessage(count), Message{});
        EXPECT_EQ(count, 0U);
        EXPECT_FALSE(context.IsValid());
        EXPECT_EQ(context.Stats().Errors, 1U);
        EXPECT_EQ(Logged("Read error."), 1);
    }

    // Part of a frame is waited for, however long; a read that finds nothing at all, on a socket that was seen
    // readable, meets a peer that has closed.
    auto partial = std::make_shared<MemorySocket>();
    SocketContext waiting(partial);
    std::size_t count = 0;
    // After these pieces the header says 2 and one of the two body bytes is there. Each read had
    // something new to take; the one after the loop finds nothing.
    for (const Bytes& piece : {Bytes{0, 0}, Bytes{2}, Bytes{0x92}}) {
        partial->Arrive(piece);
        EXPECT_EQ(waiting.ReadMessage(count), Message{});
        EXPECT_TRUE(waiting.IsValid());
    }
    (void)waiting.ReadMessage(count);
    EXPECT_FALSE(waiting.IsValid());
    EXPECT_EQ(waiting.Stats().Errors, 0U) << "a closed peer is no error";

    // Nine bytes of the body are the array, the numbers and the length of the data.
    auto socket = std::make_shared<MemorySocket>();
    SocketContext context(socket);
    // MaxSize is the largest number that three length bytes can hold. MaxSize - 9 bytes of data
    // fill the body exactly, and the result adds the 3 header bytes. One byte more is refused and
    // leaves the context invalid, so that even an empty message is no longer sent.
    EXPECT_EQ(context.SendMessage({1, Bytes(Messaging::MaxSize - 9, 1), 0, false}), Messaging::MaxSize + 3);
    EXPECT_EQ(context.SendMessage({1, Bytes(Messaging::MaxSize - 8, 1), 0, false}), 0U);
    EXPECT_FALSE(context.IsValid());
    EXPECT_EQ(Logged("Message is to big. sz=16777216, max_sz=16777215."), 1);
    EXPECT_EQ(context.SendMessage({}), 0U);
}

TEST(SocketContextTest, OnARealConnectionFramesThatComeOneByteAtATimeAreWaitedFor) {
    MessageServer server;
    const std::unique_ptr<TcpStream> client = TcpStream::Connect("127.0.0.1", server.Port());
    client->TuneForMessages();
    server.Accept();
    const std::vector<Message> sent{
        {5, Bytes{1, 2, 3}, 0, false}, {0, std::nullopt, 2, false}, {6, Bytes(300, 7), 4, true}};
    // The writer needs its own thread, since this one waits in server.Next() for whole messages.
    // The 300-byte message alone takes 310 writes a millisecond apart: 3 bytes of header, 7 of
    // encoding and 300 of data.
    std::thread slow([&] {
        try {
            for (const Message& message : sent) {
                for (const std::uint8_t byte : FrameOf(message)) {
                    client->WriteAll(AsText(ByteView(&byte, 1)), {});
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
        } catch (const SocketError&) {
            // the server gave up on the connection: what it read shows it
        }
    });
    std::vector<std::optional<Message>> read;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        read.push_back(server.Next());
    }
    // Joined while `sent` and the client still exist, for the thread refers to both; destroying a
    // joinable std::thread would end the process.
    slow.join();
    EXPECT_EQ(read, std::vector<std::optional<Message>>(sent.begin(), sent.end()));
}

/// Updates the provider until the condition holds, for at most 10 s of real time.
bool Pump(Messaging::TcpClientMessageProvider& provider, const std::function<bool()>& condition) {
    // Real time, not the provider's clock: sockets need real milliseconds, while a SimulatedClock
    // does not move here, so no ping or retry falls due merely because the test waits.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        provider.Update();
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

struct Answer final : Messaging::IMessageHandler {
    void Handle(int, const std::optional<Bytes>& data, int tag,
                const std::shared_ptr<Messaging::IAnswerContext>&) override {
        Answers.emplace_back(tag, data);
    }
    void Error(int) override {}
    std::vector<std::pair<int, std::optional<Bytes>>> Answers;
};

TEST(TcpClientMessageProviderTest, SendsWhatWaitedThenPingsPairsAnswersAndAnswersRequestsOnce) {
    SimulatedClock clock;
    MessageServer server;
    Messaging::TcpClientMessageProvider provider("127.0.0.1", server.Port(), nullptr, clock);
    int connected = 0;
    const Subscription onConnected = provider.OnConnected.Listen([&] { ++connected; });
    std::vector<std::pair<Message, std::shared_ptr<Messaging::IAnswerContext>>> received;
    const Subscription onMessage = provider.OnMessage.Listen(
        [&](const Message& message, const std::shared_ptr<Messaging::IAnswerContext>& answer) {
            received.emplace_back(message, answer);
        });

    // Both calls come before Start, so they have to wait for the connection. The request gets tag
    // 1 and the notification carries 0; the first ping then draws 2 from the same numbering.
    provider.Notify(0, 5, Bytes{1});
    const auto answers = std::make_shared<Answer>();
    EXPECT_EQ(provider.Request(0, 6, Bytes{2}, answers), 1);
    provider.Start();
    server.Accept();
    ASSERT_TRUE(Pump(provider, [&] { return connected == 1; }));
    provider.Update();
    EXPECT_EQ(server.Next(), (Message{5, Bytes{1}, 0, false}));
    EXPECT_EQ(server.Next(), (Message{6, Bytes{2}, 1, false}));
    EXPECT_EQ(server.Next(), (Message{0, Bytes{0}, 2, false})) << "the ping comes after what waited";

    // Of these five frames two reach OnMessage: the answers to the ping and to tag 1 are consumed,
    // and the repeated one finds no handler any more. TCP keeps the order, so once both messages
    // of type 8 are in, the three answers before them have been dealt with and need no waiting of
    // their own.
    server.Send({0, std::nullopt, 2, true});
    server.Send({6, Bytes{9}, 1, true});
    server.Send({6, Bytes{9}, 1, true});
    server.Send({8, Bytes{3}, 0, false});
    server.Send({8, Bytes{4}, 3, false});
    ASSERT_TRUE(Pump(provider, [&] { return received.size() == 2; }));
    EXPECT_FALSE(provider.Ping().Busy());
    EXPECT_EQ(answers->Answers, (std::vector<std::pair<int, std::optional<Bytes>>>{{1, Bytes{9}}}));
    EXPECT_EQ(Logged("Answer handler for tag 1 not found."), 1);
    EXPECT_FALSE(received[0].second) << "a notification cannot be answered";
    ASSERT_TRUE(received[1].second);
    // An answer context works once. The next frame the server reads after this answer is the ping
    // further down, which shows that the second answer was never sent.
    EXPECT_TRUE(received[1].second->Answer(8, Bytes{5}));
    EXPECT_FALSE(received[1].second->Answer(8, Bytes{6}));
    EXPECT_EQ(server.Next(), (Message{8, Bytes{5}, 3, true}));
    EXPECT_EQ(provider.Stats().MessagesCount, 5U);

    // The next ping goes out a second later, and one that stays unanswered for 15 s ends the connection.
    clock.Advance(1);
    provider.Update();
    // Tag 3 again, though the server used 3 for its own request: each side numbers its requests
    // for itself, and the Answer flag tells the two apart.
    EXPECT_EQ(server.Next(), (Message{0, Bytes{0}, 3, false}));
    int disconnected = 0;
    const Subscription onDisconnected = provider.OnDisconnected.Listen([&] { ++disconnected; });
    clock.Advance(14.5);
    provider.Update();
    EXPECT_EQ(disconnected, 0);
    clock.Advance(1);
    provider.Update();
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(Logged("No answer from friends server. Initiating reconnect..."), 1);
    server.Accept();
    // The clock is not advanced here, so the first attempt after a lost connection must start
    // without a delay.
    ASSERT_TRUE(Pump(provider, [&] { return connected == 2; }));
    provider.Stop();
    EXPECT_EQ(disconnected, 2);
    provider.Stop();
    EXPECT_EQ(disconnected, 2) << "stopping an idle provider raises nothing";
}

TEST(TcpClientMessageProviderTest, KeepsAConnectionWhoseFramesArriveOneByteAtATime) {
    SimulatedClock clock;
    MessageServer server;
    Messaging::TcpClientMessageProvider provider("127.0.0.1", server.Port(), nullptr, clock);
    int connected = 0;
    int disconnected = 0;
    const Subscription onConnected = provider.OnConnected.Listen([&] { ++connected; });
    const Subscription onDisconnected = provider.OnDisconnected.Listen([&] { ++disconnected; });
    std::vector<Message> received;
    const Subscription onMessage =
        provider.OnMessage.Listen([&](const Message& message, const std::shared_ptr<Messaging::IAnswerContext>&) {
            received.push_back(message);
        });
    provider.Start();
    server.Accept();
    ASSERT_TRUE(Pump(provider, [&] { return connected == 1; }));

    const std::vector<Message> sent{{8, Bytes{1, 2, 3}, 0, false}, {8, Bytes(300, 7), 0, false}};
    std::atomic<bool> cut{false};
    std::thread slow([&] {
        try {
            for (const Message& message : sent) {
                server.Dribble(message);
            }
        } catch (const SocketError&) {
            cut = true;
        }
    });
    // The clock stands still, so a missed ping cannot end the connection here. If the server's
    // writes fail, `cut` ends the wait before the 10 s are over.
    const bool arrived = Pump(provider, [&] { return received.size() == sent.size() || cut; });
    // The join comes before the ASSERT, which returns from the test when it fails and would then
    // destroy a joinable thread.
    slow.join();
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(cut) << "the client dropped the connection";
    EXPECT_EQ(received, sent);
    EXPECT_EQ(disconnected, 0);
    EXPECT_EQ(connected, 1);
    provider.Stop();
}

TEST(TcpClientMessageProviderTest, ARefusedServerIsTriedASecondApartThenFiveAlternatingFamilies) {
    SimulatedClock clock;
    std::uint16_t port = 0;
    {
        // Port 0 lets the system choose a free port. The listener closes at the end of this scope,
        // so connections to that port are refused.
        const TcpListener closed("127.0.0.1", 0);
        port = closed.Port();
    }
    Messaging::TcpClientMessageProvider provider("127.0.0.1", port, nullptr, clock);
    int errors = 0;
    const Subscription onError = provider.OnConnectionError.Listen([&] { ++errors; });
    provider.Start();
    const auto attemptEnds = [&](int count) { return Pump(provider, [&] { return errors == count; }); };
    ASSERT_TRUE(attemptEnds(1));
    for (int attempt = 2; attempt <= 7; ++attempt) {
        // Attempts 2 to 5 come 1 s after the failure before them, 6 and 7 after 5 s. Each wait is
        // tested from both sides: attempt 6 may not start at 4.9 s and must at 5 s.
        const double delay = attempt <= 5 ? 1 : 5;
        clock.Advance(delay - 0.1);
        provider.Update();
        EXPECT_EQ(provider.ConnectionRetry(), attempt - 1) << "attempt " << attempt << " came early";
        clock.Advance(0.1);
        ASSERT_TRUE(attemptEnds(attempt)) << attempt;
        EXPECT_EQ(provider.ConnectionRetry(), attempt);
    }
    EXPECT_EQ(Logged("Connection error."), 7);
    Logged("Connecting friends server at");
}

// A handler whose progress a test can steer: it reports its entry, waits for its release, records
// the call and then fails if told to. The record comes before the throw, so a failed call is seen
// too.
struct Recorder final : Messaging::IMessageHandler {
    void Handle(int sender, const std::optional<Bytes>&, int tag,
                const std::shared_ptr<Messaging::IAnswerContext>&) override {
        if (Entered) {
            Entered->count_down();
        }
        if (Release) {
            Release->wait();
        }
        // Several pool threads may run one handler, so Seen needs the lock. It is not held while
        // waiting on Release, which lets two handlers wait there together.
        const std::scoped_lock guard(Lock);
        Seen.emplace_back(sender, tag);
        if (Fails) {
            throw std::runtime_error("handler failed");
        }
    }
    void Error(int) override {}

    std::latch* Entered = nullptr;
    std::latch* Release = nullptr;
    bool Fails = false;
    std::mutex Lock;
    std::vector<std::pair<int, int>> Seen;
};

TEST(MessageDispatcherTest, RoutesByTypeCountsAndReportsWhatNobodyHandles) {
    Messaging::StMessageDispatcher dispatcher;
    EXPECT_EQ(dispatcher.Stats().AverageHandleTime(), 0U);
    auto handler = std::make_shared<Recorder>();
    dispatcher.RegisterHandler(3, handler);
    EXPECT_THROW(dispatcher.RegisterHandler(3, std::make_shared<Recorder>()), std::invalid_argument);
    std::vector<int> errors;
    dispatcher.AddOnError([&](const Messaging::MessageFrom& from) { errors.push_back(from.Message.Type); });

    dispatcher.Dispatch({{3, std::nullopt, 7, false}, 12, nullptr});
    dispatcher.Dispatch({{4, Bytes{1, 2}, 0, false}, 0, nullptr});
    EXPECT_EQ(handler->Seen, (std::vector<std::pair<int, int>>{{12, 7}}));
    EXPECT_EQ(errors, std::vector<int>{4});
    EXPECT_EQ(Logged(R"(No handler for message type '4'. dump={"Type":4,"Data":"AQI=","Tag":0,"Answer":false}.)"), 1);
    handler->Fails = true;
    dispatcher.Dispatch({{3, std::nullopt, 8, false}, 12, nullptr});
    EXPECT_EQ(errors, (std::vector<int>{4, 3}));
    EXPECT_EQ(Logged("Error while handling message type 3. sender=12."), 1);
    // Of three messages one had no handler and two reached one. The failed call counts both as
    // handled and as an error, and it is in the statistics of type 3 too, hence a Count of 2; type
    // 4 gets no entry.
    EXPECT_EQ(dispatcher.Stats().MessagesCount(), 3U);
    EXPECT_EQ(dispatcher.Stats().UnhandledCount(), 1U);
    EXPECT_EQ(dispatcher.Stats().HandleErrors(), 1U);
    EXPECT_EQ(dispatcher.Stats().HandledCount(), 2U);
    const auto stats = dispatcher.Stats().GetRequestsStats();
    ASSERT_EQ(stats.size(), 1U);
    EXPECT_EQ(stats[0].MessageType, 3);
    EXPECT_EQ(stats[0].Stats.Count, 2);

    dispatcher.Dispose();
    // Disposing lets go of the handler and leaves the reference held here, so the next message of
    // type 3 is unhandled.
    EXPECT_EQ(handler.use_count(), 1);
    dispatcher.Dispatch({{3, std::nullopt, 9, false}, 12, nullptr});
    EXPECT_EQ(dispatcher.Stats().UnhandledCount(), 2U);
    Logged("No handler for message type '3'");
}

TEST(MessageDispatcherTest, OnThePoolADispatchWaitsWhileEveryThreadIsBusy) {
    Messaging::MtMessageDispatcher dispatcher(2);
    std::latch entered(2);
    std::latch release(1);
    auto handler = std::make_shared<Recorder>();
    handler->Entered = &entered;
    handler->Release = &release;
    dispatcher.RegisterHandler(1, handler);
    dispatcher.Dispatch({{1, std::nullopt, 1, false}, 0, nullptr});
    dispatcher.Dispatch({{1, std::nullopt, 2, false}, 0, nullptr});
    // Past this point both pool threads are inside the handler, so the third Dispatch meets a full
    // pool.
    entered.wait();

    std::atomic<bool> thirdReturned = false;
    std::thread third([&] {
        dispatcher.Dispatch({{1, std::nullopt, 3, false}, 0, nullptr});
        thirdReturned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(thirdReturned) << "two handlers run, and a third must wait for a thread";
    // Cleared before the release, when both running handlers are past it: the latch is at zero,
    // and counting it down once more would be undefined behaviour.
    handler->Entered = nullptr;
    release.count_down();
    third.join();
    EXPECT_TRUE(thirdReturned);
    // The third Dispatch can return before its handler has finished. The wait also keeps the
    // latches, which are destroyed before the dispatcher, alive until the handlers are through
    // with them.
    while (dispatcher.Stats().HandledCount() < 3) {
        std::this_thread::yield();
    }
    EXPECT_EQ(handler->Seen.size(), 3U);
}

} // namespace
} // namespace kovar
