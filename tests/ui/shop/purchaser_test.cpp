#include "engine/core/random.h"
#include "engine/io/database.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"
#include "metaclient/commands/command_processor.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/ladder_module.h"
#include "sharedlogic/modules/premium_shop_module.h"
#include "support/child_process.h"
#include "support/folders.h"
#include "support/log_watch.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/shop/purchaser.h"
#include "ui/shop/store_service.h"

#include <gmock/gmock.h>

#include <array>
#include <csignal>
#include <thread>

namespace kovar {
namespace {

using testing::IsEmpty;

constexpr std::string_view DatabaseFile = "database.sqlite";

/// The menu of a game on a data folder, with the agreement accepted; or the cases that a purchase opens over it.
class ShopMenu {
public:
    explicit ShopMenu(const std::filesystem::path& data) : _game({.DataFolder = data}), _ui(_game) {
        EXPECT_TRUE(_game.RunStartup());
        _game.RunFrames(3);
        EXPECT_TRUE(_ui.AcceptAgreement(true));
        EXPECT_TRUE(
            _game.RunUntil([&] { return _ui.IsShown("MainMenuScreen/Battle") || _ui.IsShown("LootboxScreen"); }, 10))
            << testing::PrintToString(_ui.Texts());
        _game.RunFrames(5); // the store answers a frame after it was asked, and a claim waits for its sync pass
    }

    ~ShopMenu() {
        _game.Quit(0);
        _game.RunFrames(1);
    }

    int Purchases() { return Logic().GetModule<KovarPremiumShopModule>()->PurchasesCount(); }
    bool VaultOpen() { return Logic().GetModule<LadderModule>()->IsVaultUnlocked(); }
    std::size_t Pending() { return _game.Resolve<StoreService>()->PendingTransactions().size(); }
    ISharedLogic& Logic() { return *_game.Resolve<ISharedLogic>(); }

    bool BuyVaultPass() {
        return _ui.Tap("MainMenuScreen/Ladder") && _ui.WaitFor("LadderScreen/UnlockVault") &&
               _ui.Tap("LadderScreen/UnlockVault") && _ui.WaitFor("GenericMessageBoxScreen/Buttons/A") &&
               _ui.Tap("GenericMessageBoxScreen/Buttons/A") && _ui.WaitUntilGone("GenericMessageBoxScreen/Buttons/A");
    }

    TestApplication _game;
    UiDriver _ui;
};

/// What a kill at this moment would leave: the data folder's files, without a lock's journal.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        if (entry.is_regular_file() && !entry.path().string().ends_with("-journal")) {
            std::filesystem::copy_file(entry.path(), to / entry.path().filename());
        }
    }
}

/// Two starts on what was left: the pass is there once, and the store holds nothing more.
void ExpectThePassOnce(const std::filesystem::path& data) {
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ShopMenu menu(data);
        EXPECT_EQ(menu.Purchases(), 1);
        EXPECT_TRUE(menu.VaultOpen());
        EXPECT_EQ(menu.Pending(), 0U);
        EXPECT_EQ(menu.Logic().GetModule<KovarPremiumShopModule>()->RawState().Transactions.size(), 1U);
    }
}

TEST(Purchaser, APurchaseIsFinishedWithTheStoreOnlyOnceItsClaimIsStored) {
    const TemporaryFolder data;
    const TemporaryFolder whileLocked; // a kill while the database could not be written
    const TemporaryFolder justStored;  // a kill between the profile's write and the store's completion
    LogWatch::Current().Allow("database is locked");
    LogWatch::Current().Allow("Something went really wrong during operating with storage");
    {
        ShopMenu menu(data.Path());
        // Heard before the purchaser, which listens from its first claim on: the profile is written, the store not
        // told.
        const Subscription snapshot = menu._game.Resolve<CommandProcessor>()->OnSyncFinished.Listen([&] {
            if (menu.Pending() == 1 && std::filesystem::is_empty(justStored.Path())) {
                CopyFolder(data.Path(), justStored.Path());
            }
        });
        Database other(data.Path() / DatabaseFile);
        other.Execute("begin exclusive");
        ASSERT_TRUE(menu.BuyVaultPass());
        menu._game.RunSeconds(5);
        EXPECT_TRUE(menu.VaultOpen()) << "the player has what he bought at once";
        EXPECT_EQ(menu.Pending(), 1U) << "the store was told of a purchase that is not stored";
        CopyFolder(data.Path(), whileLocked.Path());

        other.Execute("rollback");
        ASSERT_TRUE(menu._game.RunUntil([&] { return menu.Pending() == 0; }, 10));
        EXPECT_TRUE(menu._game.Resolve<CommandProcessor>()->IsBufferEmpty());
    }
    ASSERT_FALSE(std::filesystem::is_empty(justStored.Path()));
    for (const TemporaryFolder* left : {&data, &whileLocked, &justStored}) {
        SCOPED_TRACE(left->Path());
        ExpectThePassOnce(left->Path());
    }
}

/// A transaction as the store keeps it until it is finished.
struct HeldTransaction {
    std::string TransactionID;
    std::string ProductId;
    std::string Receipt;

    KOVAR_FIELDS(TransactionID, ProductId, Receipt)
};

TEST(Purchaser, EveryTransactionThatTheStoreOffersIsClaimedOnceWithOrWithoutATransactionId) {
    LogWatch::Current().Allow("cannot be read");
    // The receipts of t-1 and t-2: each its own, the same one without a transaction id, the same unreadable text.
    const std::array<std::array<std::string, 2>, 3> receipts{{
        {R"({"Store":"TestStore","TransactionID":"t-1","Payload":"{}"})",
         R"({"Store":"TestStore","TransactionID":"t-2","Payload":"{}"})"},
        {R"({"Store":"TestStore","Payload":"{}"})", R"({"Store":"TestStore","Payload":"{}"})"},
        {"no receipt at all", "no receipt at all"},
    }};
    // What the store holds at each start, and the purchases that the profile then has. An offer of what was claimed
    // before is what a kill between the claim's write and the store's completion leaves.
    const struct {
        int Held;
        int Purchases;
    } starts[] = {{1, 1}, {1, 1}, {2, 2}, {2, 2}};
    for (const auto& receipt : receipts) {
        SCOPED_TRACE(receipt[1]);
        const TemporaryFolder data;
        for (const auto& [held, purchases] : starts) {
            SCOPED_TRACE(held);
            const std::vector<HeldTransaction> all{
                {"t-1", std::string(Purchaser::VaultPassProductId), receipt[0]},
                {"t-2", "supply_case_5", receipt[1]},
            };
            Files::WriteAtomically(data.Path() / StoreService::TransactionsFile,
                                   ToJson(std::vector(all.begin(), all.begin() + held)));
            ShopMenu menu(data.Path());
            EXPECT_EQ(menu.Purchases(), purchases);
            EXPECT_TRUE(menu.VaultOpen());
            EXPECT_EQ(menu.Pending(), 0U);
            EXPECT_EQ(menu.Logic().GetModule<KovarPremiumShopModule>()->RawState().Transactions.size(),
                      static_cast<std::size_t>(purchases));
        }
    }
}

// The road that once lost a paid pass, through real processes: the pass is bought while another process holds a write
// lock on the database, and the buyer is killed the moment the store hears that the purchase is complete.
struct PurchaseKills : testing::Test {
    /// "holds PURCHASES VAULT PENDING" of a start that only looks.
    static std::string Look(const std::filesystem::path& data) {
        ChildProcess look("vault_buyer", {data.string(), "look"});
        EXPECT_EQ(look.Wait(), 0) << look.Output();
        const std::string output = look.Output();
        const auto at = output.find("holds ");
        return at == std::string::npos ? output : output.substr(at, output.find(';', at) - at);
    }

    static bool StoreHoldsATransaction(const std::filesystem::path& data) {
        const std::filesystem::path file = data / StoreService::TransactionsFile;
        return std::filesystem::exists(file) && Files::Read(file).find("TransactionID") != std::string::npos;
    }

    static constexpr int Killed = 128 + SIGKILL;
};

TEST_F(PurchaseKills, ABuyerKilledAsTheStoreIsToldKeepsThePassExactlyOnce) {
    const TemporaryFolder data;
    const std::filesystem::path go = data.Path() / "go";
    ASSERT_EQ(Look(data.Path()), "holds 0 0 0");
    ChildProcess buyer("vault_buyer", {data.Path().string(), "buy", go.string()});
    ASSERT_TRUE(buyer.WaitForOutput("ready;")) << buyer.Output();
    {
        Database other(data.Path() / DatabaseFile);
        other.Execute("begin exclusive");
        Files::WriteAtomically(go, "");
        ASSERT_TRUE(buyer.WaitForOutput("paid;")) << buyer.Output();
        const bool finishedWhileLocked = buyer.WaitForOutput("finished;", 4);
        if (finishedWhileLocked) {
            buyer.Signal(SIGKILL);
        }
        EXPECT_FALSE(finishedWhileLocked) << "the store was told while the database was locked";
        other.Execute("rollback");
    }
    if (buyer.IsRunning()) {
        ASSERT_TRUE(buyer.WaitForOutput("finished;", 20)) << buyer.Output();
        buyer.Signal(SIGKILL);
    }
    ASSERT_EQ(buyer.Wait(), Killed) << buyer.Output();
    EXPECT_EQ(Look(data.Path()), "holds 1 1 0");
    EXPECT_EQ(Look(data.Path()), "holds 1 1 0");
}

/// Kills at random moments while buying, every other one while the database is locked; each on a new data folder,
/// three at a time. KOVAR_KILLS sets the number of kills.
TEST_F(PurchaseKills, AtRandomMomentsWhileBuyingThePassIsKeptOnceOrNeverPaidFor) {
    const char* setting = std::getenv("KOVAR_KILLS");
    const int kills = setting ? std::atoi(setting) : 30;
    struct Lane {
        std::optional<TemporaryFolder> Data;
        std::optional<ChildProcess> Buyer;
        std::optional<Database> Lock;
        std::chrono::microseconds Life{};
    };
    // How long buying takes on this machine, from the word to buy: until the store's completion, and with the database
    // locked until the claim. The kills fall within half as much again.
    const auto measure = [](bool locked) {
        const TemporaryFolder data;
        const std::filesystem::path go = data.Path() / "go";
        ChildProcess buyer("vault_buyer", {data.Path().string(), "buy", go.string()});
        EXPECT_TRUE(buyer.WaitForOutput("ready;")) << buyer.Output();
        std::optional<Database> lock;
        if (locked) {
            lock.emplace(data.Path() / DatabaseFile);
            lock->Execute("begin exclusive");
        }
        const auto start = std::chrono::steady_clock::now();
        Files::WriteAtomically(go, "");
        EXPECT_TRUE(buyer.WaitForOutput(locked ? "paid;" : "finished;")) << buyer.Output();
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    };
    const std::array<std::chrono::microseconds, 2> buying{measure(false), measure(true)};
    Random random(26);
    std::array<Lane, 3> lanes;
    int paid = 0;
    int heldAtKill = 0; // paid, and not yet finished with the store when killed
    int lost = 0;
    int twice = 0;
    for (int kill = 0; kill < kills; kill += std::ssize(lanes)) {
        for (Lane& lane : lanes) {
            lane.Data.emplace();
            lane.Buyer.emplace("vault_buyer", std::vector<std::string>{lane.Data->Path().string(), "buy",
                                                                       (lane.Data->Path() / "go").string()});
        }
        for (Lane& lane : lanes) {
            ASSERT_TRUE(lane.Buyer->WaitForOutput("ready;")) << lane.Buyer->Output();
            const bool locked = (&lane - lanes.data() + kill) % 2 == 0;
            if (locked) {
                lane.Lock.emplace(lane.Data->Path() / DatabaseFile);
                lane.Lock->Execute("begin exclusive");
            }
            const auto longest = static_cast<int>(buying[locked ? 1 : 0].count() * 3 / 2);
            lane.Life = std::chrono::microseconds(random.RangeInt(0, longest));
        }
        const auto start = std::chrono::steady_clock::now();
        for (Lane& lane : lanes) {
            Files::WriteAtomically(lane.Data->Path() / "go", "");
        }
        for (Lane& lane : lanes) {
            std::this_thread::sleep_until(start + lane.Life);
            lane.Buyer->Signal(SIGKILL);
        }
        for (Lane& lane : lanes) {
            SCOPED_TRACE(lane.Buyer->Output());
            ASSERT_EQ(lane.Buyer->Wait(), Killed);
            lane.Lock.reset();
            // Paid once the store holds the transaction; the buyer says so before the store can finish it.
            const bool isPaid =
                lane.Buyer->Output().find("paid;") != std::string::npos || StoreHoldsATransaction(lane.Data->Path());
            paid += isPaid;
            heldAtKill += StoreHoldsATransaction(lane.Data->Path());
            const std::string expected = isPaid ? "holds 1 1 0" : "holds 0 0 0";
            for (int start = 0; start < 2; ++start) {
                const std::string held = Look(lane.Data->Path());
                EXPECT_EQ(held, expected) << "start " << start;
                lost += isPaid && held.starts_with("holds 0");
                twice += held.starts_with("holds 2");
            }
            lane.Buyer.reset();
            lane.Data.reset();
        }
    }
    fmt::print(
        "{} kills within {} ms of the word to buy, or {} ms while locked: {} paid ({} still held by the store), {} "
        "starts lost the pass, {} had it twice\n",
        kills, buying[0].count() * 3 / 2000, buying[1].count() * 3 / 2000, paid, heldAtKill, lost, twice);
    EXPECT_GT(paid, 0);
    EXPECT_LT(paid, kills) << "no kill came before the payment";
}

} // namespace
} // namespace kovar
