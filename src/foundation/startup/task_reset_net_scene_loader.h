#pragma once

#include "engine/net/network.h"
#include "foundation/startup/task.h"

namespace kovar {

/// Forgets a scene load that an earlier match left under way, so that it cannot finish in the menu.
class TaskResetNetSceneLoader final : public Task {
public:
    void Run() override {
        net::Network::Current().ForgetSceneLoad();
        Complete();
    }
};

} // namespace kovar
