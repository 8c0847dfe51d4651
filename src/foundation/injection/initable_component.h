#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class IInitable {
public:
    virtual ~IInitable() = default;

    /// Lower is initialised earlier by InitableComponent::Initialize.
    virtual int Priority() const = 0;
    virtual void OnInitDone() = 0;
};

/// A component that does nothing before the game's start-up is complete. One that starts earlier than that stays idle
/// until somebody calls OnInitDone.
class InitableComponent : public Component, public Injectable, public IInitable {
public:
    int InitPriority = 0;

    /// Calls OnInitDone on the object's components, and with `recursive` on those below it, in order of priority.
    static void Initialize(const SceneObject& object, bool recursive);

    bool Initialized() const { return _initialized; }
    int Priority() const override { return InitPriority; }
    /// The first call builds the component up and calls SafeStart.
    void OnInitDone() override;

    /// Every frame after SafeStart.
    virtual void SafeUpdate() {}

protected:
    void Start() override;
    virtual void SafeStart() {}

private:
    void Update() override;

    bool _initialized = false;
};

} // namespace kovar
