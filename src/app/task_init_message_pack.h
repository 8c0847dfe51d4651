#pragma once

#include "foundation/startup/task.h"
#include "sharedlogic/core/serializer.h"

namespace kovar {

/// Settles the format of meta-game records before the first is written. Which code serves which type is decided when
/// the game is compiled, so there is nothing else to set up.
class TaskInitMessagePack final : public Task {
public:
    void Run() override {
        Serializer::SetBinaryMode();
        Complete();
    }
};

} // namespace kovar
