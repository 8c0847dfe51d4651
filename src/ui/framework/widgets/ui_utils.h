#pragma once

#include "engine/canvas/canvas.h"

namespace kovar {

namespace UIUtils {

/// The topmost object that catches the pointer at a screen point; null if there is none.
inline Handle<SceneObject> GetUIElement(Vec2 atScreenPosition) {
    return Canvas::Raycast(atScreenPosition);
}

/// All of them, topmost first.
inline std::vector<Handle<SceneObject>> GetUIElements(Vec2 atScreenPosition) {
    return Canvas::RaycastAll(atScreenPosition);
}

} // namespace UIUtils

/// Shows or hides an object that may be null.
inline void SetShown(const Handle<SceneObject>& object, bool shown) {
    if (object && object->IsActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

/// Shows or hides the object of a component that may be null.
template <class T>
void SetShown(const Handle<T>& component, bool shown) {
    if (component) {
        SetShown(Handle<SceneObject>(&component->Object()), shown);
    }
}

} // namespace kovar
