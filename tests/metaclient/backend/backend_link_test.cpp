#include "engine/canvas/label.h"
#include "engine/io/message_pack.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "foundation/localization/localization.h"
#include "metaclient/backend/request_queue.h"
#include "metaclient/backend/shared_time.h"
#include "metaclient/commands/command_processor.h"
#include "metaclient/commands/shared_logic_command.h"
#include "metaclient/storage/storage.h"
#include "sharedlogic/core/default_state_factory.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "support/profile_client.h"
#include "support/read_only_disk.h"
#include "support/stand_in_backend.h"
#include "ui/framework/dialogs/generic_message_box_view.h"
#include "ui/framework/dialogs/generic_status_message.h"

#include <gmock/gmock.h>

#include <numeric>

namespace kovar {
namespace {

namespace Money = SharedLogicCommand::MoneyModule;
using enum S::ResponseCode;
using testing::HasSubstr;

constexpr std::string_view Batch = "ProcessCommandsBatchRequest";

// Holds copies of the texts, so it can still be read after the box itself has closed.
struct ShownDialog {
    std::string Caption;
    std::string Description;
    bool Locked = false;
};

struct BackendLink : testing::Test {
    /// Ends the running game, if any, and starts another on the same data.
    bool Restart(bool offlineEnabled = true) {
        // The old client must be gone before the next one opens the same data folder.
        game.reset();
        game.emplace(TestApplicationSetup{.Config = backend.ClientConfig(offlineEnabled), .DataFolder = data->Path()},
                     &backend);
        return game->Load();
    }

    /// Until every command that the client has run is acknowledged.
    bool AwaitAcknowledged() {
        // An empty log alone proves little, because a command that has just run is logged only in
        // a later frame; the last serial numbers of both sides must match as well. The check for
        // an empty list guards back(). After a start this can succeed without a command from the
        // test, since the client runs one of its own.
        return game->Await([this] {
            return !game->Resolve<IStorage>()->IsHaveAnyCommands() && !backend.CommandsRun.empty() &&
                   backend.CommandsRun.back() == game->Logic().CommandSerialNumber();
        });
    }

    // Needs a living game, so tests that go on using the id after game.reset() fetch it
    // beforehand.
    Guid Player() { return game->Resolve<RequestQueue>()->PlayerId(); }

    std::vector<ShownDialog> Dialogs() {
        std::vector<ShownDialog> shown;
        for (const Handle<GenericMessageBoxView>& view : Scenes::FindComponents<GenericMessageBoxView>()) {
            shown.push_back({view->Caption->Text, view->Description->Text, view->CantClose()});
        }
        return shown;
    }

    std::string Text(std::string_view key) { return game->Resolve<ILocalization>()->Get(key); }

    // Members are destroyed in reverse order, so the game goes first, while the folder it writes
    // to and the backend it points to still exist.
    StandInBackend backend;
    std::optional<TemporaryFolder> data{std::in_place};
    std::optional<ProfileClient> game;
};

// Comparing CommandsRun with this catches gaps, repeats and wrong order at once: after three
// commands it must be exactly 1, 2, 3.
std::vector<int> OneTo(int last) {
    std::vector<int> numbers(last);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

TEST_F(BackendLink, OfflineCommandsArriveOnceAndInOrderAfterBothRestart) {
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(AwaitAcknowledged());
    Money::AddTokens(1);
    game->RunFrames(); // it is sent in this frame, which does not wait: the backend answers only within frames
    // The one command is the client's own from the start; the tokens just added have not been run
    // by the backend yet.
    EXPECT_EQ(backend.CommandsRun.size(), 1);
    ASSERT_TRUE(AwaitAcknowledged());

    backend.Stop();
    for (int value = 2; value <= 4; ++value) {
        Money::AddTokens(value);
        game->RunFrames();
    }
    RequestQueue& queue = *game->Resolve<RequestQueue>();
    // Goes beyond the count at which an online-only client shows its connection box, so the
    // absence of dialogs below means something.
    ASSERT_TRUE(game->Await([&] { return queue.CurrentRequestFailureCount() > RequestQueue::MaxAttempsToWarning; }));
    EXPECT_TRUE(game->Resolve<IStorage>()->IsHaveAnyCommands());
    EXPECT_THAT(Dialogs(), testing::IsEmpty()); // the game goes on offline
    const int tokens = game->Tokens();
    const int lastSerial = game->Logic().CommandSerialNumber();

    // The client ends before the backend is back, so the three commands can reach it only from the
    // log on disk, through the next run.
    game.reset();
    backend.Start();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(game->Tokens(), tokens); // the log has been laid over the backend's profile
    ASSERT_TRUE(AwaitAcknowledged());
    EXPECT_GT(game->Logic().CommandSerialNumber(), lastSerial); // the new run's own first command
    EXPECT_EQ(backend.CommandsRun, OneTo(game->Logic().CommandSerialNumber()));
    EXPECT_EQ(backend.HashOf(Player()), game->Logic().GetStateControlHash());
    EXPECT_EQ(backend.Profiles.at(Player()), game->Logic().SerializedState());
}

TEST_F(BackendLink, AnAcknowledgementThatIsLostMeansASecondSendingButNoSecondRun) {
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(AwaitAcknowledged());
    bool spoiled = false;
    backend.Tamper = [&](const StandInBackend::Call& call, StandInBackend::Answer& answer) {
        // Exchange returns the old flag, so only the first batch is spoiled. The method is
        // compared first, so that another call does not use up the flag.
        if (call.Method == Batch && !std::exchange(spoiled, true)) {
            answer.Raw = HttpResponse{502};
        }
    };
    Money::AddTokens(5);
    ASSERT_TRUE(AwaitAcknowledged());
    EXPECT_EQ(Logged("Server return wrong response code: 502"), 1);
    // One batch from the start, the one whose answer was spoiled, and its repetition. The backend
    // had already run the command before the answer was lost, so the repetition must not add a
    // serial number.
    EXPECT_EQ(backend.CountOf(Batch), 3);
    EXPECT_EQ(backend.CommandsRun, OneTo(game->Logic().CommandSerialNumber()));
    EXPECT_EQ(backend.HashOf(Player()), game->Logic().GetStateControlHash());
}

TEST_F(BackendLink, ALogThatNoLongerFitsTheBackendsProfileIsKeptAsideAndTheBackendsIsUsed) {
    ASSERT_TRUE(Restart());
    const int tokensAtFirst = game->Tokens();
    ASSERT_TRUE(AwaitAcknowledged());
    backend.Stop();
    Money::AddTokens(9);
    // Gives the command time to reach the log on disk while the backend is down; without that
    // there would be nothing to conflict with after the restart.
    game->RunSeconds(2);
    const Guid player = Player();
    game.reset();

    // Meanwhile the backend's copy has been set back, so that the logged command leaves a gap.
    backend.Profiles[player] = ToMessagePack(DefaultStateFactory().MakeDefaultState(player));
    backend.Start();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Logged("The command log does not fit the backend's profile"), 1);
    EXPECT_TRUE(std::filesystem::exists(data->Path() / "database.sqlite.copy1"));
    // The 9 tokens are gone from the game, as their command stayed behind in the copied database
    // and was not applied to the backend's profile.
    EXPECT_EQ(game->Tokens(), tokensAtFirst);
    ASSERT_TRUE(AwaitAcknowledged());
    EXPECT_EQ(backend.HashOf(player), game->Logic().GetStateControlHash());
}

TEST_F(BackendLink, OnlineOnlyTheConnectionBoxComesAtTheThirdFailureAndGoesWithTheNextAnswer) {
    ASSERT_TRUE(Restart(false));
    ASSERT_TRUE(AwaitAcknowledged());
    backend.Stop();
    Money::AddTokens(1);
    ASSERT_TRUE(game->Await([&] { return !Dialogs().empty(); }));
    // The wait ends as soon as the box is seen, so the count still stands at the threshold itself
    // and not above it.
    EXPECT_EQ(game->Resolve<RequestQueue>()->CurrentRequestFailureCount(), RequestQueue::MaxAttempsToWarning);
    EXPECT_EQ(Dialogs().at(0).Caption, Text("SystemConnectionProblemCaption"));

    backend.Start();
    ASSERT_TRUE(game->Await([&] { return Dialogs().empty(); }));
    ASSERT_TRUE(AwaitAcknowledged());
    // The box closes by itself and the queue has stayed open, so the waiting command goes out
    // without a restart.
    EXPECT_FALSE(game->Resolve<RequestQueue>()->IsFrozen());
    EXPECT_EQ(backend.HashOf(Player()), game->Logic().GetStateControlHash());
}

TEST_F(BackendLink, OfflineALogOnAReadOnlyDiskIsWrittenAndSentOnceItIsWritableAndThePlayerIsToldMeanwhile) {
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(AwaitAcknowledged());
    game.reset();
    // Held in an optional so that the disk can be made writable again in the middle of the test,
    // while the same client keeps running.
    std::optional<ReadOnlyDisk> readOnly(std::in_place);
    ASSERT_TRUE(Restart());
    Money::AddTokens(3);
    game->RunSeconds(12);
    ASSERT_EQ(Dialogs().size(), 1);
    EXPECT_EQ(Dialogs()[0].Caption, Text("SystemErrorException"));
    EXPECT_THAT(Dialogs()[0].Description, HasSubstr("readonly database"));
    EXPECT_FALSE(game->Resolve<RequestQueue>()->IsFrozen()); // the player may play on
    // The backend is up all this time, yet it lags behind: a command that could not be logged is
    // not sent either.
    EXPECT_LT(backend.CommandsRun.back(), game->Logic().CommandSerialNumber());

    readOnly.reset();
    ASSERT_TRUE(AwaitAcknowledged());
    EXPECT_THAT(Dialogs(), testing::IsEmpty());
    EXPECT_EQ(backend.HashOf(Player()), game->Logic().GetStateControlHash());
    // The profile on disk has caught up too, so a restart at this point would lose nothing.
    EXPECT_EQ(game->Resolve<IStorage>()->UserProfile(), game->Logic().SerializedState());
    // Twelve seconds of failing writes produce one log line and one box, not one for each try.
    EXPECT_EQ(Logged("Something went really wrong during operating with storage"), 1);
}

TEST_F(BackendLink, TheMetaGamesClockIsTheBackendsCarriedForward) {
    // So far from the local clock that reading the wrong one cannot pass by chance.
    constexpr Ticks backendAhead = 400 * TicksPerDay;
    backend.Tamper = [&](const StandInBackend::Call& /*call*/, StandInBackend::Answer& answer) {
        answer.Response.Timestamp = Time::UtcNow() + backendAhead;
    };
    ASSERT_TRUE(Restart(false));
    SharedTime& clock = *game->Resolve<SharedTime>();
    ASSERT_TRUE(clock.Inited());
    // The second round comes two seconds later and expects the same distance, which fails if the
    // clock stands still between answers.
    for (int round = 0; round < 2; ++round) {
        // An answer is a frame or two old when it comes, and one that comes later resets the clock to its time.
        EXPECT_NEAR(static_cast<double>(clock.Now() - Time::UtcNow()), backendAhead, TicksPerSecond / 2);
        const double later = Time::Real() + 2;
        ASSERT_TRUE(game->Await([&] { return Time::Real() >= later; }));
    }
}

TEST_F(BackendLink, AnnouncedMaintenanceCountsDownAndThenLocksTheGame) {
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(AwaitAcknowledged());
    // The flag lives inside the lambda, hence mutable. Only the first answer carries the
    // announcement; later ones leave the field as it was.
    backend.Tamper = [announced = false](const StandInBackend::Call& /*call*/, StandInBackend::Answer& answer) mutable {
        if (!std::exchange(announced, true)) {
            answer.Response.MaintenanceTimestamp = Time::UtcNow() + 10 * TicksPerMinute;
        }
    };
    // The announcement travels in an answer, so some command is needed to cause a request.
    Money::AddTokens(1);
    ASSERT_TRUE(AwaitAcknowledged());
    backend.Stop(); // it is down for the maintenance, and the game plays on offline until then
    const auto line = [] {
        const auto lines = Scenes::FindComponents<GenericStatusMessage>();
        return lines.empty() ? std::string() : lines[0]->Message();
    };
    game->RunSeconds(1);
    // A little over a second has passed, so the rest is between 9:50 and 9:59; leaving out the
    // last digit spares the test from depending on the exact second.
    EXPECT_THAT(line(), HasSubstr("0:09:5"));
    EXPECT_THAT(Dialogs(), testing::IsEmpty());

    game->FrameSeconds = 0.5;
    // One second of the ten minutes is already over, so this run ends past the announced time.
    game->RunSeconds(10 * 60);
    EXPECT_EQ(line(), "");
    ASSERT_EQ(Dialogs().size(), 1);
    EXPECT_EQ(Dialogs()[0].Caption, Text("SystemServerMaintenanceCaption"));
    EXPECT_TRUE(Dialogs()[0].Locked);
    EXPECT_TRUE(game->Resolve<RequestQueue>()->IsFrozen());
}

/// What the client shows and does when the backend answers a batch with each code.
TEST_F(BackendLink, EachAnswerToABatchHasItsDialogAndItsEffect) {
    struct Row {
        S::ResponseCode Code;
        std::string_view Caption; // its key; empty for no dialog
        bool Locked = false;
        // The client stores the profile from the answer, drops its log and refuses further
        // commands until a restart.
        bool TakesTheBackendsProfile = false;
        std::string_view InDescription = {};
    };
    // Locking the dialog and taking the profile are independent: WRONG_CLIENT_VERSION locks but
    // keeps the client's commands, while UNSUPPORTED_COMMANDS takes the backend's profile behind a
    // box that can be closed.
    const Row rows[] = {
        {OK, ""},
        {UNDEFINED_RESPONSE, "SystemServerErrorProcessingRequest", false, false, "UNDEFINED_RESPONSE"},
        {HASH_CHECK_FAILED, "SystemErrorHashMismatch", true, true},
        {COMMAND_NOT_FOUND, "SystemServerErrorProcessingRequest", false, false, "COMMAND_NOT_FOUND"},
        {BAD_SIGNATURE, "SystemConnectionProblemCaption"},
        {SERVER_EXCEPTION, "SystemServerErrorProcessingRequest", false, false, "SERVER_EXCEPTION trace"},
        {EMPTY_REQUEST, "SystemServerErrorProcessingRequest", false, false, "EMPTY_REQUEST"},
        {INCOMPLETE_REQUEST, "SystemServerErrorProcessingRequest", false, false, "INCOMPLETE_REQUEST"},
        {WRONG_CLIENT_VERSION, "SystemErrorWrongVersionCaption", true},
        {INVALID_COMMAND_RIZURUV, "SystemServerErrorProcessingRequest", false, false, "INVALID_COMMAND_RIZURUV"},
        {WRONG_COMMAND_ORDER, "SystemServerErrorProcessingRequest", false, false, "WRONG_COMMAND_ORDER"},
        {LOST_COMMANDS, "SystemServerErrorProcessingRequest", true, true, "(LOST_COMMANDS)"},
        {UNKNOWN_SHARED_LOGIC_EXCEPTION, "SystemServerErrorProcessingRequest", false, false,
         "UNKNOWN_SHARED_LOGIC_EXCEPTION"},
        {WRONG_REQUEST_SERIAL_NUMBER, "SystemServerErrorProcessingRequest", false, false, "wrong request serial"},
        {SERVER_MAINTENANCE, "SystemServerMaintenanceCaption", true},
        {USER_STATE_SIZE_OVERFLOW, "SystemServerErrorProcessingRequest", false, false, "USER_STATE_SIZE_OVERFLOW"},
        {WRONG_SESSION, "SystemServerErrorProcessingRequest", true, true, "(WRONG_SESSION)"},
        {BANNED, "SystemUserBannedCaption", true, false, "trace\nID="},
        {WRONG_REQUEST_DATA, "SystemServerErrorProcessingRequest", false, false, "WRONG_REQUEST_DATA"},
        {EMPTY_SOCIAL_ID, "SystemServerErrorProcessingRequest", false, false, "EMPTY_SOCIAL_ID"},
        {UNSUPPORTED_COMMANDS, "SystemServerErrorProcessingRequest", false, true, "UNSUPPORTED_COMMANDS"},
    };
    LogWatch::Current().Allow("Can't process request");
    LogWatch::Current().Allow("CommandProcessor:");
    for (const Row& row : rows) {
        SCOPED_TRACE(EnumName(row.Code));
        // A new folder for each row, or commands kept after the previous failure would be sent in
        // this one. The game that used the old folder was ended at the bottom of the loop.
        data.emplace();
        ASSERT_TRUE(Restart());
        ASSERT_TRUE(AwaitAcknowledged());
        // Taken before the tokens are added, so it differs from the client's state and shows whose
        // profile is in the storage afterwards.
        const Bytes backendsProfile = backend.Profiles.at(Player());
        // Returning false leaves the call to the backend's normal handling; true sends the answer
        // filled in here, and the batch is not run.
        backend.Intercept = [&](const StandInBackend::Call& call, StandInBackend::Answer& answer) {
            if (call.Method != Batch || row.Code == OK) {
                return false;
            }
            answer.Response.ResponseCode = row.Code;
            answer.Response.ServerStackTrace = "trace";
            answer.Response.DebugInfo = "trace";
            answer.Response.ActualUserProfile = backendsProfile;
            return true;
        };
        IStorage& storage = *game->Resolve<IStorage>();
        Money::AddTokens(5);
        game->RunFrames(); // it is logged
        // Ends on either outcome, a dialog or, for OK, an emptied log. Without the frame above,
        // the log could still be empty and the wait would be over at once.
        ASSERT_TRUE(game->Await([&] { return !Dialogs().empty() || !storage.IsHaveAnyCommands(); }));
        game->RunFrames(3);
        // The lambda refers to this row's locals and must not outlive them, and the next row's
        // start needs normal answers. No frame runs after this, so the checks see what the answer
        // left behind.
        backend.Intercept = nullptr;

        const std::vector<ShownDialog> dialogs = Dialogs();
        if (row.Caption.empty()) {
            EXPECT_THAT(dialogs, testing::IsEmpty());
        } else {
            ASSERT_EQ(dialogs.size(), 1);
            EXPECT_EQ(dialogs[0].Caption, Text(row.Caption));
            EXPECT_EQ(dialogs[0].Locked, row.Locked);
            EXPECT_THAT(dialogs[0].Description, HasSubstr(row.InDescription));
        }

        // BAD_SIGNATURE is treated like a lost connection, with the same caption, and leaves the
        // queue running; the other failures freeze it.
        const bool isFailure = row.Code != OK && row.Code != BAD_SIGNATURE;
        EXPECT_EQ(game->Resolve<RequestQueue>()->IsFrozen(), isFailure);
        EXPECT_EQ(game->Processor().BlockedUntilGameRestart(), row.TakesTheBackendsProfile);
        if (row.TakesTheBackendsProfile) {
            EXPECT_EQ(storage.UserProfile(), backendsProfile);
            EXPECT_FALSE(storage.IsHaveAnyCommands());
            const Bytes state = game->Logic().SerializedState();
            // A blocked processor must ignore the command altogether, so the state stays the same
            // byte for byte.
            Money::AddTokens(1);
            EXPECT_EQ(game->Logic().SerializedState(), state);
        } else {
            // Kept until an OK; a frozen queue sends them after the restart.
            EXPECT_EQ(storage.UserProfile(), game->Logic().SerializedState());
            EXPECT_EQ(storage.IsHaveAnyCommands(), row.Code != OK);
        }
        game.reset();
        // Called for its effect and not its count: it clears what this row logged before the next
        // one starts.
        Logged("");
    }
}

} // namespace
} // namespace kovar
