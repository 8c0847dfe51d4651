#pragma once

#include "engine/core/guid.h"
#include "sharedlogic/core/records.h"

namespace kovar {

class DefaultStateFactory {
public:
    virtual ~DefaultStateFactory() = default;

    virtual int StateVersion() const { return 0; }

    /// A new player's profile. Its modules get their states when an engine is built on it.
    virtual S::UserProfile MakeDefaultState(const Guid& userId) const {
        return {.UserId = userId.ToBytes(), .Version = StateVersion()};
    }
};

} // namespace kovar
