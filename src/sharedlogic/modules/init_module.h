#pragma once

#include "sharedlogic/modules/ladder_module.h"
#include "sharedlogic/modules/player_identity.h"

namespace kovar {

using InitModuleState = EmptyState;

class InitModule final : public SharedLogicModule<InitModuleState> {
public:
    using SharedLogicModule::SharedLogicModule;

    /// The command that the client sends at every start.
    void ClientLoadingFinished() {
        _playerIdentity->TrySetFirstLoginTime();
        _ladderModule->UpdateSeason();
    }

private:
    Dependency<PlayerIdentity> _playerIdentity{this};
    Dependency<LadderModule> _ladderModule{this};
};

} // namespace kovar
