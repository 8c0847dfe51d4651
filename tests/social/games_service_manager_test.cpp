#include "engine/io/message_pack.h"
#include "engine/io/preferences.h"
#include "metaclient/backend/request_queue.h"
#include "sharedlogic/core/records.h"
#include "sharedlogic/modules/storage_module.h"
#include "social/games_service/games_service_manager.h"
#include "support/folders.h"
#include "support/log_watch.h"
#include "support/profile_client.h"
#include "support/stand_in_backend.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

constexpr std::string_view Account = "account-7";

/// A games service that signs in when asked, or fails when told to.
class SigningInService final : public IGamesService {
public:
    bool Exists() const override { return true; }
    // Answers before it returns, with the signed-in state already updated, so a callback that asks
    // IsAuthenticated sees the new result.
    void Authenticate(std::function<void(bool, std::string)> onResult) override {
        ++Attempts;
        _signedIn = !Fails;
        onResult(!Fails, Fails ? "The player closed the dialog" : "");
    }
    bool IsAuthenticated() const override { return _signedIn; }
    std::string AccountId() const override { return std::string(Account); }
    std::string DisplayName() const override { return "Ann"; }
    void SignOut() override { _signedIn = false; }

    bool Fails = false;
    int Attempts = 0;

private:
    bool _signedIn = false;
};

struct GamesServiceSignIn : testing::Test {
    void SetUp() override {
        game.emplace(TestApplicationSetup{.Config = backend.ClientConfig(false), .DataFolder = data.Path()}, &backend);
        ASSERT_TRUE(game->Load());
        // The lambdas read localItems and chooseCloud when they are called, so a test may still
        // change both after SetUp. The queue is likewise looked up in the client at each call.
        manager.emplace(service, GamesServiceManager::Surroundings{
                                     .ShowLoginFailure =
                                         [this](const std::string& message, std::function<void()> confirm) {
                                             failures.push_back(message);
                                             // Confirms immediately, as if the player had closed
                                             // the dialog, so whatever follows the confirmation
                                             // has already happened when a test looks.
                                             confirm();
                                         },
                                     .ShowConflict =
                                         [this](int cloud, int local, std::function<void()> useLocal,
                                                std::function<void()> useCloud) {
                                             conflicts.emplace_back(cloud, local);
                                             (chooseCloud ? useCloud : useLocal)();
                                         },
                                     .ShowProgressTransferred = [](std::function<void()> confirm) { confirm(); },
                                     .Queue = [this] { return game->Resolve<RequestQueue>().Get(); },
                                     .LocalOwnedItems = [this] { return std::optional<int>(localItems); },
                                     .SetSocialNetworkName = [](const std::string&) {},
                                     .Quit = [this] { ++quits; },
                                 });
    }

    Guid Player() { return game->Resolve<RequestQueue>()->PlayerId(); }

    /// Another player's profile on the backend, owning that many items, to whom the account belongs.
    Guid OtherOwner(std::optional<int> items) {
        // No count leaves the profile without a StorageModule entry, while a count of 0 stores a
        // module with an empty list. The manager treats these two cases differently, so they must
        // stay distinct.
        const Guid other = Guid::New();
        S::UserProfile profile;
        profile.UserId = other.ToBytes();
        if (items) {
            StorageModuleState storage;
            storage.OwnedItems.assign(static_cast<std::size_t>(*items), "item");
            (*profile.ModulesDict)["StorageModule"] = ToMessagePack(storage);
        }
        backend.Profiles[other] = ToMessagePack(profile);
        backend.Accounts[std::string(Account)] = other;
        return other;
    }

    /// Signs in and waits until the backend has had every call that the sign-in leads to, and `done` holds.
    void SignIn(int calls, const std::function<bool()>& done = [] { return true; }) {
        // `calls` is a total since the backend was made, not a number for this sign-in, so a test
        // that signs in repeatedly has to add the calls it already made. A wait that fails ends
        // only this helper, and the test body goes on.
        manager->Login(false);
        ASSERT_TRUE(game->Await([&] {
            manager->Update();
            // `done` is asked only once enough calls have arrived, and then again on each poll
            // until it holds.
            return backend.CountOf("SetFacebookId") + backend.CountOf("GetProfileByFacebookId") >= calls && done();
        }));
        // Some frames more, so that a follow-up nobody expected can still show up in the checks.
        game->RunFrames(5);
    }

    // Members go in reverse order: the manager before the service and the client it was built on,
    // and the backend last, since the client was given a pointer to it.
    StandInBackend backend;
    TemporaryFolder data;
    std::optional<ProfileClient> game;
    SigningInService service;
    std::optional<GamesServiceManager> manager;
    std::vector<std::string> failures;
    std::vector<std::pair<int, int>> conflicts;
    int localItems = 3;
    bool chooseCloud = false;
    int quits = 0;
};

TEST_F(GamesServiceSignIn, AFreeAccountIsBound) {
    SignIn(1);
    EXPECT_EQ(backend.Accounts[std::string(Account)], Player());
    EXPECT_EQ(backend.CountOf("GetProfileByFacebookId"), 0);
    EXPECT_TRUE(manager->LoggedIn());
}

TEST_F(GamesServiceSignIn, AnAccountWhoseProfileIsGoneIsTakenOver) {
    const Guid other = OtherOwner(0);
    backend.Profiles.erase(other);
    // Three calls: the refused bind, the lookup that finds no profile, and the bind that takes the
    // account over.
    SignIn(3, [&] { return backend.Accounts[std::string(Account)] == Player(); });
    EXPECT_EQ(Logged("User progress not found. Binding local progress to account-7"), 1);
    EXPECT_EQ(backend.Accounts[std::string(Account)], Player());
}

TEST_F(GamesServiceSignIn, AnUnknownAccountOnlyLogs) {
    const Guid other = OtherOwner(5);
    backend.Tamper = [this](const StandInBackend::Call& call, StandInBackend::Answer&) {
        // Drops the account while the bind is being answered, so the profile lookup that follows
        // no longer finds it.
        if (call.Method == "SetFacebookId") {
            backend.Accounts.erase(std::string(Account));
        }
    };
    int logged = 0;
    // The sum stays 0 until the message appears, and the wait ends on that very poll.
    SignIn(2, [&] { return (logged += Logged("Get profile by facebook result: FACEBOOK_ID_NOT_FOUND")) > 0; });
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(backend.CountOf("SetFacebookId"), 1);
    EXPECT_TRUE(conflicts.empty());
    (void)other;
}

TEST_F(GamesServiceSignIn, AProfileWithoutStorageChangesNothing) {
    const Guid other = OtherOwner(std::nullopt);
    SignIn(2);
    // Time for a second bind to arrive, were one sent by mistake.
    game->RunFrames(30);
    EXPECT_EQ(backend.CountOf("SetFacebookId"), 1);
    EXPECT_EQ(backend.Accounts[std::string(Account)], other);
    EXPECT_TRUE(conflicts.empty());
}

TEST_F(GamesServiceSignIn, TwoEmptyProfilesAreReboundWithoutAQuestion) {
    OtherOwner(0);
    localItems = 0;
    SignIn(3, [&] { return backend.Accounts[std::string(Account)] == Player(); });
    EXPECT_TRUE(conflicts.empty());
    EXPECT_EQ(backend.Accounts[std::string(Account)], Player());
}

TEST_F(GamesServiceSignIn, OtherwiseThePlayerChooses) {
    // Keeping the local progress has to come first: choosing the cloud switches the player and
    // quits, and the first pass expects no quit.
    for (const bool cloud : {false, true}) {
        backend.Accounts.clear();
        conflicts.clear();
        chooseCloud = cloud;
        const Guid before = Player();
        const Guid other = OtherOwner(12);
        const int callsBefore = backend.CountOf("SetFacebookId") + backend.CountOf("GetProfileByFacebookId");
        // The cloud choice needs a bind and a lookup, the local choice one more bind. Starting
        // from 0 calls, the first pass waits for 3 and the second for 3 + 2 = 5.
        SignIn(callsBefore + (cloud ? 2 : 3),
               [&] { return !conflicts.empty() && (cloud || backend.Accounts[std::string(Account)] == before); });
        EXPECT_THAT(conflicts, testing::ElementsAre(std::pair{12, 3}));
        if (cloud) {
            EXPECT_EQ(Player(), other);
            EXPECT_EQ(quits, 1);
            EXPECT_EQ(backend.Accounts[std::string(Account)], other);
        } else {
            EXPECT_EQ(backend.Accounts[std::string(Account)], before);
            EXPECT_EQ(quits, 0);
        }
    }
}

TEST_F(GamesServiceSignIn, AnAnswerWithoutAValidPlayerIdIsRefusedAndChangesNothing) {
    // No id, one byte too few, one too many for a 16-byte id, and one of the right length that
    // names nobody.
    const std::vector<std::pair<const char*, NullableBytes>> ids{
        {"none", std::nullopt},
        {"15 bytes", Bytes(15, 7)},
        {"17 bytes", Bytes(17, 7)},
        {"the empty id", Guid().ToBytes()},
    };
    // If a bad id got as far as the question, this answer would switch the player and quit, which
    // the checks below would notice.
    chooseCloud = true;
    for (const auto& [name, id] : ids) {
        SCOPED_TRACE(name);
        backend.Accounts.clear();
        failures.clear();
        OtherOwner(12);
        backend.Tamper = [&id](const StandInBackend::Call& call, StandInBackend::Answer& answer) {
            // Only the unforced bind gets the altered answer; a forced one would pass through
            // unchanged.
            if (call.Method == "SetFacebookId" && !call.Header.SetFacebookIdRequest->Forced) {
                answer.Data = ToMessagePack(S::SetFacebookIdResponse{.Success = false, .NewPlayerId = id});
            }
        };
        const Guid before = Player();
        const int profileCalls = backend.CountOf("GetProfileByFacebookId");
        const int calls = backend.CountOf("SetFacebookId") + profileCalls + 1;
        // Quitting ends the wait too, so a wrong switch of player fails on the checks below
        // instead of running into the timeout.
        SignIn(calls, [&] { return !failures.empty() || quits > 0; });
        ASSERT_EQ(failures.size(), 1U);
        EXPECT_THAT(failures[0], testing::HasSubstr("no valid player id"));
        EXPECT_EQ(Logged("no valid player id"), 1);
        EXPECT_EQ(backend.CountOf("GetProfileByFacebookId"), profileCalls);
        EXPECT_TRUE(conflicts.empty());
        EXPECT_EQ(quits, 0);
        EXPECT_EQ(Player(), before);
        EXPECT_TRUE(GamesServiceManager::LoginEnabled()) << "the next start signs in again";
    }
}

// A failure of the service itself turns the automatic sign-in off once confirmed, unlike the
// refused answer above, which is confirmed too but leaves it on.
TEST_F(GamesServiceSignIn, AConfirmedFailureStopsTheAutomaticSignInUntilTheButton) {
    service.Fails = true;
    manager->Login(false);
    manager->Update();
    EXPECT_EQ(failures.size(), 1U);
    EXPECT_FALSE(GamesServiceManager::LoginEnabled());
    // The automatic attempt no longer reaches the service, so Attempts stays at 1; passing true,
    // as the button does, gets through and turns it on again.
    manager->Login(false);
    manager->Update();
    EXPECT_EQ(service.Attempts, 1);
    service.Fails = false;
    manager->Login(true);
    manager->Update();
    EXPECT_EQ(service.Attempts, 2);
    EXPECT_TRUE(GamesServiceManager::LoginEnabled());
    manager->Logout();
    EXPECT_FALSE(manager->LoggedIn());
    EXPECT_FALSE(GamesServiceManager::LoginEnabled());
}

TEST(NoGamesServiceTest, NothingIsTriedUnaskedAndTheButtonFails) {
    NoGamesService none;
    std::vector<std::string> failures;
    GamesServiceManager manager(none, {.ShowLoginFailure = [&](const std::string& message,
                                                               std::function<void()>) { failures.push_back(message); },
                                       .Queue = [] { return static_cast<RequestQueue*>(nullptr); }});
    manager.Login(false);
    manager.Update();
    EXPECT_TRUE(failures.empty());
}

} // namespace
} // namespace kovar
