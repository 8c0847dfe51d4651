#pragma once

#include "engine/scene/component.h"

// Small pieces with which a scene wires objects to switch one another on and off.

namespace kovar {

namespace SceneObjectExtensions {

inline void SetInactive(SceneObject& sceneObject, bool value) {
    sceneObject.SetActive(!value);
}

} // namespace SceneObjectExtensions

class SceneObjectEventDispatcher : public Component {
public:
    Event<> onEnable;
    /// Also when its object is deactivated or destroyed.
    Event<> onDisable;

protected:
    void OnEnable() override { onEnable.Raise(); }
    void OnDisable() override { onDisable.Raise(); }
};

/// Something to subscribe to an event, such as a toggle's.
class SceneObjectState : public Component {
public:
    void SetActive(bool value) { Object().SetActive(value); }
    void SetInactive(bool value) { SceneObjectExtensions::SetInactive(Object(), value); }
};

class DeactivateSceneObjectOnStart : public Component {
protected:
    void Start() override { Object().SetActive(false); }
};

} // namespace kovar
