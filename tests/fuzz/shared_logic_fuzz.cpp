// Blind bytes would hardly ever make a profile or a command, so the first byte chooses how much is given:
//
//     0   the rest is a whole stored profile
//     1   the rest is a batch of commands
//     2   the next byte picks a module, and the rest is its stored state
//     3   the next byte picks a command, and the rest is its arguments
//
// What loads must then survive a command of every kind, and a restart.

#include "sharedlogic/core/shared_logic_utils.h"
#include "support/random_commands.h"
#include "support/test_profile.h"

#include <cstdlib>

namespace kovar {
namespace {

/// Refusing is fine; crashing and running out of memory are not.
bool Accepts(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::bad_alloc&) {
        std::abort();
    } catch (const std::exception&) {
        return false;
    }
}

void Feed(TestProfile& player, std::uint8_t mode, ByteView input) {
    const SharedLogicUtils& classes = SharedLogicCore::Classes();
    const std::size_t pick = input.front();
    const Bytes rest(input.begin() + 1, input.end());
    switch (mode % 4) {
    case 0: player.Load(input); break;
    case 1: player.Logic->ApplyCommands(Serializer::Deserialize<CommandBatch>(input).commandsList); break;
    case 2: {
        const ModuleType& module = classes.SerializableModules[pick % classes.SerializableModules.size()];
        player.Profile->ModulesDict.value()[module.Class.Name()] = rest;
        player.Load(Serializer::Serialize(player.Profile));
        break;
    }
    default: {
        const auto& commands = classes.CommandCodeToType;
        const int identity = std::next(commands.begin(), static_cast<int>(pick % commands.size()))->first;
        player.Logic->Process({player.Now, 1, Serializer::Serialize(S::CommandContainer{identity, {}, rest})});
    }
    }
}

void Exercise(TestProfile& player) {
    static const std::vector<Command> commands = [&] {
        Random random(1);
        return RandomCommands(*player.Defs, 150, random);
    }();
    player.Logic->SetCommandSerialNumber(0);
    for (const Command& command : commands) {
        Accepts([&] { player.Logic->Process(command); });
    }
    const int hash = player.Logic->GetStateControlHash();
    player.Restart();
    if (player.Logic->GetStateControlHash() != hash) {
        std::abort();
    }
}

} // namespace
} // namespace kovar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kovar;
    static const std::shared_ptr<Definitions> definitions = ShippedDefinitions();
    if (size >= 2) {
        TestProfile player(definitions);
        if (Accepts([&] { Feed(player, data[0], {data + 1, size - 1}); })) {
            Exercise(player);
        }
    }
    return 0;
}
