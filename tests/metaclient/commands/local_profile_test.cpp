/*
 * Runs the client on a real SQLite file and checks that the player's profile survives batching,
 * quitting, failing writes, damaged bytes and killed processes. Commands change the state in
 * memory, the processor saves it and announces each save through OnSyncFinished, and the tests
 * compare the stored bytes with the serialized state or with the balance after a restart. The
 * token balance serves as the visible trace of what was saved. Most tests work on the fixture's
 * single data folder, so the running game has to end before another opens it. The last test leaves
 * the saving to child processes and reads their printed reports.
 */
#include "engine/canvas/label.h"
#include "engine/core/scope_exit.h"
#include "engine/io/database.h"
#include "engine/io/files.h"
#include "engine/scene/scenes.h"
#include "foundation/localization/localization.h"
#include "metaclient/commands/command_processor.h"
#include "metaclient/commands/shared_logic_command.h"
#include "metaclient/storage/storage.h"
#include "sharedlogic/modules/money_module.h"
#include "support/child_process.h"
#include "support/profile_client.h"
#include "support/read_only_disk.h"
#include "ui/framework/dialogs/generic_message_box_view.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

namespace kovar {
namespace {

namespace Money = SharedLogicCommand::MoneyModule;
using testing::HasSubstr;

struct LocalProfile : testing::Test {
    /// Ends the running game, if any, and starts another on the same data.
    bool Restart(std::string config = "{}") {
        // Quitting saves what is still pending, so the old game has to be gone before the new one
        // reads the database.
        game.reset();
        return game.emplace(TestApplicationSetup{.Config = std::move(config), .DataFolder = data.Path()}).Load();
    }

    /// Leaves a database whose profile holds 77 tokens, and returns its bytes.
    std::string SaveAndQuit() {
        EXPECT_TRUE(Restart());
        // Adds the difference, so the result is 77 whatever the profile starts with: from 50 it
        // adds 27.
        Money::AddTokens(77 - game->Tokens());
        // The bytes are read only after the game has ended, when its last save is in the file.
        game.reset();
        return Files::Read(file);
    }

    TemporaryFolder data;
    // Initialized from the folder above, so it must stay declared after it. The game comes last
    // and is therefore destroyed first, while its folder still exists.
    std::filesystem::path file = data.Path() / "database.sqlite";
    std::optional<ProfileClient> game;
};

TEST_F(LocalProfile, CommandsOfOneFrameShareASaveAndAHandlersCommandGetsItsOwn) {
    ASSERT_TRUE(Restart());
    const int start = game->Tokens();
    std::vector<int> saved;
    const Subscription saves =
        game->Processor().OnSyncFinished.Listen([&] { saved.push_back(game->Tokens() - start); });
    const Subscription bonus = game->Resolve<MoneyModule>()->OnTokensChanged.Listen([&] {
        // True once only: the balance passes start + 1, start + 3 and start + 103. Without the
        // condition the handler would answer its own command again and again.
        if (game->Tokens() == start + 3) {
            Money::AddTokens(100);
        }
    });
    Money::AddTokens(1);
    Money::AddTokens(2);
    game->RunFrames(5);
    // The first save already contains both commands of the frame (1 + 2 = 3). The handler's 100
    // comes in a second save, although it was issued while the second command was being handled.
    EXPECT_THAT(saved, testing::ElementsAre(3, 103));
    EXPECT_EQ(game->Resolve<IStorage>()->UserProfile(), game->Logic().SerializedState());
}

TEST_F(LocalProfile, WhatIsStillPendingAtQuitIsSaved) {
    ASSERT_TRUE(Restart(R"({"CommandsBatchSize": 50})"));
    // No frame runs between this command and the restart, so only the shutdown can save it.
    Money::AddTokens(5 - game->Tokens());
    ASSERT_TRUE(Restart());
    EXPECT_EQ(game->Tokens(), 5);
}

TEST_F(LocalProfile, ACommandThatThrowsLeavesNoTrace) {
    ASSERT_TRUE(Restart());
    const Bytes before = game->Logic().SerializedState();
    // A command that fails must not announce a change, so any call of this handler fails the test.
    const Subscription events = game->Resolve<MoneyModule>()->OnTokensChanged.Listen([] { FAIL(); });
    // Runs a command from inside the processing of another. The exception surfaces from the outer
    // AddTokens call below.
    Subscription reentry = game->Processor().OnCommandProcessed.Listen([] { Money::CheckBalance(); });
    EXPECT_ANY_THROW(Money::AddTokens(9));
    // Ended here so that the next exception is due to the unknown item alone.
    reentry.End();
    EXPECT_ANY_THROW(SharedLogicCommand::StorageModule::UnlockItem("no such item"));
    EXPECT_EQ(Logged("CRITICAL EXCEPTION IN SHARED LOGIC"), 2);
    // Compares the whole serialized state and not just the balance, so a partial change anywhere
    // in the profile would be noticed.
    EXPECT_EQ(game->Logic().SerializedState(), before);

    SharedLogicCommand::AnalyticsModule::SetTotalSessions(3); // and the game goes on
    game->RunFrames();
    EXPECT_EQ(game->Resolve<IStorage>()->UserProfile(), game->Logic().SerializedState());
}

TEST_F(LocalProfile, ALockedDatabaseStopsTheStartUpUntouched) {
    const std::string before = SaveAndQuit();
    LogWatch::Current().Allow("");
    {
        Database other(file);
        // The second connection holds the exclusive lock until it is closed at the end of this
        // block, which keeps the game from even reading the profile.
        other.Execute("begin exclusive");
        EXPECT_FALSE(Restart());
        EXPECT_THAT(game->Failure, HasSubstr("could not be read"));
        const auto dialogs = Scenes::FindComponents<GenericMessageBoxView>();
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0]->Description->Text, game->Failure);
        EXPECT_TRUE(dialogs[0]->CantClose());
        EXPECT_GT(Logged("database is locked"), 0);
        // The game quits while the lock is still held, so the comparison below also covers what
        // its shutdown does to the file.
        game.reset();
    }
    EXPECT_EQ(Files::Read(file), before);
}

TEST_F(LocalProfile, AFailingWriteIsReportedOnceAndMadeGoodLater) {
    using Undo = std::function<void()>;
    // Each entry starts its trouble when called and returns the function that ends it, so the loop
    // can decide how long the trouble lasts.
    const std::pair<const char*, std::function<Undo()>> troubles[] = {
        {"locked",
         [&] {
             // Shared ownership lets the returned function keep the connection, and with it the
             // lock, alive. A std::function also needs a copyable capture.
             const auto other = std::make_shared<Database>(file);
             other->Execute("begin exclusive");
             return [other] { other->Execute("rollback"); };
         }},
        {"full", [] {
             rlimit before{};
             getrlimit(RLIMIT_FSIZE, &before);
             // Only the soft limit drops to zero. The hard limit stays as it was, because an
             // unprivileged process could not raise it again afterwards.
             const rlimit none{0, before.rlim_max};
             // By default this signal ends the process. Once it is ignored, a write beyond the
             // limit just fails with an error, as the test needs.
             std::signal(SIGXFSZ, SIG_IGN);
             Console::SetPrinting(false); // it may be a file, too
             setrlimit(RLIMIT_FSIZE, &none);
             return [before] {
                 setrlimit(RLIMIT_FSIZE, &before);
                 Console::SetPrinting(true);
             };
         }}};
    for (const auto& [name, begin] : troubles) {
        SCOPED_TRACE(name);
        SaveAndQuit();
        ASSERT_TRUE(Restart());
        // Taken after the start, so that anything the start itself writes is not mistaken for the
        // failing save.
        const std::string before = Files::Read(file);
        int saves = 0;
        const Subscription count = game->Processor().OnSyncFinished.Listen([&] { ++saves; });

        const Undo end = begin();
        Money::AddTokens(1);
        // Long enough for repeated attempts, yet the log may hold a single report and the file
        // must not change by a byte.
        game->RunSeconds(5);
        end();
        EXPECT_EQ(saves, 0);
        EXPECT_EQ(Logged("Something went really wrong during operating with storage"), 1);
        EXPECT_EQ(Files::Read(file), before);

        // No new command is issued here: the change made during the trouble has to be saved by the
        // processor's own next attempt.
        game->RunSeconds(3);
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(game->Resolve<IStorage>()->UserProfile(), game->Logic().SerializedState());
    }
}

TEST_F(LocalProfile, AReadOnlyDatabaseLoadsAndReportsThatItCannotSave) {
    // Permissions do not bind root; a write version from the future does.
    constexpr size_t writeVersionOffset = 18;
    std::string bytes = SaveAndQuit();
    // SQLite writes 1 or 2 here. With a higher number it still reads the database but refuses to
    // write to it, and that holds for root as well.
    bytes[writeVersionOffset] = 3;
    Files::WriteAtomically(file, bytes);

    ASSERT_TRUE(Restart());
    EXPECT_EQ(game->Tokens(), 77);
    // The test has issued no command since the restart, so what waits here was left by the
    // start-up itself.
    EXPECT_FALSE(game->Processor().IsBufferEmpty());
    // Quitting comes before the count and the comparison, so both include the last attempt to save
    // at shutdown.
    game.reset();
    EXPECT_EQ(Logged("readonly database"), 1);
    EXPECT_EQ(Files::Read(file), bytes);
}

/// As on a disk mounted read-only at start-up and writable later: with a stored profile, and with none yet.
TEST_F(LocalProfile, AReadOnlyDiskIsSavedToOnceItIsWritableAndThePlayerIsToldMeanwhile) {
    for (const bool hasProfile : {true, false}) {
        SCOPED_TRACE(hasProfile);
        // Both passes share the fixture's folder. It is emptied between them, and only after the
        // game that uses it has ended.
        game.reset();
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            std::filesystem::remove_all(entry);
        }
        if (hasProfile) {
            SaveAndQuit();
        }
        // Optional, so that the disk can become writable in the middle of the test while the game
        // runs on.
        std::optional<ReadOnlyDisk> readOnly(std::in_place);
        ASSERT_TRUE(Restart());
        const int tokens = game->Tokens();
        // Also makes sure that a new profile does not happen to start with 77, which would make
        // the two cases look alike.
        EXPECT_EQ(tokens == 77, hasProfile);
        int saves = 0;
        const Subscription count = game->Processor().OnSyncFinished.Listen([&] { ++saves; });
        // Searches anew on each call, because the dialog appears and disappears while the test
        // runs.
        const auto dialogs = [] { return Scenes::FindComponents<GenericMessageBoxView>(); };

        Money::AddTokens(1);
        game->RunSeconds(8);
        EXPECT_THAT(dialogs(), testing::IsEmpty()); // a few tries first
        // The dialog must appear between 8 and 12 seconds after the command.
        game->RunSeconds(4);
        ASSERT_EQ(dialogs().size(), 1);
        EXPECT_EQ(dialogs()[0]->Caption->Text, game->Resolve<ILocalization>()->Get("SystemErrorException"));
        EXPECT_THAT(dialogs()[0]->Description->Text, HasSubstr("readonly database"));
        EXPECT_EQ(saves, 0);
        EXPECT_FALSE(game->Processor().IsBufferEmpty());

        readOnly.reset();
        // The next attempt succeeds without any action by the player, and the dialog closes by
        // itself.
        game->RunSeconds(3);
        EXPECT_EQ(saves, 1);
        EXPECT_THAT(dialogs(), testing::IsEmpty());
        Money::AddTokens(1);
        // Once a save has succeeded, a new command is saved within ordinary frames again, with no
        // waiting time left over from the failures.
        game->RunFrames();
        EXPECT_EQ(saves, 2);
        EXPECT_EQ(Logged("Something went really wrong during operating with storage"), 1);
        ASSERT_TRUE(Restart());
        // Neither the token added on the read-only disk nor the later one is lost: a stored 77 has
        // become 79.
        EXPECT_EQ(game->Tokens(), tokens + 2);
    }
}

TEST_F(LocalProfile, AFlippedByteIsHarmlessOrReportedWithTheOldBytesKept) {
    const std::string sound = SaveAndQuit();
    // A text that is not found gives npos, and the checked access at damaged.at below then throws
    // instead of changing some other byte.
    std::vector<size_t> offsets{sound.find("UserProfile"), sound.find("Data blob"), sound.rfind("MoneyModule")};
    constexpr size_t pageSize = 4096;
    for (size_t page = 0; page < sound.size(); page += pageSize) {
        // Adds three offsets at the start of each page. A file of 8192 bytes gives 0, 4, 9, 4096,
        // 4100 and 4105.
        offsets.insert(offsets.end(), {page, page + 4, page + 9});
    }
    int stopped = 0;
    int setAside = 0;
    for (const size_t offset : offsets) {
        SCOPED_TRACE(offset);
        game.reset();
        std::string damaged = sound;
        // Flips the lowest bit, so the byte is certain to differ from the sound one.
        damaged.at(offset) ^= 1;
        Files::WriteAtomically(file, damaged);
        // Three outcomes are accepted. The start may stop, leaving the damaged file as it is. It
        // may go on with another balance, after reporting the damage and copying the old file
        // aside. Or it may still show 77, and then the flip did no harm and nothing more is
        // checked.
        if (!Restart()) {
            game.reset();
            EXPECT_GT(Logged(""), 0);
            EXPECT_EQ(Files::Read(file), damaged);
            ++stopped;
        } else if (game->Tokens() != 77) {
            EXPECT_EQ(Logged("The stored profile is damaged"), 1);
            // The folder is the same for all offsets, so the copies add up and their numbers go
            // on: copy1, copy2 and so forth. The counter must therefore grow with each copy
            // expected.
            EXPECT_EQ(Files::Read(fmt::format("{}.copy{}", file.string(), ++setAside)), damaged);
        }
    }
    // Both counters must have moved, or the loop would have proved nothing about that outcome.
    EXPECT_GT(stopped, 0);
    EXPECT_GT(setAside, 0);
}

TEST_F(LocalProfile, SignedBytesThatAreNoProfileAreCopiedAsideFirst) {
    ASSERT_TRUE(Restart());
    // Goes through the storage instead of patching the file, so the database is sound and the
    // fault shows only when the bytes are read as a profile.
    game->Resolve<IStorage>()->SetUserProfile(AsBytes("not a profile"));
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Logged("The stored profile is damaged"), 1);
    EXPECT_THAT(Files::Read(file.string() + ".copy1"), HasSubstr("not a profile"));
}

/// The balances that one run of token_earner has printed, up to the last whole line.
struct EarnerReport {
    std::optional<int> Loaded;
    std::optional<int> LastSaved;
};

EarnerReport ReportOf(const std::string& output) {
    EarnerReport report;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        int value = 0;
        // A kill can cut a line short, and sscanf would still accept the number: "loaded 1234;"
        // cut to "loaded 12" gives 12. The final semicolon proves that the number is whole.
        if (std::sscanf(line.c_str(), "loaded %d;", &value) == 1 && line.ends_with(';')) {
            report.Loaded = value;
        } else if (std::sscanf(line.c_str(), "saved %d;", &value) == 1 && line.ends_with(';')) {
            report.LastSaved = value;
        }
    }
    return report;
}

/// Kills come at random moments: half of them from the start of the process (while it starts, loads or saves), the
/// others once it has loaded. Each run is the restart of the one before. Three data folders take turns, so that
/// some start while another is looked at. KOVAR_KILLS sets the number of kills.
TEST_F(LocalProfile, AKilledProcessLeavesTheTemporaryFolderAsItFoundIt) {
    // The program's engine makes a folder of its own there, which a kill keeps it from removing.
    const TemporaryFolder temporary;
    const char* const outer = std::getenv("TMPDIR");
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
    const std::optional<std::string> restored = outer ? std::optional<std::string>(outer) : std::nullopt;
    setenv("TMPDIR", temporary.Path().c_str(), 1);
    // Runs on every way out, including a failed ASSERT, so later tests get their former
    // environment back.
    const ScopeExit restore([&] { restored ? setenv("TMPDIR", restored->c_str(), 1) : unsetenv("TMPDIR"); });
    {
        ChildProcess earner("token_earner", {data.Path().string()});
        ASSERT_TRUE(earner.WaitForOutput("loaded")) << earner.Output();
        earner.Signal(SIGKILL);
        // Shows that the kill ended the program, and not an error or a normal exit.
        EXPECT_EQ(earner.Wait(), 128 + SIGKILL);
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temporary.Path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(left, testing::IsEmpty());
}

TEST_F(LocalProfile, AKilledProcessLosesNothingThatItReportedAsSaved) {
    // One data folder with the chain of processes that run on it one after another. Lanes share no
    // data.
    struct Lane {
        TemporaryFolder Data;
        int Saved = 0; // the most that a run has reported as saved, or has loaded
        std::optional<ChildProcess> Earner;
    };
    const char* setting = std::getenv("KOVAR_KILLS");
    // A setting that is no number gives 0. The loop then never runs, and the check for at least
    // one save fails.
    const int kills = setting ? std::atoi(setting) : 200;
    constexpr int longestLifeMicroseconds = 45'000;
    constexpr int longestLifeAfterLoadingMicroseconds = 10'000;
    constexpr int killed = 128 + SIGKILL; // as Wait reports it
    // The fixed seed repeats the same series of lifetimes in each test run, though where a kill
    // lands still depends on the machine's timing. Drawing changes the generator, hence mutable.
    auto lifetime = [random = Random(1)](int longest) mutable {
        return std::chrono::microseconds(random.RangeInt(0, longest));
    };
    std::array<Lane, 3> lanes;
    int saves = 0;
    // Counts kills in threes, so 200 means 67 rounds and 201 kills.
    for (int kill = 0, round = 0; kill < kills; kill += std::ssize(lanes), ++round) {
        SCOPED_TRACE(kill);
        const auto start = std::chrono::steady_clock::now();
        for (Lane& lane : lanes) {
            lane.Earner.emplace("token_earner", std::vector{lane.Data.Path().string()});
        }
        for (Lane& lane : lanes) {
            // Lane index plus round decides by parity: in round 0, lanes 0 and 2 wait for loading
            // and lane 1 does not; in round 1 it is the other way round. Each lane thus alternates
            // between the two kinds of kill.
            if ((&lane - lanes.data() + round) % 2 == 0) {
                ASSERT_TRUE(lane.Earner->WaitForOutput("loaded")) << lane.Earner->Output();
                std::this_thread::sleep_for(lifetime(longestLifeAfterLoadingMicroseconds));
            } else {
                // Measured from the common start, so time spent on earlier lanes counts. If the
                // moment has passed already, the kill follows at once.
                std::this_thread::sleep_until(start + lifetime(longestLifeMicroseconds));
            }
            lane.Earner->Signal(SIGKILL);
        }
        for (Lane& lane : lanes) {
            ASSERT_EQ(lane.Earner->Wait(), killed) << lane.Earner->Output();
            const EarnerReport report = ReportOf(lane.Earner->Output());
            if (report.Loaded) {
                // One more may have been saved after the last report, just before the kill.
                ASSERT_THAT(*report.Loaded, testing::AnyOf(lane.Saved, lane.Saved + 1)) << lane.Earner->Output();
                // Takes over an unreported save as the new base: with 12 known and 13 loaded, the
                // next run must load at least 13.
                lane.Saved = *report.Loaded;
            }
            saves += report.LastSaved.has_value();
            // A run killed before its first report of a save must not lower the known balance.
            lane.Saved = std::max(lane.Saved, report.LastSaved.value_or(0));
            lane.Earner.reset();
        }
    }
    // Fails if no run lived long enough to save, since the checks above would then have meant
    // little.
    EXPECT_GT(saves, 0);
    for (const Lane& lane : lanes) {
        game.reset();
        game.emplace(TestApplicationSetup{.DataFolder = lane.Data.Path()});
        // The last kill of each lane has no later run to check it, so the test's own client loads
        // the folder.
        ASSERT_TRUE(game->Load());
        EXPECT_THAT(game->Tokens(), testing::AnyOf(lane.Saved, lane.Saved + 1));
    }
}

} // namespace
} // namespace kovar
