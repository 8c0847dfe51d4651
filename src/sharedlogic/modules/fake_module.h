#pragma once

#include "sharedlogic/core/shared_logic_module.h"

namespace kovar {

/// Has no rules, but its empty entry is in every stored profile and so in every hash.
class FakeModule final : public SharedLogicModule<EmptyState> {
public:
    using SharedLogicModule::SharedLogicModule;
};

} // namespace kovar
