// Prints the balance that it has loaded, then earns a token a frame until it is killed, and prints each balance that
// the command processor reports as saved.
// Usage: token_earner DATA_FOLDER

#include "metaclient/commands/command_processor.h"
#include "metaclient/commands/shared_logic_command.h"
#include "support/profile_client.h"

#include <cstdio>

int main(int, char** argv) {
    using namespace kovar;
    ProfileClient game({.DataFolder = argv[1]});
    if (!game.Load()) {
        return 1;
    }
    fmt::print("loaded {};\n", game.Tokens());
    std::fflush(stdout);
    const Subscription report = game.Processor().OnSyncFinished.Listen([&] {
        fmt::print("saved {};\n", game.Tokens());
        std::fflush(stdout);
    });
    while (true) {
        SharedLogicCommand::MoneyModule::AddTokens(1);
        game.RunFrames();
    }
}
