// The game's menu on a data folder, which buys the vault pass on the ladder screen from the test store, or only looks.
// Usage: vault_buyer DATA_FOLDER look
//        vault_buyer DATA_FOLDER buy [GO_FILE]
//
// "look" lets the store hand over what it still holds, waits until that is stored, prints
// "holds PURCHASES VAULT PENDING;" (purchases in the profile, 1 if the vault is open, transactions the store still
// holds) and quits. "buy" prints "ready;" once the menu is up, waits until GO_FILE exists (if one is named), buys,
// prints "paid;" once the purchase is claimed and "finished;" in the frame in which the store has been told that it
// is complete, and runs on until it is killed.

#include "engine/scene/scenes.h"
#include "metaclient/commands/command_processor.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/ladder_module.h"
#include "sharedlogic/modules/premium_shop_module.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/shop/purchaser.h"
#include "ui/shop/store_service.h"

#include <cstdio>
#include <thread>

namespace kovar {
namespace {

void Say(std::string_view line) {
    fmt::print("{};\n", line);
    std::fflush(stdout);
}

/// Says "finished" at the end of the first frame in which the store no longer holds a transaction that was paid.
class CompletionWatch final : public Component {
public:
    bool Paid = false;
    bool Finished = false;

private:
    int ExecutionOrder() const override { return 2000; } // after the command processor's sync pass
    void LateUpdate() override {
        const auto store = ContainerHolder::Container().Resolve<StoreService>();
        if (Paid && !Finished && store && store->PendingTransactions().empty()) {
            Finished = true;
            Say("finished");
        }
    }
};

int Look(TestApplication& game) {
    const auto store = game.Resolve<StoreService>();
    const auto logic = game.Resolve<ISharedLogic>();
    const auto processor = game.Resolve<CommandProcessor>();
    // What the store still holds is handed over at its start; give a claim its sync pass.
    (void)game.RunUntil([&] { return store->PendingTransactions().empty() && processor->IsBufferEmpty(); }, 5);
    game.RunFrames(3);
    Say(fmt::format("holds {} {} {}", logic->GetModule<KovarPremiumShopModule>()->PurchasesCount(),
                    logic->GetModule<LadderModule>()->IsVaultUnlocked() ? 1 : 0, store->PendingTransactions().size()));
    game.Quit(0);
    game.RunFrames(1);
    return 0;
}

int Buy(TestApplication& game, UiDriver& ui, const std::optional<std::filesystem::path>& go) {
    CompletionWatch& watch = Spawn<CompletionWatch>();
    game.Resolve<Purchaser>()->OnPurchaseSuccessfull.Subscribe(&watch, [&watch](const std::string&) {
        watch.Paid = true;
        Say("paid");
    });
    Say("ready");
    const auto frame = [&game] {
        game.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    while (go && !std::filesystem::exists(*go)) {
        frame();
    }
    if (!ui.Tap("MainMenuScreen/Ladder") || !ui.WaitFor("LadderScreen/UnlockVault") ||
        !ui.Tap("LadderScreen/UnlockVault") || !ui.WaitFor("GenericMessageBoxScreen/Buttons/A") ||
        !ui.Tap("GenericMessageBoxScreen/Buttons/A")) {
        return 1;
    }
    while (true) {
        frame();
    }
}

} // namespace
} // namespace kovar

int main(int argc, char** argv) {
    using namespace kovar;
    if (argc < 3) {
        std::fputs("Usage: vault_buyer DATA_FOLDER look|buy [GO_FILE]\n", stderr);
        return 2;
    }
    const std::string mode = argv[2];
    TestApplication game({.DataFolder = argv[1]});
    UiDriver ui(game);
    if (!game.RunStartup()) {
        return 1;
    }
    game.RunFrames(3);
    if (!ui.AcceptAgreement(true) || !ui.WaitFor("MainMenuScreen/Battle")) {
        return 1;
    }
    game.RunFrames(3); // the store answers a frame after it was asked
    if (mode == "look") {
        return Look(game);
    }
    return Buy(game, ui, argc > 3 ? std::optional<std::filesystem::path>(argv[3]) : std::nullopt);
}
