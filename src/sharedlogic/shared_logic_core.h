#pragma once

#include "sharedlogic/core/shared_logic_default.h"

namespace kovar {

class Definitions;

/// The game's shared logic: its modules and its command table.
class SharedLogicCore final : public SharedLogicDefault {
public:
    SharedLogicCore(std::shared_ptr<S::UserProfile> profile, const Definitions& definitions,
                    IFeature* feature = nullptr);

    static const SharedLogicUtils& Classes();

    const Definitions& Defs;

private:
    /// A command that is not in the table counts as run: an older build must keep step with a newer one's log.
    CommandResult ProcessAutoCommand(const S::CommandContainer& container) override;
};

} // namespace kovar
