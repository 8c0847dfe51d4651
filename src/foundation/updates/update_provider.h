#pragma once

#include "engine/scene/component.h"

namespace kovar {

class IUpdateProvider {
public:
    virtual ~IUpdateProvider() = default;

    /// Raised once a frame.
    Event<> OnUpdate;
};

/// Lends the frame to services that are not components: they tick on OnUpdate, and run their routines on it.
class UpdateProvider final : public Component, public IUpdateProvider {
    void Update() override { OnUpdate.RaiseGuarded(); }
};

} // namespace kovar
