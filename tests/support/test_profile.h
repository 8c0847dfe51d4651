#pragma once

#include "sharedlogic/commands.h"
#include "sharedlogic/shared_logic_core.h"
#include "support/shipped_definitions.h"

namespace kovar {

/// A player's shared logic on the shipped balance data, with commands numbered and stamped for the test. It needs no
/// engine.
class TestProfile {
public:
    /// 2026-01-01.
    static constexpr Ticks DefaultTime = UnixEpochTicks + 20'454 * TicksPerDay;

    /// A new player, whose generator starts at 1.
    explicit TestProfile(std::shared_ptr<Definitions> definitions = ShippedDefinitions());

    std::shared_ptr<Definitions> Defs;
    std::shared_ptr<S::UserProfile> Profile;
    std::unique_ptr<SharedLogicCore> Logic;
    Ticks Now = DefaultTime;

    /// Builds the logic anew from stored bytes, as a restart does.
    void Load(ByteView stored);
    void Restart() { Load(Logic->SerializedState()); }
    /// As an update does. Restart for the modules to see the new list.
    void UpdatePage(std::string_view page, std::string_view json);

    template <class Arguments>
    Command Next(const Arguments& arguments) const {
        return {Now, Logic->CommandSerialNumber() + 1, SerializeCommand(arguments)};
    }

    /// Runs the command and delivers its events.
    template <class Arguments>
    ISharedLogic::CommandResult Run(const Arguments& arguments) {
        const auto result = Logic->Process<ISharedLogic::CommandResult>(Next(arguments));
        Logic->OnExecuteScheduled.Raise();
        return result;
    }

    template <class Module>
    Module& Get() const {
        return *Logic->GetModule<Module>();
    }
};

} // namespace kovar
